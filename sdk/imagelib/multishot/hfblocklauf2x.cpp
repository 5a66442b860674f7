/*
 * Builds a shift table whose values grow by one each time the index range doubles, and fills the
 * rows between the computed ones of a plane from their vertical neighbours.
 */
#include "hfblocklauf2x.h"

namespace hf {

Schiebetabelle::Schiebetabelle() : eintrag{}, letzter(kLetzter)
{
    int i = 0;
    for (; i < 3; ++i)
        eintrag[i] = 1;
    for (; i < 6; ++i)
        eintrag[i] = 2;
    // The run for j = 3 covers entries 6 to 11; the one for j = 14 ends at 24575, which is
    // kLetzter.
    for (int j = 3; j <= 14; ++j)
        for (int k = 0; k < 6 << (j - 3); ++k)
            eintrag[i++] = j;
}

void FuellDurchgang(const Lauf2x& l, Pixel* ebene)
{
    const std::ptrdiff_t S = l.S;
    const int w = l.ausgabeSpalten;
    if (w <= 0)
        return;
    for (int r = l.ersteAusgabeZeile + 1; r < l.ersteAusgabeZeile + l.ausgabeZeilen; r += 2) {
        Pixel* z = ebene + static_cast<std::ptrdiff_t>(r) * S + l.ersteAusgabeSpalte;
        const Pixel* oben = z - S;
        if (r + 1 >= l.ebeneZeilen) {
            std::copy(oben, oben + w, z);
            continue;
        }
        const Pixel* unten = z + S;
        for (int c = 0; c < w; ++c)
            z[c] = static_cast<Pixel>((oben[c] + unten[c]) >> 1);
    }
}

} // namespace hf
