# 1:N identification by a libfprint reader: libfprint's virtual_image reader, fed the sample prints
# of tests/fingerprint/prints (through the tests' helper, so only built with the tests), running
# libfprint's own minutiae detection and matching.
if(TARGET fprint_test_support)
  horavant_add_bench(bench_fprint SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_fprint.cpp
    LIBS kronvik_clock fprint_test_support)
endif()
