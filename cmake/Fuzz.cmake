# The fuzzing tree: clang with libFuzzer, AddressSanitizer and UBSan over the code that reads what
# instruments send (device core, instrument definitions, update engine), without any GUI.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

vaz_add_juce_library(juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices)

# The update folder's windows and popups are GUI; the engine, network and server code are not.
file(GLOB_RECURSE vaz_headless_sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/core/*.cpp"
    "${PROJECT_SOURCE_DIR}/instruments/*.cpp"
    "${PROJECT_SOURCE_DIR}/updates/engine/*.cpp"
    "${PROJECT_SOURCE_DIR}/updates/log/*.cpp"
    "${PROJECT_SOURCE_DIR}/updates/net/*.cpp"
    "${PROJECT_SOURCE_DIR}/updates/server/*.cpp"
    "${PROJECT_SOURCE_DIR}/updates/checker/*.cpp")
add_library(vaz_headless STATIC ${vaz_headless_sources})
target_include_directories(vaz_headless PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(vaz_headless PUBLIC vaz_juce)

# Optimised, as libFuzzer targets are meant to be: at JUCE's -O0 every byte of a 4 KB sequence dump
# crosses several out-of-line accessors. The -O2 comes after JUCE's own flags, so it wins; Debug's
# assertions and debug information stay.
set_property(TARGET juce_recommended_config_flags APPEND PROPERTY INTERFACE_COMPILE_OPTIONS $<$<CONFIG:Debug>:-O2>)

# Coverage steers the fuzzer through our readers and nothing else (the list says what it leaves
# out); every target links vaz_juce, so the list reaches them all. JUCE's own modules keep
# AddressSanitizer but not UBSan, whose checks on every operation of the framework's string, XML
# and tree code took a third of the time of the targets that read files and plug-in state.
target_compile_options(vaz_juce PUBLIC
    "-fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/coverage-ignorelist.txt")
target_compile_options(vaz_juce PRIVATE -fno-sanitize=undefined)

add_subdirectory(tests/fuzz)
