# Each source folder of the layout is one static library, globbed so that a new file joins the
# build without touching CMake. A folder with no sources yet has no target; links to it are
# skipped until it has one.

set(VAZ_FOLDERS core instruments updates app editor sequencer frames pages presets library rhythm resources)

# What each folder builds on. Cycles between the GUI folders are fine: all are static libraries.
set(VAZ_DEPS_core instruments updates)  # the manager builds model devices; devices drive their updaters
set(VAZ_DEPS_instruments core updates)
set(VAZ_DEPS_updates core instruments app)
set(VAZ_DEPS_resources)
set(VAZ_DEPS_app core instruments updates resources editor frames pages presets library rhythm sequencer)
set(VAZ_DEPS_editor core instruments app resources)
set(VAZ_DEPS_sequencer core instruments editor)
set(VAZ_DEPS_frames core instruments editor sequencer pages presets rhythm app)
set(VAZ_DEPS_pages core instruments editor sequencer updates app)
set(VAZ_DEPS_presets core instruments editor library app)
set(VAZ_DEPS_library core instruments editor resources app)
set(VAZ_DEPS_rhythm core instruments editor sequencer library app)

set(VAZ_FOLDER_TARGETS)
foreach(folder IN LISTS VAZ_FOLDERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/${folder}/*.cpp"
        "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    # The plug-in entry points are compiled into the plug-in's own target (see Plugin.cmake).
    list(FILTER sources EXCLUDE REGEX "/app/entry/")
    if(sources)
        add_library(vaz_${folder} STATIC ${sources})
        target_include_directories(vaz_${folder} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(vaz_${folder} PUBLIC vaz_juce)
        set_target_properties(vaz_${folder} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        list(APPEND VAZ_FOLDER_TARGETS vaz_${folder})
    endif()
endforeach()

foreach(folder IN LISTS VAZ_FOLDERS)
    if(TARGET vaz_${folder})
        foreach(dep IN LISTS VAZ_DEPS_${folder})
            if(TARGET vaz_${dep})
                target_link_libraries(vaz_${folder} PUBLIC vaz_${dep})
            endif()
        endforeach()
    endif()
endforeach()

# The folders' libraries reach each other in cycles (app -> instruments -> core -> instruments), so
# the linker walks each cycle three times, enough for a chain that starts in the processor.
foreach(target IN LISTS VAZ_FOLDER_TARGETS)
    set_property(TARGET ${target} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
endforeach()

# One name for "the whole program": what the plug-in and the GUI tests link.
add_library(vaz_everything INTERFACE)
target_link_libraries(vaz_everything INTERFACE ${VAZ_FOLDER_TARGETS} vaz_juce)
