# vaz_merge_sources(<target>): compiles the target's files a dozen to a unit (CMake's unity build).
# The framework's (and in the tests the test framework's and the fixtures') headers are then read and
# their inline code compiled once per dozen files rather than once per file, on top of the
# precompiled headers, which the merged units use as the single files did. Names local to one file
# are therefore unique among the files of its target: they say what they do, and a helper that two
# files need lives once in a shared header.
# VAZ_UNITY_BATCH=0 compiles each file on its own (the way to check that every file includes what it
# uses).

set(VAZ_UNITY_BATCH 12 CACHE STRING "Source files compiled together in one unit (0: one file each)")

function(vaz_merge_sources target)
    if(VAZ_UNITY_BATCH GREATER 0)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VAZ_UNITY_BATCH})
        # A merged unit includes the files, and GCC takes a type in a file's anonymous namespace, so
        # included, for one in a header that every file would see.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()
