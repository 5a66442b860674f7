#include "hffarbinterpolatione000.h"

#include "core/beschreibung.h"
#include "core/c3i1matrix.h"

#include <algorithm>
#include <cstring>

namespace {

using hf::Pixel;

// Low byte of the table entry; the index is held in 0..maximum so the table is never
// read past its end.
struct Tabelle
{
    const std::uint16_t* t;
    int maximum;
    std::uint8_t operator()(int v) const { return static_cast<std::uint8_t>(t[std::min(v, maximum)]); }
};

// Mean of the vertical or horizontal pair at x, whichever differs less.
inline int Kante(const Pixel* x, std::ptrdiff_t D) { return hf::Kantenmittel(x[-D], x[D], x[-1], x[1]); }

inline int Diagonal(const Pixel* x, std::ptrdiff_t D)
{
    return hf::Kantenmittel(x[-D + 1], x[D - 1], x[D + 1], x[-D - 1]);
}

inline int Vier(const Pixel* x, std::ptrdiff_t D) { return (x[-D] + x[D] + x[-1] + x[1]) >> 2; }

inline int Glatt(const Pixel* x, std::ptrdiff_t D)
{
    return (4 * x[0] + x[-D + 1] + x[-D - 1] + x[D - 1] + x[D + 1]) >> 3;
}

struct GruenKanteF
{
    static int Wert(const Pixel* x, std::ptrdiff_t D) { return Kante(x, D); }
};
struct GruenVierF
{
    static int Wert(const Pixel* x, std::ptrdiff_t D) { return Vier(x, D); }
};

} // namespace

bool HFFarbinterpolationE000::Setze(const CBereich_Offset& b, const I2Matrix& ein, C3I1Matrix& aus,
                                    const std::uint16_t* tabelle8)
{
    bereich = &b;
    eingabe = &ein;
    ausgabe = &aus;
    tabelle = tabelle8;
    return ein.pixels && aus.pixels && tabelle8;
}

int HFFarbinterpolationE000::InitGeometrie()
{
    InitEingang();
    InitAusgabe1x(ausgabe->rows, ausgabe->columns);
    return 1;
}

int HFFarbinterpolationE000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    char zeilen[2][80] = {};
    std::strcpy(zeilen[0], "Basisklasse der HighFrame-Farbinterpolation [HFFarbinterpolationE000]");
    std::strcpy(zeilen[1], "Algorithmenbeschreibung nicht vorhanden beschrieben");
    return BeschreibungZusammensetzen(capacity, length, text, 2, 0, &zeilen[0][0]);
}

int HFFarbinterpolationE001::InitGeometrie()
{
    HFFarbinterpolationE000::InitGeometrie();
    h = (n / 2) % 2 ? n / 2 : n / 2 + 1;
    return 1;
}

int HFFarbinterpolationE001::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    if (!Setze(bereich, eingabe, ausgabe, tabelle8))
        return 0;
    InitGeometrie();
    durchgang = 0;
    NaechsteIteration();
    const Tabelle T{tabelle8, obereGrenze};
    const std::ptrdiff_t D = eingabe.columns, W3 = 3 * static_cast<std::ptrdiff_t>(ausgabe.columns);
    const std::ptrdiff_t hh = h;
    for (int y = 0; y + 1 < geo.ausgabeZeilenAnzahl; y += 2) {
        const Pixel* x = eingabe.pixels + (static_cast<std::ptrdiff_t>(geo.ersteZeile) + y) * D + geo.ersteSpalte;
        std::uint8_t* o =
            ausgabe.pixels + (static_cast<std::ptrdiff_t>(geo.ersteAusgabeZeile) + y) * W3 + 3 * geo.ersteAusgabeSpalte;
        for (int b = 0; b + 1 < geo.ausgabeSpaltenAnzahl; b += 2, x += n, o += 6) {
            const Pixel* u = x + D + hh;
            o[0] = T(x[0]);
            o[1] = T(Kante(x, D));
            o[2] = T(Diagonal(x, D));
            o[3] = T((x[hh - 1] + x[hh + 1]) >> 1);
            o[4] = T(x[hh]);
            o[5] = T((x[hh - D] + x[hh + D]) >> 1);
            std::uint8_t* v = o + W3;
            v[0] = T((x[0] + x[2 * D]) >> 1);
            v[1] = T(x[D]);
            v[2] = T((x[D - 1] + x[D + 1]) >> 1);
            v[3] = T(Diagonal(u, D));
            v[4] = T(Kante(u, D));
            v[5] = T(u[0]);
        }
    }
    return 0;
}

int HFFarbinterpolationF001::InitGeometrie()
{
    InitEingang();
    const int q = n / 4;
    InitAusgabe2x(q, ausgabe->rows, ausgabe->columns);
    hStrich = q % 2 ? q : q - 1;
    return 1;
}

template <class Gruen, bool GlattDirekt, bool Verschmolzen>
int HFFarbinterpolationF001::Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    if (!Setze(bereich, eingabe, ausgabe, tabelle8))
        return 1;
    InitGeometrie();
    durchgang = 0;
    const Tabelle T{tabelle8, obereGrenze};
    const std::ptrdiff_t D = eingabe.columns, W3 = 3 * static_cast<std::ptrdiff_t>(ausgabe.columns);
    const std::ptrdiff_t hs = hStrich, h2 = n / 2;
    const int paare = geo.ausgabeZeilenAnzahl / 4, bloecke = geo.ausgabeSpaltenAnzahl / 2;
    // Colour range: all row pairs but the last, blocks starting before the last two samples
    // whose shifted third-colour block stays inside the image.
    int farbBloecke = 0;
    while (farbBloecke < bloecke && farbBloecke * h2 < geo.spalten - 2 &&
           geo.ersteAusgabeSpalte + 2 * farbBloecke + 2 < ausgabe.columns)
        ++farbBloecke;
    const int farbPaare = paare > 1 ? paare - 1 : 0;
    auto anfang = [&](int y, const Pixel*& x, std::uint8_t*& o) {
        x = eingabe.pixels + (static_cast<std::ptrdiff_t>(geo.ersteZeile) + 2 * y) * D + geo.ersteSpalte;
        o = ausgabe.pixels + (static_cast<std::ptrdiff_t>(geo.ersteAusgabeZeile) + 4 * y) * W3 +
            3 * geo.ersteAusgabeSpalte;
    };
    auto gruen = [&](const Pixel* x, std::uint8_t* o) {
        std::uint8_t* u = o + 2 * W3;
        o[4] = T(GlattDirekt ? Glatt(x + hs, D) : x[hs]);
        u[1] = T(GlattDirekt ? Glatt(x + D, D) : x[D]);
        u[4] = T(Gruen::Wert(x + hs + D, D));
        o[1] = T(Gruen::Wert(x, D));
    };
    auto farbe = [&](const Pixel* x, std::uint8_t* o) {
        std::uint8_t* u = o + 2 * W3;
        std::uint8_t* v = o + 4 * W3;
        const int a = (x[0] + x[2 * D]) >> 1;
        const int b = (x[hs + D] + x[hs + 3 * D]) >> 1;
        o[0] = T(x[0]);
        o[3] = T((x[hs - 1] + x[hs + 1]) >> 1);
        u[0] = T(a);
        u[3] = T((a + ((x[h2] + x[2 * D + h2]) >> 1)) >> 1);
        u[5] = T(x[hs + D]);
        u[8] = T((x[D + h2 - 1] + x[D + h2 + 1]) >> 1);
        v[5] = T(b);
        v[8] = T((b + ((x[hs + D + h2] + x[hs + 3 * D + h2]) >> 1)) >> 1);
    };
    if (!Verschmolzen) {
        NaechsteIteration();
        for (int y = 0; y < paare; ++y) {
            const Pixel* x;
            std::uint8_t* o;
            anfang(y, x, o);
            for (int b = 0; b < bloecke; ++b, x += h2, o += 6)
                gruen(x, o);
        }
        NaechsteIteration();  // margins are 0: every pass covers the same area
        NaechsteIteration();
    }
    for (int y = 0; y < farbPaare; ++y) {
        const Pixel* x;
        std::uint8_t* o;
        anfang(y, x, o);
        for (int b = 0; b < farbBloecke; ++b, x += h2, o += 6) {
            if (Verschmolzen)
                gruen(x, o);
            farbe(x, o);
        }
    }
    // Odd rows from the even rows around them; the last repeats the row above when the
    // row below lies outside the image.
    const std::size_t breite = 3 * static_cast<std::size_t>(std::max(geo.ausgabeSpaltenAnzahl, 0));
    for (int r = geo.ersteAusgabeZeile + 1; r < geo.ersteAusgabeZeile + geo.ausgabeZeilenAnzahl; r += 2) {
        std::uint8_t* z = ausgabe.pixels + static_cast<std::ptrdiff_t>(r) * W3 + 3 * geo.ersteAusgabeSpalte;
        const std::uint8_t* oben = z - W3;
        if (r + 1 >= ausgabe.rows) {
            std::memcpy(z, oben, breite);
            continue;
        }
        const std::uint8_t* unten = z + W3;
        for (std::size_t i = 0; i < breite; ++i)
            z[i] = static_cast<std::uint8_t>((oben[i] + unten[i]) >> 1);
    }
    return 1;
}

int HFFarbinterpolationF001::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    return Laufe<GruenKanteF, false, false>(bereich, eingabe, ausgabe, tabelle8);
}

int HFFarbinterpolationF002::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    return Laufe<GruenVierF, false, false>(bereich, eingabe, ausgabe, tabelle8);
}

int HFFarbinterpolationF004::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    return Laufe<GruenVierF, false, true>(bereich, eingabe, ausgabe, tabelle8);
}

int HFFarbinterpolationF005::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    return Laufe<GruenVierF, true, true>(bereich, eingabe, ausgabe, tabelle8);
}
