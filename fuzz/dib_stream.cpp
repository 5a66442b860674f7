// An in-memory picture (BMP, JPEG, GIF or anything else) taken into a toolkit image, upright and
// flipped: a taken picture leaves a whole image behind, and a refused one none.
#include "dib.h"
#include "kitlog.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (KitSetLogging(false), true);
    (void)quiet;
    for (const bool flip : {false, true}) {
        Dib dib;
        if (!dib.StreamToPic(data, size, flip))
            continue;
        const BITMAPINFOHEADER* header = dib.Header();
        if (!dib.Bits() || !header || header->biSizeImage == 0)
            abort();
        // Every byte of the image is reachable.
        volatile uint8_t last = dib.Bits()[header->biSizeImage - 1];
        (void)last;
    }
    return 0;
}
