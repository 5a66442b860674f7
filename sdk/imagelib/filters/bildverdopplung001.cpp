#include "filters/bildverdopplung001.h"

#include "core/binomialfilter.h"
#include "core/gaussfilter000.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{

// Frees its pixels at the end of the run.
struct EigenesBild : I2Matrix
{
    ~EigenesBild() { std::free(pixels); }
};

}  // namespace

int BildVerdopplung001::Start(int maximum, const I2Matrix* ein, I2Matrix* aus)
{
    if (!ein || !aus)
        return -1;
    eingabe = ein;
    ausgabe = aus;
    if (ZuGross())
        return -1;
    if (aus->rows < 1 || aus->columns < 1)
        return 0;
    // The enlargement goes into `vergroessert` and the smoothing into aus only once its
    // buffers exist; the sharpening then reads aus and writes `vergroessert`, which is copied
    // back.
    EigenesBild vergroessert;
    if (vergroessert.Create(aus->rows, aus->columns) != 0)
        return 2;
    int r = BereiteKopienVor();
    if (r != 0)
        return r;
    ausgabe = &vergroessert;
    r = Verdoppeln(maximum);
    ausgabe = aus;
    Freigabe();
    if (r != 0)
        return r;
    const std::size_t bytes = static_cast<std::size_t>(aus->rows) * aus->columns * sizeof(std::uint16_t);
    try {
        GaussFilter000 glaettung;
        if (glaettung.Start(1, vergroessert, *aus) < 0) {
            std::memcpy(aus->pixels, vergroessert.pixels, bytes);
            return 0;
        }
    } catch (int code) {
        return code;
    } catch (const std::bad_alloc&) {
        return 2;
    }
    GaussSchaerfungsFilter(aus, &vergroessert, maximum);
    std::memcpy(aus->pixels, vergroessert.pixels, bytes);
    return 0;
}
