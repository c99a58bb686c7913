# Requests per second and latency of the web pages' status board (/board.json) with 200 employees,
# over HTTPS on loopback, while another station punches on the same database. A timed program: run
# it by hand.
if(TARGET web_test_support)
  add_executable(bench_webboard ${CMAKE_CURRENT_LIST_DIR}/bench_webboard.cpp)
  target_link_libraries(bench_webboard PRIVATE horavant_options kronvik_web kronvik_clock web_test_support Qt6::Network)
endif()
