#include "kastenfilterbm000.h"

#include "core/arbeitsspeicher.h"
#include "core/i2matrix.h"

#include <cstdlib>
#include <cstring>

namespace {

// Sample index t of 0..last reflected about the first and last sample (window fits once).
inline int Spiegel(int t, int last) { return t < 0 ? -t : (t > last ? 2 * last - t : t); }

}  // namespace

KastenFilterBM000::~KastenFilterBM000() { Freigabe(); }

int KastenFilterBM000::Freigabe()
{
    std::free(ring);
    std::free(columnSums);
    ring = nullptr;
    columnSums = nullptr;
    return 1;
}

int KastenFilterBM000::Start(int n, const I2Matrix* ein, I2Matrix* aus)
{
    if (ein->rows != aus->rows || ein->columns != aus->columns)
        return -1;
    if (n < 1)
        return -2;
    rows = ein->rows;
    columns = ein->columns;
    evenRows = rows & ~1;
    evenColumns = columns & ~1;
    // Rejected in 64 bits so that no n overflows the bound.
    if (n > columns - 2 || 4 * static_cast<std::int64_t>(n) + 2 > evenColumns)
        return -3;
    if (n > rows - 2 || 4 * static_cast<std::int64_t>(n) + 2 > evenRows)
        return -4;
    length = n;
    // Beyond n = 90 a window sum of 65535s no longer fits 32 bits.
    const std::size_t element = n > 90 ? sizeof(std::int64_t) : sizeof(std::int32_t);
    const std::size_t ringRows = 2 * (2 * static_cast<std::size_t>(n) + 2);
    ring = ArbeitsspeicherHolen(ringRows * static_cast<std::size_t>(evenColumns) * element);
    columnSums = ring ? ArbeitsspeicherHolen(2 * static_cast<std::size_t>(evenColumns) * element) : nullptr;
    if (!ring || !columnSums) {
        Freigabe();
        return 2;
    }
    if (n > 90)
        Filtern<std::int64_t>(*ein, *aus);
    else
        Filtern<std::int32_t>(*ein, *aus);
    const std::size_t zeile = static_cast<std::size_t>(columns);
    if (rows & 1)
        std::memcpy(aus->pixels + (rows - 1) * zeile, ein->pixels + (rows - 1) * zeile, zeile * sizeof(std::uint16_t));
    if (columns & 1)
        for (int y = 0; y < rows; ++y)
            aus->pixels[y * zeile + columns - 1] = ein->pixels[y * zeile + columns - 1];
    Freigabe();
    return 0;
}

// Per row parity: a ring of 2n + 2 rows of horizontal window sums (one entry per column of the
// even part) and one running vertical sum per column.
template <class T>
void KastenFilterBM000::Filtern(const I2Matrix& ein, I2Matrix& aus)
{
    const int n = length, C = evenColumns, K = 2 * n + 2;
    const int lastSpalte = C / 2 - 1, lastZeile = evenRows / 2 - 1;
    const T divisor = static_cast<T>(2 * n + 1) * static_cast<T>(2 * n + 1);
    T* const ringAnfang = static_cast<T*>(ring);
    const std::size_t stride = static_cast<std::size_t>(columns);

    // Horizontal sums of one input row into h, both column parities.
    const auto horizontal = [&](const std::uint16_t* z, T* h) {
        for (int px = 0; px < 2; ++px) {
            const std::uint16_t* a = z + px;
            T s = a[0];
            for (int k = 1; k <= n; ++k)
                s += 2 * static_cast<T>(a[2 * k]);
            h[px] = s;
            for (int j = 1; j <= lastSpalte; ++j) {
                s += static_cast<T>(a[2 * Spiegel(j + n, lastSpalte)]) - static_cast<T>(a[2 * Spiegel(j - n - 1, lastSpalte)]);
                h[2 * j + px] = s;
            }
        }
    };

    for (int py = 0; py < 2; ++py) {
        T* r = ringAnfang + static_cast<std::size_t>(py) * K * C;
        T* v = static_cast<T*>(columnSums) + static_cast<std::size_t>(py) * C;
        const auto ringZeile = [&](int s) { return r + static_cast<std::size_t>(s % K) * C; };
        const auto eingabe = [&](int s) { return ein.pixels + (2 * static_cast<std::size_t>(s) + py) * stride; };
        for (int s = 0; s <= n; ++s)
            horizontal(eingabe(s), ringZeile(s));
        for (int x = 0; x < C; ++x) {
            T summe = ringZeile(0)[x];
            for (int k = 1; k <= n; ++k)
                summe += 2 * ringZeile(k)[x];
            v[x] = summe;
        }
        for (int s = 0; s <= lastZeile; ++s) {
            if (s > 0) {
                const int neu = s + n;
                if (neu <= lastZeile)
                    horizontal(eingabe(neu), ringZeile(neu));
                const T* rein = ringZeile(Spiegel(neu, lastZeile));
                const T* raus = ringZeile(Spiegel(s - n - 1, lastZeile));
                for (int x = 0; x < C; ++x)
                    v[x] += rein[x] - raus[x];
            }
            std::uint16_t* o = aus.pixels + (2 * static_cast<std::size_t>(s) + py) * stride;
            for (int x = 0; x < C; ++x)
                o[x] = static_cast<std::uint16_t>(v[x] / divisor);
        }
    }
}
