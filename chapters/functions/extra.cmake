# The graph timing of the chapter (Google Benchmark), built with TESSMAR_BENCH.
if(TESSMAR_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/function_plot_bench.cpp)
  find_package(benchmark QUIET)
  if(benchmark_FOUND AND NOT TARGET function_plot_bench)
    add_executable(function_plot_bench ${CMAKE_SOURCE_DIR}/bench/function_plot_bench.cpp)
    target_link_libraries(function_plot_bench PRIVATE tessmar_functions tessmar_shell tessmar_formula
                          tessmar_numeric tessmar_platform benchmark::benchmark_main)
  endif()
endif()
