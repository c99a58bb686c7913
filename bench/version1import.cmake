# Importing a version-1 file of 200 users and 100,000 punches, on SQLite and on the MariaDB test
# server when one is configured, beside the same rows inserted with plain prepared statements.
# A timed program (one long run each), not a Google Benchmark loop.
if(TARGET clock_test_support AND TARGET version1_fixture)
  add_executable(bench_version1import ${CMAKE_CURRENT_LIST_DIR}/bench_version1import.cpp)
  target_link_libraries(bench_version1import PRIVATE horavant_options kronvik_interop clock_test_support
    version1_fixture)
endif()
