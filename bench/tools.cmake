# Benchmarks of the tool models.
add_executable(tools_bench ${CMAKE_CURRENT_LIST_DIR}/tools_bench.cpp)
target_link_libraries(tools_bench PRIVATE fraction mortgage benchmark::benchmark)

# The Mortgage window's table with the longest loan (a Qt program on the offscreen platform).
add_executable(mortgage_bench ${CMAKE_CURRENT_LIST_DIR}/mortgage_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(mortgage_bench PRIVATE mortgage_ui benchmark::benchmark)

# The History window over 50 000 lines: one more result, and the window opened over them.
add_executable(history_bench ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(history_bench PRIVATE history_ui benchmark::benchmark)

# The Fraction window: how long a change of the display holds its event loop, and how long the
# fraction takes to show (a Qt program on the offscreen platform).
add_executable(fraction_window_bench ${CMAKE_CURRENT_LIST_DIR}/fraction_window_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(fraction_window_bench PRIVATE fraction_ui benchmark::benchmark)
