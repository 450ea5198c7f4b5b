# toolkit-driver: a small program on the screen toolkit that the screen tests drive headless to
# exercise the menus, readers, dialogs and the graph window one scenario at a time.
add_executable(toolkit-driver ${CMAKE_CURRENT_SOURCE_DIR}/shell/toolkit_driver.cpp)
target_link_libraries(toolkit-driver PRIVATE tessmar_shell tessmar_formula tessmar_platform)
if(TARGET shell_tests)
  add_dependencies(shell_tests toolkit-driver)
  target_compile_definitions(shell_tests PRIVATE TOOLKIT_DRIVER_BIN="$<TARGET_FILE:toolkit-driver>")
endif()
