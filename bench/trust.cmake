# One password check at the program's Argon2id cost, and a correction with its audit row beside the
# audit row alone (SQLite, and MariaDB when the test server is configured).
if(TARGET clock_test_support)
  horavant_add_bench(bench_trust SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_trust.cpp
    LIBS kronvik_admin clock_test_support)
endif()
