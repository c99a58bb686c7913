# The employee time report for 100 employees x one month to PDF: the whole path from the database
# beside the engine alone writing the same pages (a timed program; it prints both and the ratio).
if(TARGET clock_test_support)
  add_executable(bench_reports ${CMAKE_CURRENT_LIST_DIR}/bench_reports.cpp)
  target_link_libraries(bench_reports PRIVATE horavant_options kronvik_reports clock_test_support)
endif()
