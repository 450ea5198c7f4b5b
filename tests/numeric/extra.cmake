# numeric-probe: the numerical kernels on requests from standard input (docs/numeric-probe.md).
add_executable(numeric-probe ${CMAKE_CURRENT_SOURCE_DIR}/numeric/numeric_probe.cpp)
target_link_libraries(numeric-probe PRIVATE ${TESSMAR_ALL_LIBS})
if(TARGET numeric_tests)
  add_dependencies(numeric_tests numeric-probe)
  target_compile_definitions(numeric_tests PRIVATE NUMERIC_PROBE_BIN="$<TARGET_FILE:numeric-probe>")
endif()
