/*
 * Resamples a 16-bit plane with fixed-point linear interpolation. Achse maps an output index to a
 * source index and a weight; the columns are mapped once into a table, the rows as each strip
 * reaches them. Every output sample then blends four source samples. Strips write separate output
 * rows and only read the table and the source, so they do not depend on each other.
 */
#include "core/achsenskalierung.h"

#include "core/streifenlauf.h"

#include <cstdint>
#include <vector>

namespace
{

constexpr int kBruchBits = 16;
constexpr std::int64_t kEins = std::int64_t{1} << kBruchBits;

// Where output index i reads on one axis: (i + 1/2) * ein / aus - 1/2 in fixed point.
struct Achse
{
    // The formula is split into a constant start and a step per index. From 4 samples to 2 the
    // step is 2.0 and the start 0.5, so the outputs read at 0.5 and 2.5, midway between two
    // samples.
    Achse(std::int32_t ein, std::int32_t aus)
        : schritt(std::int64_t{ein} * kEins / aus), start(schritt / 2 - kEins / 2), letzter(ein - 1)
    {
    }

    // The sample before the position and the weight of the one after it, edges held.
    void Stelle(std::int32_t i, std::int32_t& index, std::uint32_t& gewicht) const
    {
        const std::int64_t p = start + i * schritt;
        // When enlarging, start is negative (2 samples to 4 begin at -0.25), and such positions
        // hold the first sample.
        index = p <= 0 ? 0 : static_cast<std::int32_t>(p >> kBruchBits);
        gewicht = p <= 0 ? 0u : static_cast<std::uint32_t>(p & (kEins - 1));
        if (index >= letzter)
        {
            index = letzter;
            // At or past the last sample there is no following one to blend with.
            gewicht = 0;
        }
    }

    std::int64_t schritt;
    std::int64_t start;
    std::int32_t letzter;
};

} // namespace

int AchsenSkalierung(const I2Matrix& ein, I2Matrix& aus)
{
    if (ein.rows < 1 || ein.columns < 1 || aus.rows < 1 || aus.columns < 1 || !ein.pixels || !aus.pixels)
        return 1;
    const Achse zeilen(ein.rows, aus.rows);
    const Achse spalten(ein.columns, aus.columns);
    const std::int64_t ws = ein.columns;
    const std::int64_t as = aus.columns;
    // Where each output column reads is the same in every row: worked out once.
    struct Spalte
    {
        std::int32_t index;
        // Added to the index when reading the second sample, so the read stays inside the row at
        // the right edge even though its weight is 0 there.
        std::int32_t naechster; // 1, or 0 at the right edge
        std::uint32_t gewicht;
    };
    std::vector<Spalte> stellen(static_cast<std::size_t>(aus.columns));
    for (std::int32_t x = 0; x < aus.columns; ++x)
    {
        Spalte& s = stellen[static_cast<std::size_t>(x)];
        spalten.Stelle(x, s.index, s.gewicht);
        s.naechster = s.index < spalten.letzter ? 1 : 0;
    }
    ZeilenStreifenLauf(0, aus.rows, aus.columns, kNsStufe, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
        {
            std::int32_t r = 0;
            std::uint32_t wy = 0;
            zeilen.Stelle(y, r, wy);
            const std::uint16_t* oben = ein.pixels + r * ws;
            const std::uint16_t* unten = oben + (r < zeilen.letzter ? ws : 0);
            std::uint16_t* ziel = aus.pixels + y * as;
            for (std::int32_t x = 0; x < aus.columns; ++x)
            {
                const Spalte& s = stellen[static_cast<std::size_t>(x)];
                const std::int32_t c = s.index;
                const std::int32_t d = s.naechster;
                const std::uint32_t wx = s.gewicht;
                const std::uint64_t o = std::uint64_t{oben[c]} * (kEins - wx) + std::uint64_t{oben[c + d]} * wx;
                const std::uint64_t u = std::uint64_t{unten[c]} * (kEins - wx) + std::uint64_t{unten[c + d]} * wx;
                // Two weightings of 16 bits each leave 32 fraction bits. The sum is at most 65535
                // x 2^32 and fits easily in 64 bits; adding 2^31 before the shift rounds to
                // nearest.
                const std::uint64_t summe = o * (kEins - wy) + u * wy;
                ziel[x] = static_cast<std::uint16_t>((summe + (std::uint64_t{1} << (2 * kBruchBits - 1))) >>
                                                     (2 * kBruchBits));
            }
        }
    });
    return 0;
}
