# A small program for the end-to-end tests of the headless driver and Exec.
add_executable(platform_probe ${CMAKE_CURRENT_LIST_DIR}/probe.cpp)
target_link_libraries(platform_probe PRIVATE tessmar_platform)
if(TARGET platform_tests)
  add_dependencies(platform_tests platform_probe)
  target_compile_definitions(platform_tests PRIVATE PROBE_BIN="$<TARGET_FILE:platform_probe>")
endif()
