// Only preprocessed: its output is the text of the precompiled header, which HoravantPch.cmake
// takes the checksum of.
