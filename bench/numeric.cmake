# numeric_bench: degree-15 polynomial roots and 10 x 10 eigen systems, with numpy's timings on the
# same inputs (numeric_bench_numpy.py, run by the benchmark after its own measurements).
find_package(benchmark REQUIRED)
add_executable(numeric_bench ${CMAKE_CURRENT_LIST_DIR}/numeric_bench.cpp)
target_link_libraries(numeric_bench PRIVATE tessmar_linalg tessmar_numeric tessmar_shell tessmar_formula
  tessmar_platform benchmark::benchmark)
target_include_directories(numeric_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(numeric_bench PRIVATE
  NUMERIC_FIXTURES="${CMAKE_SOURCE_DIR}/tests/numeric"
  NUMERIC_BENCH_NUMPY="${CMAKE_CURRENT_LIST_DIR}/numeric_bench_numpy.py")
