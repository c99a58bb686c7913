# The tablet station's own cost per request: finding the device of a key among the registered ones,
# and a punch at a device (check-in and check-out) by bar code on a SQLite file.
if(TARGET web_test_support)
  horavant_add_bench(bench_webdevices SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_webdevices.cpp
    LIBS kronvik_web kronvik_clock web_test_support)
endif()
