# tessmar_testsupport: running the programs headless with a key script and reading their snapshots.
add_library(tessmar_testsupport STATIC ${CMAKE_CURRENT_LIST_DIR}/screen_run.cpp)
target_link_libraries(tessmar_testsupport PUBLIC tessmar_platform)
