# Qt's own translations for the languages the program offers, copied from the system's Qt
# (Debian's qttranslations5-l10n) into the build folder and listed in a resource file there.
# qt_XX.qm only names the catalogues it is made of, which must sit beside it to load.
get_target_property(kestrix_qmake Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${kestrix_qmake} -query QT_INSTALL_TRANSLATIONS
    OUTPUT_VARIABLE kestrix_qt_translations_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
set(kestrix_qt_translation_files)
set(qrc_text "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/morvaleresources\">\n")
foreach(code en fr de it ru)
    foreach(stem qt qtbase qtscript qtmultimedia qtxmlpatterns)
        set(name ${stem}_${code}.qm)
        if(NOT EXISTS ${kestrix_qt_translations_dir}/${name})
            if(stem STREQUAL "qt" OR stem STREQUAL "qtbase")
                message(FATAL_ERROR "${kestrix_qt_translations_dir}/${name} is missing: install qttranslations5-l10n")
            endif()
            continue()
        endif()
        add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/qttranslations/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${kestrix_qt_translations_dir}/${name}
                ${CMAKE_CURRENT_BINARY_DIR}/qttranslations/${name}
            DEPENDS ${kestrix_qt_translations_dir}/${name}
            VERBATIM)
        string(APPEND qrc_text "    <file>${name}</file>\n")
    endforeach()
endforeach()
string(APPEND qrc_text "</qresource>\n</RCC>\n")
set(kestrix_qt_translations_qrc ${CMAKE_CURRENT_BINARY_DIR}/qttranslations/kestrixqttranslations.qrc)
file(CONFIGURE OUTPUT ${kestrix_qt_translations_qrc} CONTENT "${qrc_text}")
