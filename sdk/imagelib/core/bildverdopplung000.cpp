/*
 * Doubles an image in two stages: it first makes a row-smoothed and a column-smoothed copy of the
 * input, then interpolates the new pixels and adds the amplified difference between the plain and
 * the smoothed means. Start stores the two image pointers, runs both stages and frees the work
 * images whatever the result. Init and Verdoppeln read those pointers without testing them, so
 * they depend on Start having set them. Gain and shift stay in the object between runs.
 */
#include "core/bildverdopplung000.h"

#include "core/gausszeilenfilter000.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

BildVerdopplung000::~BildVerdopplung000() { Freigabe(); }

bool BildVerdopplung000::ZuGross() const
{
    // The doubling is done in 64 bits so that a large input dimension cannot overflow; an odd or
    // smaller output passes.
    return ausgabe->columns > 2 * static_cast<std::int64_t>(eingabe->columns) ||
           ausgabe->rows > 2 * static_cast<std::int64_t>(eingabe->rows);
}

int BildVerdopplung000::Init()
{
    // Releases what an earlier Init left behind; the new allocations would otherwise overwrite the
    // only pointers to it.
    Freigabe();
    if (ZuGross())
        return -1;
    const std::int32_t h = eingabe->rows, w = eingabe->columns;
    // An empty input is a success without work images. BereiteKopienVor recognises it by the
    // missing pixels, and Verdoppeln returns 0 before it looks for the copies.
    if (h < 1 || w < 1)
        return 0;
    zeilenPuffer = static_cast<std::uint16_t*>(std::malloc(4 * static_cast<std::size_t>(w) * sizeof(std::uint16_t)));
    if (!zeilenPuffer || zeilenGeglaettet.Create(h, w) != 0 || spaltenGeglaettet.Create(h, w) != 0) {
        Freigabe();
        return 2;
    }
    return 0;
}

int BildVerdopplung000::Freigabe()
{
    std::free(zeilenGeglaettet.pixels);
    std::free(spaltenGeglaettet.pixels);
    std::free(zeilenPuffer);
    // Resetting the members keeps a second call, or the destructor after Start, from freeing the
    // same memory twice.
    zeilenGeglaettet = I2Matrix{};
    spaltenGeglaettet = I2Matrix{};
    zeilenPuffer = nullptr;
    return 0;
}

int BildVerdopplung000::BereiteKopienVor()
{
    const int r = Init();
    if (r != 0 || !zeilenGeglaettet.pixels)
        return r;
    const std::size_t bytes = static_cast<std::size_t>(eingabe->rows) * eingabe->columns * sizeof(std::uint16_t);
    // The row filter needs 3 samples a line; smaller sources keep a zero detail term.
    if (eingabe->rows < 3 || eingabe->columns < 3) {
        std::memcpy(zeilenGeglaettet.pixels, eingabe->pixels, bytes);
        std::memcpy(spaltenGeglaettet.pixels, eingabe->pixels, bytes);
        return 0;
    }
    try {
        GaussZeilenFilter000 filter;
        filter.StartZeilen(1, eingabe, &zeilenGeglaettet);
        filter.StartSpalten(1, eingabe, &spaltenGeglaettet);
    } catch (...) {
        Freigabe();
        return 2;
    }
    return 0;
}

int BildVerdopplung000::Start(int maximum, const I2Matrix* ein, I2Matrix* aus)
{
    if (!ein || !aus)
        return -1;
    eingabe = ein;
    ausgabe = aus;
    int r = BereiteKopienVor();
    if (r == 0)
        r = Verdoppeln(maximum);
    Freigabe();
    return r;
}

int BildVerdopplung000::Verdoppeln(int maximum)
{
    if (ZuGross())
        return -1;
    const std::int32_t hoehe = eingabe->rows, breite = eingabe->columns;
    if (hoehe < 1 || breite < 1 || ausgabe->rows < 1 || ausgabe->columns < 1)
        return 0;
    if (!zeilenGeglaettet.pixels || !zeilenPuffer)
        return 2;
    const std::int32_t g = Verstaerkung;
    // Keeps the shift count within 0..31; a stored 33 shifts by 1.
    const int s = Schiebung & 31;
    const auto clip = [maximum](std::int64_t v) {
        return static_cast<std::uint16_t>(std::min<std::int64_t>(std::max<std::int64_t>(v, 0), maximum));
    };
    // Gain times difference can exceed 32 bits. The shift rounds downward, also for negative
    // values: gain 1, shift 1 and d = -3 give -2.
    const auto detail = [g, s](std::int32_t d) { return (static_cast<std::int64_t>(g) * d) >> s; };
    const std::int32_t ausZeilen = ausgabe->rows, ausSpalten = ausgabe->columns;
    const std::ptrdiff_t w2 = 2 * static_cast<std::ptrdiff_t>(breite);
    const bool ganzeZeilen = ausSpalten == w2;
    const std::uint16_t* p = eingabe->pixels;
    const std::uint16_t* R = zeilenGeglaettet.pixels;
    const std::uint16_t* C = spaltenGeglaettet.pixels;

    // The size check limits ausZeilen to twice hoehe, so y stays below hoehe.
    for (std::int32_t y = 0; 2 * y < ausZeilen; ++y) {
        const bool zweite = 2 * y + 1 < ausZeilen;
        // An output exactly twice as wide is written directly. A narrower one would be overrun by
        // full rows, so they go to the buffer and only the first ausSpalten samples are copied.
        std::uint16_t* o0 = ganzeZeilen ? ausgabe->pixels + 2 * y * w2 : zeilenPuffer;
        // With an odd number of output rows the last pair has no second row; its values land in
        // the buffer's second half and are dropped.
        std::uint16_t* o1 = ganzeZeilen && zweite ? o0 + w2 : zeilenPuffer + w2;
        const std::uint16_t* a0 = p + static_cast<std::ptrdiff_t>(y) * breite;
        if (y < hoehe - 1) {
            const std::uint16_t* a1 = a0 + breite;
            const std::uint16_t* r0 = R + static_cast<std::ptrdiff_t>(y) * breite;
            const std::uint16_t* r1 = r0 + breite;
            const std::uint16_t* c0 = C + static_cast<std::ptrdiff_t>(y) * breite;
            const std::uint16_t* c1 = c0 + breite;
            for (std::int32_t x = 0; x < breite - 1; ++x) {
                const std::int32_t a = a0[x], b = a0[x + 1], c = a1[x], d = a1[x + 1];
                o0[2 * x] = static_cast<std::uint16_t>(a);
                const std::int32_t mh = (a + b) >> 1;
                // Example: a = 100, b = 110 and smoothed values 101 and 103 give means 105 and
                // 102; with gain 2 and shift 1 the detail is 3 and the pixel 108.
                o0[2 * x + 1] = clip(mh + detail(mh - ((r0[x] + r0[x + 1]) >> 1)));
                const std::int32_t mv = (a + c) >> 1;
                o1[2 * x] = clip(mv + detail(mv - ((c0[x] + c1[x]) >> 1)));
                const std::int32_t S = a + b + c + d;
                // Q adds eight smoothed samples, so S is doubled to match. With S = 400 and Q =
                // 784 the mean is 800 >> 3 = 100 and the difference passed to detail is 16 >> 2 =
                // 4.
                const std::int32_t Q = r0[x] + r0[x + 1] + r1[x] + r1[x + 1] + c0[x] + c0[x + 1] + c1[x] + c1[x + 1];
                o1[2 * x + 1] = clip(((2 * S) >> 3) + detail((2 * S - Q) >> 2));
            }
            const std::int32_t x = breite - 1;
            // The last column has no right neighbour: its value is repeated sideways, and the row
            // below gets the vertical mean without a detail term.
            o0[2 * x] = o0[2 * x + 1] = a0[x];
            o1[2 * x] = o1[2 * x + 1] = static_cast<std::uint16_t>((a0[x] + a1[x]) >> 1);
        } else {
            for (std::int32_t x = 0; x < breite - 1; ++x) {
                o0[2 * x] = o1[2 * x] = a0[x];
                o0[2 * x + 1] = o1[2 * x + 1] = static_cast<std::uint16_t>((a0[x] + a0[x + 1]) >> 1);
            }
            const std::int32_t x = breite - 1;
            o0[2 * x] = o0[2 * x + 1] = o1[2 * x] = o1[2 * x + 1] = a0[x];
        }
        if (!ganzeZeilen) {
            const std::size_t n = static_cast<std::size_t>(ausSpalten) * sizeof(std::uint16_t);
            std::memcpy(ausgabe->pixels + 2 * y * static_cast<std::ptrdiff_t>(ausSpalten), o0, n);
            if (zweite)
                std::memcpy(ausgabe->pixels + (2 * y + 1) * static_cast<std::ptrdiff_t>(ausSpalten), o1, n);
        }
    }
    return 0;
}

int BildVerdopplung000::SetzePrm(const std::int32_t* prm)
{
    Verstaerkung = prm[0];
    Schiebung = prm[1];
    return 1;
}

int BildVerdopplung000::HolePrm(std::int32_t* prm)
{
    prm[0] = Verstaerkung;
    prm[1] = Schiebung;
    return 1;
}
