# The program's two libraries, each globbed so that a new file joins the build without touching
# CMake.
#
# vaz_device: what talks to instruments and files without a screen (core/, instruments/, the
# update engine's headless folders, and every `device/` folder inside the editor folders: the
# timed send queue and sequence data, the library files, the wave computations, sample
# conversion). It links JUCE's non-GUI modules
# only, here as in the fuzzing tree, so it is tested and fuzzed without a display.
#
# vaz_gui: everything else, on top of vaz_device.

set(VAZ_DEVICE_FOLDERS
    core instruments
    updates/engine updates/log updates/net updates/server updates/checker)
set(VAZ_EDITOR_FOLDERS app editor sequencer frames pages presets library rhythm updates)

function(vaz_device_sources out)
    set(patterns)
    set(editor_patterns)
    foreach(folder IN LISTS VAZ_DEVICE_FOLDERS)
        list(APPEND patterns "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    endforeach()
    foreach(folder IN LISTS VAZ_EDITOR_FOLDERS)
        list(APPEND editor_patterns "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    file(GLOB_RECURSE editor_sources CONFIGURE_DEPENDS ${editor_patterns})
    list(FILTER editor_sources INCLUDE REGEX "/device/[^/]*$")
    set(${out} ${sources} ${editor_sources} PARENT_SCOPE)
endfunction()

function(vaz_add_layer_library name sources juce_library)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${juce_library})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    vaz_precompile_juce_headers(${name} ${juce_library})
    vaz_merge_sources(${name})
endfunction()

vaz_device_sources(vaz_device_sources)
vaz_add_layer_library(vaz_device "${vaz_device_sources}" vaz_juce_device)

if(VAZ_FUZZ)
    return()
endif()

set(gui_patterns)
foreach(folder IN LISTS VAZ_EDITOR_FOLDERS)
    list(APPEND gui_patterns "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
endforeach()
file(GLOB_RECURSE vaz_gui_sources CONFIGURE_DEPENDS ${gui_patterns})
list(REMOVE_ITEM vaz_gui_sources ${vaz_device_sources})
# The plug-in entry points are compiled into the plug-in's own target (see Plugin.cmake).
list(FILTER vaz_gui_sources EXCLUDE REGEX "/app/entry/")

vaz_add_layer_library(vaz_gui "${vaz_gui_sources}" vaz_juce_gui)
target_link_libraries(vaz_gui PUBLIC vaz_device vaz_resources)
