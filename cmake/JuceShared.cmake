# JUCE's modules are compiled exactly once per build tree, in two libraries: vaz_juce_device holds
# the non-GUI modules the device layer may use, vaz_juce_gui the rest on top of it. The application,
# the plug-in formats, the tests and the benchmarks link these, never a module source again.

set(VAZ_JUCE_DEVICE_MODULES
    juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices juce_audio_formats)
set(VAZ_JUCE_GUI_MODULES juce_audio_processors juce_audio_utils juce_graphics juce_gui_basics juce_gui_extra)

set(vaz_juce_settings
    JUCE_USE_FLAC=0            # the system reads WAV and AIFF only
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    # libcurl and its two dozen libraries load at the first web request, not at every start.
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    JUCE_PLUGINHOST_VST3=$<BOOL:${VAZ_PLUGIN_HOSTING}>
    JUCE_PLUGINHOST_LV2=$<BOOL:${VAZ_PLUGIN_HOSTING}>
    JUCE_PLUGINHOST_VST=0
    JUCE_PLUGINHOST_AU=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)

# vaz_add_juce_library(<name> MODULES <modules...> [BASE <juce library>] [LINK <targets...>])
# Builds <name> from the modules, on top of BASE, also linking LINK for everything that uses it.
function(vaz_add_juce_library name)
    cmake_parse_arguments(ARG "" "BASE" "MODULES;LINK" ${ARGN})
    add_library(${name} STATIC)
    if(ARG_BASE)
        vaz_leave_out_base_modules("${ARG_MODULES}" ${ARG_BASE})
    endif()
    list(TRANSFORM ARG_MODULES PREPEND "juce::" OUTPUT_VARIABLE module_targets)
    target_link_libraries(${name}
        PRIVATE
            ${module_targets}
        PUBLIC
            ${ARG_BASE}
            ${ARG_LINK}
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags)
    target_compile_definitions(${name} PUBLIC ${vaz_juce_settings})

    # Users see the module headers and the module-availability flags the library was compiled
    # with, without compiling any module source again.
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} INTERFACE
        $<FILTER:$<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>,INCLUDE,^JUCE_MODULE_AVAILABLE_>)

    # Parsing the module headers is most of what a translation unit of ours costs, so users
    # precompile them once per target (vaz_precompile_juce_headers).
    set(headers)
    if(ARG_BASE)
        get_target_property(headers ${ARG_BASE} VAZ_JUCE_HEADERS)
    endif()
    foreach(module IN LISTS ARG_MODULES)
        list(APPEND headers "<${module}/${module}.h>")
    endforeach()
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
        VAZ_JUCE_HEADERS "${headers}" VAZ_JUCE_MODULES "${ARG_MODULES}")
endfunction()

# A module brings the modules it depends on, sources and all. The base library has compiled those
# already (and passes on their headers, definitions and system libraries): a second copy would only
# cost build time and leave the linker two of every symbol to choose from.
function(vaz_leave_out_base_modules modules base)
    get_target_property(base_modules ${base} VAZ_JUCE_MODULES)
    set(base_targets ${base_modules})
    list(TRANSFORM base_modules PREPEND "juce::" OUTPUT_VARIABLE base_aliases)
    list(APPEND base_targets ${base_aliases})
    foreach(module IN LISTS modules)
        get_target_property(dependencies ${module} INTERFACE_LINK_LIBRARIES)
        if(dependencies)
            list(REMOVE_ITEM dependencies ${base_targets})
            set_property(TARGET ${module} PROPERTY INTERFACE_LINK_LIBRARIES ${dependencies})
        endif()
    endforeach()
endfunction()

# Precompiles, for <target>, the module headers that <juce_library> and its base offer.
function(vaz_precompile_juce_headers target juce_library)
    get_target_property(headers ${juce_library} VAZ_JUCE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
