# The firmware, FPGA bitstream and ID-ROM images of the T27 cameras: generated at build time and
# embedded into a target as t27images.h. Included by the camera library and the fuzz build.
include(${CMAKE_CURRENT_LIST_DIR}/../uusb/addon_fx3/embedtexts.cmake)
set(KESTRIX_T27_IMAGEGEN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/tools/t27imagegen.cpp)

function(kestrix_t27_images target)
    add_executable(t27imagegen ${KESTRIX_T27_IMAGEGEN_SOURCE})
    set_target_properties(t27imagegen PROPERTIES AUTOMOC OFF)
    set(images ${CMAKE_CURRENT_BINARY_DIR}/images)
    add_custom_command(
        OUTPUT ${images}/t27firmware.txt ${images}/t27fpga.bit ${images}/t27idrom.coe
        COMMAND ${CMAKE_COMMAND} -E make_directory ${images}
        COMMAND t27imagegen ${images}/t27firmware.txt ${images}/t27fpga.bit ${images}/t27idrom.coe
        DEPENDS t27imagegen
        COMMENT "Generating the T27 update images"
        VERBATIM)
    kestrix_embed_texts(${target} t27images.h
        NAMES kT27Firmware kT27FpgaBitstream kT27IdRom
        FILES ${images}/t27firmware.txt ${images}/t27fpga.bit ${images}/t27idrom.coe)
endfunction()
