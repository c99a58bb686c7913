# A year of punches for 10 and 1,000 employees: the data module's start, a punch pair and each
# report for last month (a timed program).
if(TARGET clock_test_support)
  add_executable(bench_history ${CMAKE_CURRENT_LIST_DIR}/bench_history.cpp)
  target_link_libraries(bench_history PRIVATE horavant_options kronvik_logic clock_test_support)
endif()
