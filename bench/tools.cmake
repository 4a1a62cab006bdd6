# Benchmarks of the tool models.
add_executable(tools_bench ${CMAKE_CURRENT_LIST_DIR}/tools_bench.cpp)
target_link_libraries(tools_bench PRIVATE fraction mortgage benchmark::benchmark)

# The Mortgage window's table with the longest loan (a Qt program on the offscreen platform).
add_executable(mortgage_bench ${CMAKE_CURRENT_LIST_DIR}/mortgage_bench.cpp)
target_link_libraries(mortgage_bench PRIVATE mortgage_ui benchmark::benchmark)
