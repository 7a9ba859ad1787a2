# Read by ctest: splits the suites of ${suite_executable} into shards, one test each, run in
# ${suite_directory}. Each shard runs its share in one process, so a suite's cases share their
# process as they always did, and the run starts a few processes (and displays) per executable
# rather than one per suite. A shard is named "<folder>.<k>of<n>" and labelled with its folder and
# the suites it runs: `ctest -R '^frames\.'` runs an executable's shards, `ctest -L ZelkaDravikFrame`
# the shard that holds that suite. GoogleTest names every failing suite and case in the shard's output.
#
# There are as many shards per executable as processors (nproc, which follows the CPU affinity of
# the run), at most one per unit shared out; VAZ_TEST_SHARDS in the environment of ctest sets another
# number. The units are whole suites, except that a heavy case (CaseCosts.cmake) is a unit of its own
# and the rest of its suite another: a suite of a few cases that each walk every page of a family
# would otherwise keep one shard busy long after the others end. The shards are balanced by cost,
# the costliest unit first, each to the shard that costs least so far: an ordinary case costs one,
# a heavy case what CaseCosts.cmake gives it.
#
# A suite line of the listing has no indent and ends its name with a dot ("Suite.", "Prefix/Suite.",
# "Suite/0.  # TypeParam = ..."); its cases follow, indented ("  Case", "  Case/0  # GetParam() = ...").

include("${CMAKE_CURRENT_LIST_DIR}/CaseCosts.cmake")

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
        set("cases_of_${suite}" "")
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)" AND DEFINED suite)
        list(APPEND "cases_of_${suite}" "${CMAKE_MATCH_1}")
    endif()
endforeach()

# The wildcards of the heavy cases, as expressions.
set(heavy_patterns "")
set(heavy_costs "")
foreach(entry IN LISTS vaz_heavy_case_costs)
    string(REGEX MATCH "^(.+)=([0-9]+)$" matched "${entry}")
    string(REPLACE "." "\\." pattern "${CMAKE_MATCH_1}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    list(APPEND heavy_patterns "^${pattern}$")
    list(APPEND heavy_costs "${CMAKE_MATCH_2}")
endforeach()

# The units shared out, each "<cost>|<filter>|<suite>": a heavy case on its own, the rest of a suite
# together. The cost is padded so that sorting the units as text sorts the costs.
set(units "")
macro(add_unit cost filter)
    string(LENGTH "${cost}" digits)
    math(EXPR padding "8 - ${digits}")
    string(REPEAT "0" ${padding} zeros)
    list(APPEND units "${zeros}${cost}|${filter}|${suite}")
endmacro()

foreach(suite IN LISTS suites)
    set(rest "")
    foreach(case IN LISTS "cases_of_${suite}")
        set(cost 0)
        set(index 0)
        foreach(pattern IN LISTS heavy_patterns)
            if(cost EQUAL 0 AND "${suite}.${case}" MATCHES "${pattern}")
                list(GET heavy_costs ${index} cost)
            endif()
            math(EXPR index "${index} + 1")
        endforeach()
        if(cost GREATER 0)
            add_unit(${cost} "${suite}.${case}")
        else()
            list(APPEND rest "${suite}.${case}")
        endif()
    endforeach()
    list(LENGTH rest rest_count)
    list(LENGTH "cases_of_${suite}" case_count)
    if(rest_count EQUAL case_count)
        add_unit(${case_count} "${suite}.*")
    elseif(rest_count GREATER 0)
        list(JOIN rest ":" filter)
        add_unit(${rest_count} "${filter}")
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

list(LENGTH units unit_count)
if(unit_count EQUAL 0)
    return()
endif()
if(shard_count GREATER unit_count)
    set(shard_count ${unit_count})
endif()

list(SORT units ORDER DESCENDING)

math(EXPR last_shard "${shard_count} - 1")
foreach(shard RANGE ${last_shard})
    set("load_${shard}" 0)
    set("filters_${shard}" "")
    set("suites_${shard}" "")
endforeach()

foreach(unit IN LISTS units)
    string(REGEX MATCH "^0*([0-9]+)\\|(.*)\\|([^|]*)$" matched "${unit}")
    set(cost "${CMAKE_MATCH_1}")
    set(filter "${CMAKE_MATCH_2}")
    set(suite "${CMAKE_MATCH_3}")
    set(lightest 0)
    foreach(shard RANGE ${last_shard})
        if(load_${shard} LESS load_${lightest})
            set(lightest ${shard})
        endif()
    endforeach()
    math(EXPR "load_${lightest}" "${load_${lightest}} + ${cost}")
    list(APPEND "filters_${lightest}" "${filter}")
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
    list(SORT "filters_${shard}")
    list(REMOVE_DUPLICATES "suites_${shard}")
    list(SORT "suites_${shard}")
    list(JOIN "filters_${shard}" ":" filter)
    add_test("${name}" "${suite_executable}" "--gtest_filter=${filter}")
    set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${suite_directory}"
        LABELS "${folder};${suites_${shard}}" ENVIRONMENT "VAZ_REVIEW_PICTURES=${review_pictures}")
endforeach()
