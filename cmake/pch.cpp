// Compiles nothing: the target that builds a precompiled header for the others (HoravantPch.cmake).
