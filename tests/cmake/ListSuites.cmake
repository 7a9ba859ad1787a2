# Read by ctest: splits the suites of ${suite_executable} into shards, one test each, run in
# ${suite_directory}. Each shard runs whole suites in one process, so a suite's cases share their
# process as they always did, and the run starts a few processes (and displays) per executable
# rather than one per suite. A shard is named "<folder>.<k>of<n>" and labelled with its folder and
# its suites: `ctest -R '^frames\.'` runs an executable's shards, `ctest -L ZelkaDravikFrame` the
# shard that holds that suite. GoogleTest names every failing suite and case in the shard's output.
#
# There are as many shards per executable as processors (nproc, which follows the CPU affinity of
# the run), at most one per suite; VAZ_TEST_SHARDS in the environment of ctest sets another number.
# The shards are balanced by the suites' number of cases, the largest suite first.
#
# A suite line of the listing has no indent and ends its name with a dot ("Suite.", "Prefix/Suite.",
# "Suite/0.  # TypeParam = ..."); its cases follow, indented.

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
set(suites "")

foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set("cases_of_${suite}" 0)
    elseif(line MATCHES "^  [A-Za-z0-9_]" AND DEFINED suite)
        math(EXPR "cases_of_${suite}" "${cases_of_${suite}} + 1")
    endif()
endforeach()

if(DEFINED ENV{VAZ_TEST_SHARDS} AND "$ENV{VAZ_TEST_SHARDS}" MATCHES "^[1-9][0-9]*$")
    set(shard_count "$ENV{VAZ_TEST_SHARDS}")
else()
    execute_process(COMMAND nproc OUTPUT_VARIABLE shard_count OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT shard_count MATCHES "^[1-9][0-9]*$")
        cmake_host_system_information(RESULT shard_count QUERY NUMBER_OF_LOGICAL_CORES)
    endif()
endif()

list(LENGTH suites suite_count)
if(suite_count EQUAL 0)
    return()
endif()
if(shard_count GREATER suite_count)
    set(shard_count ${suite_count})
endif()

# The largest suites first, each to the shard with the fewest cases so far. The number is padded so
# that sorting the keys as text sorts the numbers.
set(keyed "")
foreach(suite IN LISTS suites)
    string(LENGTH "${cases_of_${suite}}" digits)
    math(EXPR padding "8 - ${digits}")
    string(REPEAT "0" ${padding} zeros)
    list(APPEND keyed "${zeros}${cases_of_${suite}}|${suite}")
endforeach()
list(SORT keyed ORDER DESCENDING)

math(EXPR last_shard "${shard_count} - 1")
foreach(shard RANGE ${last_shard})
    set("load_${shard}" 0)
    set("suites_${shard}" "")
endforeach()

foreach(entry IN LISTS keyed)
    string(REGEX REPLACE "^0*([0-9]+)\\|(.*)$" "\\1;\\2" parts "${entry}")
    list(GET parts 0 cases)
    list(GET parts 1 suite)
    set(lightest 0)
    foreach(shard RANGE ${last_shard})
        if(load_${shard} LESS load_${lightest})
            set(lightest ${shard})
        endif()
    endforeach()
    math(EXPR "load_${lightest}" "${load_${lightest}} + ${cases}")
    list(APPEND "suites_${lightest}" "${suite}")
endforeach()

# The pictures for people are left out of a test run, which checks what they show (their PNG
# encoding was much of its time): VAZ_REVIEW_PICTURES=1 in the environment of ctest writes them.
if(DEFINED ENV{VAZ_REVIEW_PICTURES})
    set(review_pictures "$ENV{VAZ_REVIEW_PICTURES}")
else()
    set(review_pictures 0)
endif()

get_filename_component(folder "${suite_executable}" NAME)
string(REGEX REPLACE "_tests$" "" folder "${folder}")

foreach(shard RANGE ${last_shard})
    math(EXPR number "${shard} + 1")
    set(name "${folder}.${number}of${shard_count}")
    list(SORT "suites_${shard}")
    list(TRANSFORM "suites_${shard}" APPEND ".*" OUTPUT_VARIABLE patterns)
    list(JOIN patterns ":" filter)
    add_test("${name}" "${suite_executable}" "--gtest_filter=${filter}")
    set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${suite_directory}"
        LABELS "${folder};${suites_${shard}}" ENVIRONMENT "VAZ_REVIEW_PICTURES=${review_pictures}")
endforeach()
