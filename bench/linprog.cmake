# linprog_bench: the chapter's simplex on a problem of 15 variables and 10 constraints, then
# glpsol (GLPK) on the same problem, timed in the same run.
find_package(benchmark REQUIRED)
add_executable(linprog_bench ${CMAKE_CURRENT_LIST_DIR}/linprog_bench.cpp)
target_link_libraries(linprog_bench PRIVATE tessmar_linprog tessmar_shell tessmar_formula tessmar_platform
  benchmark::benchmark)
target_include_directories(linprog_bench PRIVATE ${CMAKE_SOURCE_DIR})
