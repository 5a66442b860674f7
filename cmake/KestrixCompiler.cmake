# Compiler, cache and sanitizer settings shared by every target.

find_program(KESTRIX_CCACHE ccache)
if(KESTRIX_CCACHE)
    # base_dir and no hash_dir let fresh clones in other folders hit the same cache.
    set(launcher ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${KESTRIX_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Linking is the part of a rebuild that waits on one core: mold (or else LLVM's lld) where
# installed, the system linker otherwise. KESTRIX_LINKER names one, or "default" for the system's.
set(KESTRIX_LINKER "" CACHE STRING "Linker for -fuse-ld (empty: mold, else lld, where installed)")
if(KESTRIX_LINKER STREQUAL "")
    set(kestrix_linkers mold lld)
elseif(NOT KESTRIX_LINKER STREQUAL "default")
    set(kestrix_linkers ${KESTRIX_LINKER})
endif()
include(CheckLinkerFlag)
foreach(linker IN LISTS kestrix_linkers)
    check_linker_flag(CXX -fuse-ld=${linker} KESTRIX_HAVE_LD_${linker})
    if(KESTRIX_HAVE_LD_${linker})
        add_link_options(-fuse-ld=${linker})
        break()
    endif()
endforeach()

# Our own code; imported targets' headers come in as system headers and stay quiet.
set(KESTRIX_WARNINGS -Wall -Wextra)
if(KESTRIX_WERROR)
    list(APPEND KESTRIX_WARNINGS -Werror)
endif()
add_compile_options(${KESTRIX_WARNINGS})

if(KESTRIX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KESTRIX_FUZZ needs clang (CXX=clang++-14 CC=clang-14)")
    endif()
    # Coverage and sanitizers for the library code; the targets link the fuzzer itself. -O1 and
    # line tables are what libFuzzer's reports need (file and line of each frame), at a fraction
    # of the compile time of -O2 with full debug information.
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only")
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only")
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -Wno-error)
    add_link_options(-fsanitize=address,undefined)
elseif(KESTRIX_SANITIZE STREQUAL "address")
    # GCC 12 folds distinct lambdas into one under the sanitizers: keep identical-code folding off.
    # Debug info lets the reports name source lines.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -fno-ipa-icf -g)
    add_link_options(-fsanitize=address,undefined)
elseif(KESTRIX_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=thread)
elseif(NOT KESTRIX_SANITIZE STREQUAL "")
    message(FATAL_ERROR "KESTRIX_SANITIZE must be empty, 'address' or 'thread'")
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOMOC ON)
