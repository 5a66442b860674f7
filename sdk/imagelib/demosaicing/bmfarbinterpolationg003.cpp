/*
 * Produces the three planes from a sharpened green and colour differences stored with an offset of
 * maximum, so that unsigned pixels can hold negative ones. Anfang does the checks, allocation and
 * green; each Start then interpolates the differences into A and B and adds green back. One run
 * damps the differences during that last step, the other before interpolating them.
 */
#include "bmfarbinterpolationg003.h"

#include "core/arbeitsspeicher.h"
#include "core/i2matrix.h"
#include "core/schachbrettdifferenzen.h"
#include "core/schachbrettfilter.h"
#include "filters/schachbrettfilter003.h"
#include "filters/schachbrettfilter004.h"

#include <algorithm>

namespace {

using u16 = std::uint16_t;

const char* const kSF003 = "Gruen            : SchachbrettFilter003 = G+dG (=GG )";
const char* const kDiff00 = "BM   - GG        : SchachbrettDifferenz00 ";
const char* const kSF004 = "Farbe   - Gruen  : SchachbrettFilter004 = F - GG ";
const char* const kGGM = "BMGruen - Gruen  : SchachbrettFilter00 (Betrag dG) = G_GM ";
const char* const kFarbe = "Farbe            : Farbdifferenz  + Gruen (- G_GM)";
const char* const kDiff01 = "Farbe   - Gruen  : SchachbrettDifferenz01 = Entsaettigung ";

// The colour difference x around m pulled towards m by s without crossing it.
inline std::int32_t Gedaempft(std::int32_t x, std::int32_t s, std::int32_t m)
{
    // m stands for a zero difference. With m = 16383 and x = 16400, s = 10 gives 16390, while s =
    // 50 stops at 16383.
    return x > m ? std::max(x - s, m) : std::min(x + s, m);
}

// Colours x' + g - m clipped to [0, m], green min(g, m); x' = x, or x damped by s.
template <bool Daempfen>
void Rekonstruktion(I2Matrix* a, I2Matrix* g, I2Matrix* b, const u16* s, std::int32_t m)
{
    const std::size_t n = static_cast<std::size_t>(g->rows) * static_cast<std::size_t>(g->columns);
    for (std::size_t i = 0; i < n; ++i) {
        // Both colours use this unclipped green; only the stored green is limited to m.
        const std::int32_t gg = g->pixels[i];
        std::int32_t xa = a->pixels[i], xb = b->pixels[i];
        // The undamped run passes a null s, so s may be read only inside this branch.
        if (Daempfen) {
            xa = Gedaempft(xa, s[i], m);
            xb = Gedaempft(xb, s[i], m);
        }
        // Subtracting m removes the offset: xa = 16083 and gg = 1000 with m = 16383 give 700. The
        // lower limit is 0, not the member minimum.
        a->pixels[i] = static_cast<u16>(std::clamp(xa + gg - m, 0, m));
        b->pixels[i] = static_cast<u16>(std::clamp(xb + gg - m, 0, m));
        g->pixels[i] = static_cast<u16>(std::min(gg, m));
    }
}

}  // namespace

int BMFarbinterpolationG003::Anfang(ArbeitsEbenen& w, int phase, const I2Matrix* M, I2Matrix* A, I2Matrix* G,
                                    I2Matrix* B)
{
    if (!Beginne(M, A, G, B))
        return 1;
    // Allocation follows the size check, so a refusal costs no memory. On failure the log already
    // holds its first entry, but the output planes are untouched.
    if (!w.Anlegen(2, M->rows, M->columns))
        return 2;
    SchrittProtokoll("Create");
    Teiler();
    // Weight set 0 is the G-line preset: green sites 44 / -2 / 8 / -1 >> 6, colour sites
    // 0 / 10 / -1 >> 5.
    SchachbrettFilter003 filter;
    filter.SetzeGewichte(0);
    filter.Start(GruenParitaet(phase), M, G);
    Weiter();
    SchrittProtokoll("SchachbrettFilter003...");
    return 0;
}

int BMFarbinterpolationG003::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    // The count passed below must match this array, because GBeschreibung indexes by it.
    const char* const zeilen[] = {kSF003, kDiff00, kSF004, kGGM, kFarbe};
    return GBeschreibung("BMFarbinterpolationG003::",
                         "SchachbrettfilterPlus(Gruen) + Schaerfung(Gruen) + Mittelung(Farbe-Gruen)", zeilen, 5,
                         capacity, length, text);
}

int BMFarbinterpolationG003::RotBlauRekonstruktionGedaempft(I2Matrix* a, I2Matrix* g, I2Matrix* b,
                                                            const I2Matrix* daempfung, int m)
{
    Rekonstruktion<true>(a, g, b, daempfung->pixels, m);
    return 0;
}

int BMFarbinterpolationG003::Start(int phase, const I2Matrix* M, I2Matrix* A, I2Matrix* G, I2Matrix* B)
{
    ArbeitsEbenen w;
    if (const int code = Anfang(w, phase, M, A, G, B))
        return code;
    const int h = GruenParitaet(phase);
    BMGruenDifferenzen(M, G, &w[0], h, maximum);
    SchrittProtokoll("BM-Gruen-Differenzen");
    SchachbrettFilter004 farben;
    // Both colours are interpolated from the same difference plane. Until the reconstruction, A
    // and B hold offset differences, not colours.
    farben.Start(phase, &w[0], A);
    farben.Start(3 - phase, &w[0], B);
    SchrittProtokoll("RB-Gruen-Mittelungen");
    SchachbrettFilter00(&w[0], &w[1], h);
    SchrittProtokoll("G-Gruen-Mittelungen");
    RotBlauRekonstruktionGedaempft(A, G, B, &w[1], maximum);
    SchrittProtokoll("RotBlauRekonstruktion");
    return 0;
}

int BMFarbinterpolationG004::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    const char* const zeilen[] = {kSF003, kDiff00, kGGM, kDiff01, kSF004, kFarbe};
    return GBeschreibung("BMFarbinterpolationG004::",
                         "SchachbrettfilterPlus + Schaerfung + Entsaettigung + Mittelung(Farbe-Gruen)", zeilen, 6,
                         capacity, length, text);
}

int BMFarbinterpolationG004::RotBlauRekonstruktion(I2Matrix* a, I2Matrix* g, I2Matrix* b, int m)
{
    Rekonstruktion<false>(a, g, b, nullptr, m);
    return 0;
}

int BMFarbinterpolationG004::Start(int phase, const I2Matrix* M, I2Matrix* A, I2Matrix* G, I2Matrix* B)
{
    ArbeitsEbenen w;
    if (const int code = Anfang(w, phase, M, A, G, B))
        return code;
    const int h = GruenParitaet(phase);
    // A serves as an extra work plane for the raw differences. They are needed until
    // BMGruenDifferenzen1 has combined them with w[1] into w[0]; only then may farben.Start
    // overwrite A.
    BMGruenDifferenzen(M, G, A, h, maximum);
    SchrittProtokoll("BM-Gruen-Differenzen");
    SchachbrettFilter00(A, &w[1], h);
    SchrittProtokoll("G-Gruen-Mittelungen");
    BMGruenDifferenzen1(A, &w[1], &w[0], h, maximum);
    SchrittProtokoll("BM-Gruen-Differenzen1");
    // Takes the opposite parity to the calls above; at the default maximum of 16383 the last
    // argument is 4095.
    BMGruenSchachbrettPikfilter00(&w[0], 1 - h, maximum / 4);
    SchrittProtokoll("BM-Gruen-SchachbrettPikfilter00");
    SchachbrettFilter004 farben;
    farben.Start(phase, &w[0], A);
    farben.Start(3 - phase, &w[0], B);
    SchrittProtokoll("RB-Gruen-Mittelungen");
    RotBlauRekonstruktion(A, G, B, maximum);
    SchrittProtokoll("RotBlauRekonstruktion");
    return 0;
}
