# The fuzzing tree: clang with libFuzzer, AddressSanitizer and UBSan over the device layer (see
# Layers.cmake), which reads everything that comes from outside, without any GUI. Included before
# any target is made, so the flags reach every one.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

# The sanitizers the targets run with. A tree without them (-DVAZ_FUZZ_SANITIZERS=none) runs the
# same targets under callgrind, which counts their instructions per input whatever the machine's
# load; AddressSanitizer's shadow memory keeps valgrind out, as does clang's DWARF 5.
set(VAZ_FUZZ_SANITIZERS "address,undefined" CACHE STRING "Sanitizers of the fuzz targets, or none")

if(VAZ_FUZZ_SANITIZERS STREQUAL "none")
    add_compile_options(-fsanitize=fuzzer-no-link -fno-omit-frame-pointer -gdwarf-4)
    add_link_options(-fsanitize=fuzzer-no-link) # the coverage counters' runtime, which ASan brings otherwise
else()
    add_compile_options(-fsanitize=fuzzer-no-link,${VAZ_FUZZ_SANITIZERS} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VAZ_FUZZ_SANITIZERS})
endif()

# Optimised, as libFuzzer targets are meant to be: at JUCE's -O0 every byte of a 4 KB sequence dump
# crosses several out-of-line accessors. The -O2 comes after JUCE's own flags, so it wins; Debug's
# assertions and its line tables (for the reports' stack traces) stay.
set_property(TARGET juce_recommended_config_flags APPEND PROPERTY INTERFACE_COMPILE_OPTIONS $<$<CONFIG:Debug>:-O2>)

# For the JUCE library once it exists: coverage steers the fuzzer through our readers and nothing
# else (the list says what it leaves out), and JUCE's own modules keep AddressSanitizer but not
# UBSan, whose checks on every operation of the framework's string, XML and tree code took a third
# of the time of the targets that read files and plug-in state. Nor do they keep their own
# assertions, which stop nothing here: each that fails reads /proc/self/status to look for a
# debugger, thousands of times for one WAV header that claims thousands of channels.
# Neither ninja nor ccache reads the list itself, so its digest goes on the command line: a change
# to it compiles again what it applies to instead of reusing objects instrumented by the old one.
function(vaz_tune_juce_for_fuzzing juce_library)
    set(ignorelist "${PROJECT_SOURCE_DIR}/tests/fuzz/coverage-ignorelist.txt")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ignorelist}")
    file(MD5 "${ignorelist}" ignorelist_digest)
    target_compile_options(${juce_library} PUBLIC "-fsanitize-coverage-ignorelist=${ignorelist}")
    target_compile_definitions(${juce_library} PUBLIC VAZ_COVERAGE_IGNORELIST_DIGEST=${ignorelist_digest})
    target_compile_options(${juce_library} PRIVATE -fno-sanitize=undefined)
    target_compile_definitions(${juce_library} PRIVATE JUCE_DISABLE_ASSERTIONS=1)
endfunction()
