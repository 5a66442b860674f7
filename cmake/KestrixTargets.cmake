include(GoogleTest)

# Helpers for the shapes of target this project has: libraries, tests, benchmarks, plug-ins.

# Shared libraries land in lib/ of the install tree, programs in bin/.
function(kestrix_install target)
    install(TARGETS ${target}
        RUNTIME DESTINATION bin
        LIBRARY DESTINATION lib
        ARCHIVE DESTINATION lib/static)
endfunction()

# kestrix_system_library(<target>): a stand-in for a system library (window core, device
# notifications, power profiles, bus driver). Like the system's own, it stays loaded for the rest
# of the process once loaded, even when the SDK or bridge that brought it is unloaded: its
# process-wide tables, registrations and threads keep a root and never point into a gone copy.
function(kestrix_system_library target)
    target_link_options(${target} PRIVATE LINKER:-z,nodelete)
endfunction()

# kestrix_unity(<target>), once its sources are in: its files compile KESTRIX_UNITY_BATCH at a
# time. rcc gives every resource file the same names, so those compile
# alone; so does a file marked SKIP_UNITY_BUILD_INCLUSION, whose helpers share names with another's.
function(kestrix_unity target)
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ${KESTRIX_UNITY} UNITY_BUILD_BATCH_SIZE ${KESTRIX_UNITY_BATCH})
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME)
        if(name MATCHES "^qrc_")
            set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# Precompiled Qt headers for Qt-heavy targets (kept short: each header costs every rebuild).
function(kestrix_qt_pch target)
    # Test programs have the tests' shared header already (kestrix_add_gtest).
    get_property(tests GLOBAL PROPERTY KESTRIX_GTEST_TARGETS)
    if(target IN_LIST tests)
        return()
    endif()
    cmake_parse_arguments(ARG "WIDGETS" "" "" ${ARGN})
    set(headers <QObject> <QString> <QStringList> <QList> <QVector> <QMap> <QHash>
                <QVariant> <QDebug> <QPointer> <QSharedPointer> <QRect> <QColor> <QImage>)
    if(ARG_WIDGETS)
        list(APPEND headers <QWidget> <QPainter> <QLabel> <QPushButton> <QLayout>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# CTest counts a core as KESTRIX_TEST_CORE slots (test.sh runs that many per core): a case that
# computes takes a whole core, one that mostly waits on real time-outs (KESTRIX_TEST_WAITS) a
# quarter, so waiting cases run beside computing ones instead of holding a core each. A test of
# add_test takes CTest's one slot unless its PROCESSORS say a core.
set(KESTRIX_TEST_CORE 4 CACHE INTERNAL "CTest slots of a case that computes: one core")
set(KESTRIX_TEST_WAITS 1 CACHE INTERNAL "CTest slots of a case that mostly waits")

# kestrix_add_gtest(<target> LABEL <label>... SOURCES ... [LIBS ...] [MAIN plain|core|gui] [WAITS]
#                  [PRIVATE_MOUNTS] [ENV VAR=value...])
# One test executable; its cases are registered with CTest at test time under the module label
# (and any further labels). WAITS: its cases mostly wait on real time-outs, so each takes a
# quarter of a core.
# MAIN core/gui run the tests inside a QCoreApplication/QApplication.
# ENV adds variables to the environment of every case.
# PRIVATE_MOUNTS runs every case in a mount namespace of its own when run as root, for tests that
# mount a small file system (testing/smallfilesystem.h).
function(kestrix_add_gtest target)
    cmake_parse_arguments(ARG "WAITS;PRETTY_VALUES;PRIVATE_MOUNTS" "MAIN" "LABEL;SOURCES;LIBS;ENV" ${ARGN})
    if(NOT ARG_LABEL)
        message(FATAL_ERROR "kestrix_add_gtest(${target}): LABEL is required")
    endif()
    add_executable(${target} ${ARG_SOURCES})
    if(ARG_MAIN STREQUAL "core")
        set(main kestrix_gtest_core_main)
    elseif(ARG_MAIN STREQUAL "gui")
        set(main kestrix_gtest_gui_main)
    else()
        set(main GTest::gmock_main)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${main} GTest::gmock GTest::gtest Qt5::Widgets)
    # The test files are compiled together in batches: each file joins a batch of its target as it
    # is listed. Files of one batch share a translation unit and so one unnamed namespace: a file's
    # helpers need names of their own, or a namespace named after the file. In a batch each file is
    # an included one, for which GCC takes a fixture in an unnamed namespace for a header's.
    kestrix_unity(${target})
    if(KESTRIX_UNITY)
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    # The shared precompiled header is picked once every target's libraries are known.
    set_property(GLOBAL APPEND PROPERTY KESTRIX_GTEST_TARGETS ${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(ARG_PRIVATE_MOUNTS)
        # Discovery and every case run through the wrapper: the emulator property is what
        # gtest_discover_tests puts in front of the program.
        set_target_properties(${target} PROPERTIES
            CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/testing/privatemounts.sh)
        target_link_libraries(${target} PRIVATE kestrix_smallfilesystem)
    endif()
    # Idle OpenMP workers sleep: spinning ones would take the cores the tests' other threads need.
    set(env "QT_QPA_PLATFORM=offscreen" "OMP_WAIT_POLICY=passive" ${ARG_ENV})
    if(KESTRIX_SANITIZE STREQUAL "address")
        list(APPEND env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/testing/lsan.supp:print_suppressions=0")
    elseif(KESTRIX_SANITIZE STREQUAL "thread")
        # ThreadSanitizer does not see libgomp's synchronisation, so OpenMP regions run on one
        # thread there; the limit also holds where a thread sets its own count (the processing
        # thread does). The address build runs them on every core.
        list(APPEND env "OMP_NUM_THREADS=1" "OMP_THREAD_LIMIT=1"
             "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/testing/tsan.supp")
    endif()
    if(ARG_WAITS)
        set(slots ${KESTRIX_TEST_WAITS})
    else()
        set(slots ${KESTRIX_TEST_CORE})
    endif()
    # Parameterised tests carry their own readable suffixes, so gtest's dump of the parameter
    # stays out of the names; PRETTY_VALUES keeps it for parameters that print as plain values.
    if(ARG_PRETTY_VALUES)
        set(pretty)
    else()
        set(pretty NO_PRETTY_VALUES)
    endif()
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        ${pretty})
    # Discovery flattens its property list (only one label and the first variable would arrive),
    # so labels, environment and the slots are set by a script that CTest runs once the
    # discovered tests are known.
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
    file(WRITE ${script}
        "foreach(t IN LISTS ${target}_TESTS)\n"
        "    set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${ARG_LABEL}\"\n"
        "        ENVIRONMENT \"${env}\" PROCESSORS ${slots})\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Whether <target> compiles with OpenMP through what it links: GCC takes a precompiled header only
# from a compile with the same OpenMP setting.
function(kestrix_compiles_with_openmp target out)
    get_target_property(todo ${target} LINK_LIBRARIES)
    get_target_property(options ${target} COMPILE_OPTIONS)
    set(seen)
    set(found OFF)
    if("-fopenmp" IN_LIST options)
        set(found ON)
    endif()
    while(todo AND NOT found)
        list(POP_FRONT todo lib)
        if(lib IN_LIST seen OR NOT TARGET ${lib})
            continue()
        endif()
        list(APPEND seen ${lib})
        get_target_property(aliased ${lib} ALIASED_TARGET)
        if(lib STREQUAL "OpenMP::OpenMP_CXX" OR aliased STREQUAL "OpenMP::OpenMP_CXX")
            set(found ON)
        endif()
        get_target_property(options ${lib} INTERFACE_COMPILE_OPTIONS)
        if("-fopenmp" IN_LIST options)
            set(found ON)
        endif()
        get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
        if(deps)
            list(APPEND todo ${deps})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once all folders are in: GoogleTest, GoogleMock and the common Qt headers are parsed once
# for all test programs (testing/CMakeLists.txt), in the variant of their OpenMP setting.
function(kestrix_share_test_headers)
    get_property(targets GLOBAL PROPERTY KESTRIX_GTEST_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        if(own)
            continue()
        endif()
        kestrix_compiles_with_openmp(${target} openmp)
        if(openmp)
            target_precompile_headers(${target} REUSE_FROM kestrix_gtest_pch_openmp)
        else()
            target_precompile_headers(${target} REUSE_FROM kestrix_gtest_pch)
        endif()
    endforeach()
endfunction()

# kestrix_add_bench(<target> SOURCES ... [LIBS ...]): built, never run by the tests.
function(kestrix_add_bench target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT KESTRIX_BUILD_BENCH)
        return()
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} kestrix_bench_main)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# A plug-in's classes as a static library that its module (kestrix_add_plugin ... CORE <core>) and
# its tests share, so the tests reach the classes behind the module's hidden symbols.
function(kestrix_add_plugin_core core)
    add_library(${core} STATIC ${ARGN})
    set_target_properties(${core} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    kestrix_unity(${core})
    target_include_directories(${core} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# kestrix_add_plugin(<target> [DIR <folder below bin>] [NOINSTALL] SOURCES ... [LIBS ...] [CORE <core>])
# A loadable module with hidden symbols, so same-named classes in two plug-ins never collide.
# NOINSTALL: a test-only plug-in, left out of the install tree.
function(kestrix_add_plugin target)
    cmake_parse_arguments(ARG "NOINSTALL" "DIR;CORE" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR Plugins)
    endif()
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    # The plug-in's library joins whole: its plug-in object and registrations have no caller.
    if(ARG_CORE)
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_CORE}>")
    endif()
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/${ARG_DIR}
        INSTALL_RPATH "$ORIGIN/../../lib;$ORIGIN/../lib")
    if(NOT ARG_NOINSTALL)
        install(TARGETS ${target} LIBRARY DESTINATION bin/${ARG_DIR})
    endif()
endfunction()

# The folder's translations of the shipped languages (translations/<Language>.ts) compiled into
# <qm_var>; <qrc_var> names the copy of the folder's translations resource list beside them, which
# finds the compiled files there.
# SHARED names translations folders of libraries the target links (texts kept once there): each
# language's file there, when it exists, is compiled into the same .qm.
function(kestrix_add_translations qm_var qrc_var qrc_name)
    cmake_parse_arguments(ARG "" "" "SHARED" ${ARGN})
    set(languages Arabic ChineseSimple ChineseTraditional English French German Hindi Italian Japanese Korean
        Polish Russian Slovakian Spanish)
    list(TRANSFORM languages PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/translations/ OUTPUT_VARIABLE ts)
    list(TRANSFORM ts APPEND .ts)
    if(NOT ARG_SHARED)
        qt5_add_translation(qm ${ts} OPTIONS -silent)
    else()
        set(qm)
        foreach(language IN LISTS languages)
            set(sources ${CMAKE_CURRENT_SOURCE_DIR}/translations/${language}.ts)
            foreach(folder IN LISTS ARG_SHARED)
                if(EXISTS ${folder}/${language}.ts)
                    list(APPEND sources ${folder}/${language}.ts)
                endif()
            endforeach()
            set(out ${CMAKE_CURRENT_BINARY_DIR}/${language}.qm)
            add_custom_command(OUTPUT ${out}
                COMMAND Qt5::lrelease -silent ${sources} -qm ${out}
                DEPENDS ${sources} VERBATIM)
            list(APPEND qm ${out})
        endforeach()
    endif()
    configure_file(translations/${qrc_name} ${CMAKE_CURRENT_BINARY_DIR}/${qrc_name} COPYONLY)
    set(${qm_var} ${qm} PARENT_SCOPE)
    set(${qrc_var} ${CMAKE_CURRENT_BINARY_DIR}/${qrc_name} PARENT_SCOPE)
endfunction()
