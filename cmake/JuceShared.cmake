# JUCE's modules are compiled exactly once per build tree, into vaz_juce. The application, the
# plug-in formats, the tests and the benchmarks all link this one library.

# Builds vaz_juce from the given modules. The fuzzing tree asks for the non-GUI modules alone.
function(vaz_add_juce_library)
    add_library(vaz_juce STATIC)
    list(TRANSFORM ARGN PREPEND "juce::")
    target_link_libraries(vaz_juce
        PRIVATE
            ${ARGN}
        PUBLIC
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags
            juce::pkgconfig_JUCE_CURL_LINUX_DEPS
            juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

    set(vaz_juce_settings
        JUCE_USE_FLAC=0            # the system reads WAV and AIFF only
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
        JUCE_PLUGINHOST_VST3=$<BOOL:${VAZ_PLUGIN_HOSTING}>
        JUCE_PLUGINHOST_LV2=$<BOOL:${VAZ_PLUGIN_HOSTING}>
        JUCE_PLUGINHOST_VST=0
        JUCE_PLUGINHOST_AU=0
        JUCE_PLUGINHOST_LADSPA=0)

    target_compile_definitions(vaz_juce PUBLIC ${vaz_juce_settings}
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)

    # Everything that links vaz_juce sees the module headers and the module-availability flags the
    # library was compiled with, without compiling any module source again.
    target_include_directories(vaz_juce INTERFACE $<TARGET_PROPERTY:vaz_juce,INCLUDE_DIRECTORIES>)
    target_compile_definitions(vaz_juce INTERFACE
        $<FILTER:$<TARGET_PROPERTY:vaz_juce,COMPILE_DEFINITIONS>,INCLUDE,^JUCE_MODULE_AVAILABLE_>)

    set_target_properties(vaz_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
