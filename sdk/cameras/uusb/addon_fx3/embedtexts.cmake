# Embeds text files into the library as zero-terminated char arrays, at build time.
#
# Included: kestrix_embed_texts(<target> <header> NAMES <symbol>... FILES <file>...) adds to
# <target> a generated header (declaring each array with its size, so that sizeof gives the
# length plus one in constant tables) and source, rebuilt whenever a file changes.
# Run with -P: writes the two files (HEADER, SOURCE, and NAMES and FILES as |-separated lists).

if(CMAKE_SCRIPT_MODE_FILE)
    string(REPLACE "|" ";" NAMES "${NAMES}")
    string(REPLACE "|" ";" FILES "${FILES}")
    set(decls "")
    set(defs "")
    foreach(name file IN ZIP_LISTS NAMES FILES)
        file(READ ${file} hex HEX)
        string(LENGTH "${hex}" digits)
        math(EXPR size "${digits} / 2 + 1")
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
        string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
        string(APPEND decls "extern const char ${name}[${size}];\n")
        string(APPEND defs "extern const char ${name}[${size}] = {\n    ${bytes}0x00};\n\n")
    endforeach()
    set(banner "// Generated at build time from the text files of the source tree; edit those files.\n")
    file(WRITE ${HEADER}.tmp "${banner}#pragma once\n\n${decls}")
    file(WRITE ${SOURCE}.tmp "${banner}#include \"${HEADER_NAME}\"\n\n${defs}")
    file(COPY_FILE ${HEADER}.tmp ${HEADER} ONLY_IF_DIFFERENT)
    file(COPY_FILE ${SOURCE}.tmp ${SOURCE} ONLY_IF_DIFFERENT)
    file(REMOVE ${HEADER}.tmp ${SOURCE}.tmp)
    return()
endif()

set(KESTRIX_EMBED_TEXTS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(kestrix_embed_texts target header)
    cmake_parse_arguments(ARG "" "" "NAMES;FILES" ${ARGN})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
    get_filename_component(stem ${header} NAME_WE)
    set(out_h ${dir}/${header})
    set(out_cpp ${dir}/${stem}.cpp)
    # Relative names are source files; absolute ones may be generated at build time.
    set(files "")
    foreach(file ${ARG_FILES})
        if(NOT IS_ABSOLUTE ${file})
            set(file ${CMAKE_CURRENT_SOURCE_DIR}/${file})
        endif()
        list(APPEND files ${file})
    endforeach()
    list(JOIN ARG_NAMES "|" names_arg)
    list(JOIN files "|" files_arg)
    add_custom_command(
        OUTPUT ${out_h} ${out_cpp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -DHEADER=${out_h} -DSOURCE=${out_cpp} -DHEADER_NAME=${header}
                "-DNAMES=${names_arg}" "-DFILES=${files_arg}" -P ${KESTRIX_EMBED_TEXTS_SCRIPT}
        DEPENDS ${files} ${KESTRIX_EMBED_TEXTS_SCRIPT}
        COMMENT "Embedding ${header}"
        VERBATIM)
    target_sources(${target} PRIVATE ${out_h} ${out_cpp})
    target_include_directories(${target} PUBLIC ${dir})
endfunction()
