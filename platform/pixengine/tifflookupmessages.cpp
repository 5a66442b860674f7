// While FreeImage reads a TIFF it asks libtiff for every EXIF tag by number in the image's first
// directory; libtiff knows those tags only inside an EXIF directory and answers each lookup with
// an "Internal error, unknown tag" line on the console, some sixty per file read. The lookups are
// FreeImage's way of finding optional tags, not a fault of the file: those lines are dropped, every
// other libtiff error goes on to the handler that was there before.
#include <tiffio.h>

#include <cstdarg>
#include <cstring>

namespace {

TIFFErrorHandler thePreviousHandler = nullptr;

void onTiffError(const char* module, const char* format, va_list args)
{
    if (module && format && std::strcmp(module, "TIFFFieldWithTag") == 0 && std::strstr(format, "unknown tag"))
        return;
    if (thePreviousHandler)
        thePreviousHandler(module, format, args);
}

// Installed when the library loads, before any image file is read.
const bool theHandlerInstalled = [] {
    thePreviousHandler = TIFFSetErrorHandler(&onTiffError);
    return true;
}();

} // namespace
