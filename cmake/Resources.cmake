# The embedded resources: every picture, drawing, typeface and factory file under resources/,
# compiled into the library vaz_resources as namespace BinaryData. A resource's name follows from
# its file name ("veltologoLOW.png" is BinaryData::veltologoLOW_png); a file name that repeats gets
# the suffix 2, so the order of the list below decides which copy is which.
#
# FolderLibraries.cmake links vaz_resources into vaz_app, vaz_editor and vaz_library (and through
# them every GUI folder) because "resources" is one of the layout's folders; resources/ itself holds
# no C++ sources, so this is the only definition of that target.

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

juce_add_binary_data(vaz_resources
    NAMESPACE BinaryData
    HEADER_NAME BinaryData.h
    SOURCES ${vaz_resource_files})

# JUCE's step reruns only when the list of files changes; make an edited file rebuild it too.
add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_vaz_resources/JuceLibraryCode/BinaryData1.cpp"
    DEPENDS ${vaz_resource_files}
    APPEND)

# The name lookup hashes the name's bytes as signed chars; pin that where char is unsigned
# (ARM Linux) so a name with bytes above 0x7F hashes the same everywhere.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(vaz_resources PRIVATE -fsigned-char)
endif()

set_target_properties(vaz_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
