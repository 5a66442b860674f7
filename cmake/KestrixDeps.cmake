# Outside libraries, all from Debian packages (scripts/packages.txt).

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Xml Network PrintSupport Svg Test LinguistTools)
find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc)
find_package(OpenMP REQUIRED)
find_package(JPEG REQUIRED)
# FreeImage's own TIFF library: its lookup messages are screened (pixengine).
find_package(TIFF REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(GTest REQUIRED)
if(KESTRIX_BUILD_BENCH)
    find_package(benchmark REQUIRED)
    # LibRaw: the demosaicing benchmark's raw-developer peer, nothing else links it.
    pkg_check_modules(LIBRAW REQUIRED IMPORTED_TARGET GLOBAL libraw)
    add_library(libraw::libraw ALIAS PkgConfig::LIBRAW)
endif()

foreach(lib avcodec avformat avutil swscale)
    pkg_check_modules(FFMPEG_${lib} REQUIRED IMPORTED_TARGET GLOBAL lib${lib})
    add_library(ffmpeg::${lib} ALIAS PkgConfig::FFMPEG_${lib})
endforeach()
pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET GLOBAL libusb-1.0)
add_library(libusb::libusb ALIAS PkgConfig::LIBUSB)

find_path(FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
find_library(FREEIMAGE_LIBRARY NAMES freeimage REQUIRED)
add_library(FreeImage::FreeImage UNKNOWN IMPORTED)
set_target_properties(FreeImage::FreeImage PROPERTIES
    IMPORTED_LOCATION ${FREEIMAGE_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${FREEIMAGE_INCLUDE_DIR})

add_library(kestrix::opencv INTERFACE IMPORTED)
target_link_libraries(kestrix::opencv INTERFACE ${OpenCV_LIBS})
target_include_directories(kestrix::opencv SYSTEM INTERFACE ${OpenCV_INCLUDE_DIRS})

# Benchmarks only: OpenCV with the further modules their peers need, each where installed
# (KESTRIX_OPENCV_<MODULE> tells the sources which were found).
add_library(kestrix::opencv_bench INTERFACE IMPORTED)
target_link_libraries(kestrix::opencv_bench INTERFACE kestrix::opencv)
foreach(modul photo ximgproc calib3d stitching imgcodecs)
    if(TARGET opencv_${modul})
        string(TOUPPER ${modul} MODUL)
        target_link_libraries(kestrix::opencv_bench INTERFACE opencv_${modul})
        target_compile_definitions(kestrix::opencv_bench INTERFACE KESTRIX_OPENCV_${MODUL}=1)
    endif()
endforeach()
