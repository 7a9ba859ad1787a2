# The embedded resources: every picture, drawing, typeface and factory file under resources/,
# compiled into the library vaz_resources as namespace BinaryData. A resource's name follows from
# its file name ("veltologoLOW.png" is BinaryData::veltologoLOW_png); a file name that repeats gets
# the suffix 2, so the order of the list below decides which copy is which.
#
# vaz_gui links vaz_resources; the device layer never sees it.

# JUCE's own binary-data step, with two differences that matter for build time: its list of input
# files is rewritten only when the list changes (so a new configure regenerates nothing), and the
# sources are compiled a couple of hundred to a unit, without debug information or sanitizers,
# which data needs neither of.
function(vaz_add_binary_data target)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}")
    set(outputs "${folder}/BinaryData.h")
    list(LENGTH ARGN count)
    foreach(index RANGE 1 ${count})
        list(APPEND outputs "${folder}/BinaryData${index}.cpp")
    endforeach()

    list(JOIN ARGN "\n" file_list)
    file(WRITE "${folder}/input_file_list.new" "${file_list}\n")
    configure_file("${folder}/input_file_list.new" "${folder}/input_file_list" COPYONLY)

    add_custom_command(OUTPUT ${outputs}
        COMMAND juce::juceaide binarydata BinaryData BinaryData.h "${folder}" "${folder}/input_file_list"
        DEPENDS "${folder}/input_file_list" ${ARGN}
        VERBATIM)

    add_library(${target} STATIC ${outputs})
    target_include_directories(${target} INTERFACE "${folder}")
    target_compile_definitions(${target} INTERFACE JUCE_TARGET_HAS_BINARY_DATA=1)
    set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS -g0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 200)
endfunction()

set(vaz_resource_dir "${PROJECT_SOURCE_DIR}/resources")

# The spare copies come first: they hold the plain names, their namesakes in images/ get the "2".
file(GLOB vaz_spare_pictures CONFIGURE_DEPENDS "${vaz_resource_dir}/images/spare/*.png")
file(GLOB vaz_pictures CONFIGURE_DEPENDS "${vaz_resource_dir}/images/*.png")
file(GLOB vaz_drawings CONFIGURE_DEPENDS "${vaz_resource_dir}/drawings/*.svg")
file(GLOB vaz_factory_data CONFIGURE_DEPENDS "${vaz_resource_dir}/data/*.xml")
file(GLOB vaz_typefaces CONFIGURE_DEPENDS "${vaz_resource_dir}/fonts/*.ttf" "${vaz_resource_dir}/fonts/*.otf")
file(GLOB vaz_wave_pictures CONFIGURE_DEPENDS
    "${vaz_resource_dir}/waves/ts2/*.png"
    "${vaz_resource_dir}/waves/wendra/*.png")

set(vaz_resource_files
    ${vaz_spare_pictures} ${vaz_pictures} ${vaz_drawings} ${vaz_factory_data} ${vaz_typefaces}
    ${vaz_wave_pictures})

vaz_add_binary_data(vaz_resources ${vaz_resource_files})

# The name lookup hashes the name's bytes as signed chars; pin that where char is unsigned
# (ARM Linux) so a name with bytes above 0x7F hashes the same everywhere.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(vaz_resources PRIVATE -fsigned-char)
endif()

set_target_properties(vaz_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
