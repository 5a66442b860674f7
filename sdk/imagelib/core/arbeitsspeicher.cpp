/*
 * Hands out work memory and builds images and sets of planes on top of it. Every allocation passes
 * through ArbeitsspeicherHolen, which counts it and can be told to fail. The builders leave an
 * empty image or no planes behind when it does. Freeing goes directly through std::free and does
 * not lower the counters.
 */
#include "arbeitsspeicher.h"

#include <algorithm>
#include <cstdlib>

#include <sys/mman.h>

namespace {
// Large work planes are fresh memory on every run: with 4 KB pages each page costs a fault on
// first touch, which dominates the whole-plane passes. Aligned to and marked for 2 MB pages,
// a plane takes a handful of faults instead.
constexpr std::size_t kGrossePlatte = std::size_t{2} << 20;

// Kept per thread, so a test that provokes failures or reads the counters does not affect runs on
// other threads.
thread_local int tFehlschlagAb = 0;
thread_local std::int64_t tAnforderungen = 0;
thread_local std::int64_t tBytes = 0;
}  // namespace

void* ArbeitsspeicherHolen(std::size_t bytes)
{
    ++tAnforderungen;
    // With the seam set to 2, the first request lowers it to 1 and succeeds; the second reaches 0
    // and fails. Failed requests count as requests, but their bytes are not added.
    if (tFehlschlagAb > 0 && --tFehlschlagAb == 0) {
        tFehlschlagAb = 1;  // stays failing until switched off
        return nullptr;
    }
    tBytes += static_cast<std::int64_t>(bytes);
    if (bytes < kGrossePlatte)
        return std::malloc(bytes);
    void* p = nullptr;
    if (posix_memalign(&p, kGrossePlatte, bytes) != 0)
        return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);  // only advice: without huge pages the memory works as is
#endif
    return p;
}

void ArbeitsspeicherFehlschlagAb(int n) { tFehlschlagAb = n > 0 ? n : 0; }
std::int64_t ArbeitsspeicherAnforderungen() { return tAnforderungen; }
std::int64_t ArbeitsspeicherBytes() { return tBytes; }
void ArbeitsspeicherZaehlerZuruecksetzen()
{
    tAnforderungen = 0;
    tBytes = 0;
}

bool ArbeitsbildAnlegen(I2Matrix& bild, std::int32_t rows, std::int32_t columns)
{
    // The old pixels go first, so they must come from malloc or this allocator, or be null. The
    // image is emptied before any check, which leaves it empty on each failure path.
    std::free(bild.pixels);
    bild = I2Matrix{};
    if (rows < 0 || columns < 0)
        return false;
    const std::size_t anzahl = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // At least one sample is requested, because malloc(0) may return null and an empty image would
    // then look like a failed allocation.
    void* pixel = ArbeitsspeicherHolen(std::max<std::size_t>(anzahl, 1) * sizeof(std::uint16_t));
    if (!pixel)
        return false;
    bild.rows = rows;
    bild.columns = columns;
    bild.pixels = static_cast<std::uint16_t*>(pixel);
    return true;
}

ArbeitsEbenen::~ArbeitsEbenen() { Freigeben(); }

void ArbeitsEbenen::Freigeben()
{
    for (int i = 0; i < anzahl_; ++i) {
        std::free(ebenen_[i].pixels);
        ebenen_[i] = I2Matrix{};
    }
    // With count and size both at 0, the next Bereithalten for at least one plane allocates anew.
    anzahl_ = 0;
    pixel_ = 0;
}

bool ArbeitsEbenen::Anlegen(int n, std::int32_t rows, std::int32_t columns)
{
    Freigeben();
    const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * sizeof(std::uint16_t);
    for (int i = 0; i < n && i < kMax; ++i) {
        auto* p = static_cast<std::uint16_t*>(ArbeitsspeicherHolen(bytes));
        if (!p) {
            Freigeben();
            return false;
        }
        ebenen_[i].rows = rows;
        ebenen_[i].columns = columns;
        ebenen_[i].pixels = p;
        // Raised plane by plane, so that after a failure Freigeben releases exactly the planes
        // obtained so far.
        anzahl_ = i + 1;
    }
    pixel_ = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    return true;
}

bool ArbeitsEbenen::Bereithalten(int n, std::int32_t rows, std::int32_t columns)
{
    const std::size_t pixel = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // Compares the number of pixels, not the shape: planes made for 100 x 200 also serve 200 x 100
    // or 50 x 50. pixel_ keeps the allocated size after a smaller frame, so returning to the
    // larger one needs no new memory.
    if (rows < 0 || columns < 0 || anzahl_ < std::min(n, kMax) || pixel > pixel_)
        return Anlegen(n, rows, columns);
    for (int i = 0; i < anzahl_; ++i) {
        ebenen_[i].rows = rows;
        ebenen_[i].columns = columns;
    }
    return true;
}
