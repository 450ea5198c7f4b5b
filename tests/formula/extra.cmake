# formula-probe: the formula engine on a line protocol (requests on standard input, one answer
# line each); built with the tests, not installed. docs/formula-probe.md describes it.
add_executable(formula-probe ${CMAKE_CURRENT_SOURCE_DIR}/formula/formula_probe.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/formula/probe_derive.cpp)
target_link_libraries(formula-probe PRIVATE tessmar_formula tessmar_shell tessmar_platform)
if(TARGET formula_tests)
  target_compile_definitions(formula_tests PRIVATE FORMULA_PROBE_BIN="$<TARGET_FILE:formula-probe>")
  add_dependencies(formula_tests formula-probe)
endif()
