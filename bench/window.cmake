# window_bench: the minimiser, a regression and the 3D surface in the SDL window and headless
# (run by hand under Xvfb; how is in the source's opening comment).
find_package(SDL2 REQUIRED)
add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
target_link_libraries(window_bench PRIVATE tessmar_manyvars tessmar_numeric tessmar_shell tessmar_formula
  tessmar_platform SDL2::SDL2)
target_include_directories(window_bench PRIVATE ${CMAKE_SOURCE_DIR})
