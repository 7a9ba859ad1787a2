# vaz_merge_test_sources(<target>): compiles the target's files a dozen to a unit (CMake's unity
# build). The framework's, the test framework's and the fixtures' headers are then read once per
# dozen files rather than once per file, on top of the precompiled headers, which the merged units
# use as the single files did. Names local to one file are therefore unique among the files of its
# target, and a helper that two files need lives once in support/.
# VAZ_TEST_UNITY_BATCH=0 compiles each file on its own.

set(VAZ_TEST_UNITY_BATCH 12 CACHE STRING "Test files compiled together in one unit (0: one file each)")

function(vaz_merge_test_sources target)
    if(VAZ_TEST_UNITY_BATCH GREATER 0)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VAZ_TEST_UNITY_BATCH})
        # A merged unit includes the test files, and GCC takes a fixture in a file's anonymous
        # namespace, so included, for one in a header that every file would see.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()
