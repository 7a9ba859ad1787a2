# Read by ctest: adds one test per suite of ${suite_executable}, run in ${suite_directory}. A suite
# line of the listing has no indent and ends its name with a dot ("Suite.", "Prefix/Suite.",
# "Suite/0.  # TypeParam = ...").

if(NOT EXISTS "${suite_executable}")
    add_test("${suite_executable}.IsNotBuilt" "${suite_executable}")
    return()
endif()

execute_process(COMMAND "${suite_executable}" --gtest_list_tests
    WORKING_DIRECTORY "${suite_directory}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE banner # the framework greets on stderr as it starts
    RESULT_VARIABLE status
    TIMEOUT 60)

if(NOT status EQUAL 0)
    # Shown as a failing test, with the executable's own output, rather than as fewer tests.
    add_test("${suite_executable}.ListsItsTests" "${suite_executable}" --gtest_list_tests)
    return()
endif()

string(REPLACE "\n" ";" lines "${listing}")

foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        add_test("${suite}" "${suite_executable}" "--gtest_filter=${suite}.*")
        set_tests_properties("${suite}" PROPERTIES WORKING_DIRECTORY "${suite_directory}")
    endif()
endforeach()
