# vaz_add_suite_tests(<target>): a few tests per GoogleTest executable, each running a shard of its
# suites, whole, in one process. Starting a test process (sanitizers, the framework, a display of
# its own) cost more than most suites, so a test per suite spent much of the test run starting
# processes.
#
# The suites are listed and shared out when ctest reads the tests (ListSuites.cmake), as the
# executable has them.
function(vaz_add_suite_tests target)
    set(listing_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    file(GENERATE OUTPUT "${listing_script}" CONTENT
"set(suite_executable [==[$<TARGET_FILE:${target}>]==])
set(suite_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ListSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${listing_script}")
endfunction()
