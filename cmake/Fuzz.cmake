# The fuzzing tree: clang with libFuzzer, AddressSanitizer and UBSan over the device layer (see
# Layers.cmake), which reads everything that comes from outside, without any GUI. Included before
# any target is made, so the flags reach every one.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
