# Parts of libVexcam that live in folders of their own: each is an object library, tested on its
# own and linked into libVexcam once the library target exists (at the end of configuration, so
# that the order in which the folders are added does not matter).

function(kestrix_link_into_vexcam target)
    if(TARGET Vexcam)
        target_link_libraries(Vexcam PRIVATE ${target})
    endif()
endfunction()

# Code that ends up inside libVexcam or a camera module: position-independent, its symbols hidden.
function(kestrix_vexcam_hidden target)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        POSITION_INDEPENDENT_CODE ON
        AUTOMOC OFF)
endfunction()

# kestrix_vexcam_part(<target> SOURCES ... [LIBS ...])
function(kestrix_vexcam_part target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} OBJECT ${ARG_SOURCES})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    kestrix_vexcam_hidden(${target})
    # A deferred call expands its arguments only when it runs: bake the name in now.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL kestrix_link_into_vexcam [[${target}]])")
endfunction()
