/*
 * Interpolates colours straight into packed RGB bytes: EBlock and FBlock hold the formulas of one
 * block, and both the Start runs and the single-step methods use them. A run calls Vorbereiten to
 * store the arguments, build the geometry and reset the pass count, then loops over the blocks
 * with local pointers. The step methods work from cursors kept in the object, so Vorbereiten, a
 * pass start and a row-pair start must come before a value method. Block values are computed from
 * input samples alone; the odd 2x rows average finished bytes and therefore come last.
 */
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
    // Must hold at least maximum + 1 entries, since larger values are cut to index maximum.
    const std::uint16_t* t;
    int maximum;
    std::uint8_t operator()(int v) const { return static_cast<std::uint8_t>(t[std::min(v, maximum)]); }
};

// Mean of the vertical or horizontal pair at x, whichever differs less.
inline int Kante(const Pixel* x, std::ptrdiff_t D) { return hf::Kantenmittel(x[-D], x[D], x[-1], x[1]); }

// Used at a site whose four diagonal neighbours carry the wanted colour; it averages along
// whichever diagonal differs less, so an edge is not blurred across.
inline int Diagonal(const Pixel* x, std::ptrdiff_t D)
{
    return hf::Kantenmittel(x[-D + 1], x[D - 1], x[D + 1], x[-D - 1]);
}

inline int Vier(const Pixel* x, std::ptrdiff_t D) { return (x[-D] + x[D] + x[-1] + x[1]) >> 2; }

// The weights 4 + 1 + 1 + 1 + 1 add up to 8, so a flat area keeps its value. A centre of 100 with
// four diagonals of 80 gives (400 + 320) >> 3 = 90.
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

// One 1x block: sample cursor x, top-left output byte o; the rows D apart, h the offset of the
// block's right column.
struct EBlock
{
    Tabelle T;
    const Pixel* x;
    std::uint8_t* o;
    std::ptrdiff_t D, W3, h;
    std::uint8_t* v() const { return o + W3; }
    // The third-colour sample of the block. Its direct neighbours are green and its diagonal ones
    // first colour, which is why both lower-right estimates start here.
    const Pixel* u() const { return x + D + h; }
    // The four samples taken over without interpolation: first colour top left, green top right
    // and bottom left, third colour bottom right. Bytes 0 to 2 are the left pixel, 3 to 5 the
    // right one.
    void Direkt() const
    {
        o[0] = T(x[0]);
        o[4] = T(x[h]);
        v()[1] = T(x[D]);
        v()[5] = T(u()[0]);
    }
    void GruenUntenRechts() const { v()[4] = T(Kante(u(), D)); }
    void GruenObenLinks() const { o[1] = T(Kante(x, D)); }
    // h is odd, so h - 1 and h + 1 are even offsets and hit first-colour samples; an even h would
    // average greens here.
    void Farbe1ObenRechts() const { o[3] = T((x[h - 1] + x[h + 1]) >> 1); }
    void Farbe1UntenLinks() const { v()[0] = T((x[0] + x[2 * D]) >> 1); }
    void Farbe1UntenRechts() const { v()[3] = T(Diagonal(u(), D)); }
    // Reads the row above the block, as Farbe3ObenLinks and GruenObenLinks do, so the first work
    // row needs an input row before it.
    void Farbe3ObenRechts() const { o[5] = T((x[h - D] + x[h + D]) >> 1); }
    void Farbe3UntenLinks() const { v()[2] = T((x[D - 1] + x[D + 1]) >> 1); }
    void Farbe3ObenLinks() const { o[2] = T(Diagonal(x, D)); }
};

// One 2x block: rows R (o) and R + 2 (u) of the output, the direct green at h', N/2 samples a
// block.
struct FBlock
{
    Tabelle T;
    const Pixel* x;
    std::uint8_t* o;
    std::ptrdiff_t D, W3, hs, h2;
    std::uint8_t* u() const { return o + 2 * W3; }
    // Smoothing uses the diagonal neighbours because around a green sample those are green too,
    // while the direct ones are the other colours.
    void GruenDirekt(bool glatt) const
    {
        o[4] = T(glatt ? Glatt(x + hs, D) : x[hs]);
        u()[1] = T(glatt ? Glatt(x + D, D) : x[D]);
    }
    template <class Gruen>
    void GruenFarbe3Platz() const { u()[4] = T(Gruen::Wert(x + hs + D, D)); }
    template <class Gruen>
    void GruenFarbe1Platz() const { o[1] = T(Gruen::Wert(x, D)); }
    // x[h2] is the first sample of the next block, so the lower right value lies between four
    // first-colour samples. It is a mean of two means, each rounded down: 10 and 13 give 11, 20
    // and 21 give 20, and the result is 15, where one division of the sum by 4 would give 16.
    void Farbe1() const
    {
        const int a = (x[0] + x[2 * D]) >> 1;
        o[0] = T(x[0]);
        o[3] = T((x[hs - 1] + x[hs + 1]) >> 1);
        u()[0] = T(a);
        u()[3] = T((a + ((x[h2] + x[2 * D + h2]) >> 1)) >> 1);
    }
    // The third colour's block sits two rows down and one column right.
    void Farbe3() const
    {
        // v is the first row of the next row pair and byte 8 belongs to the pixel right of the
        // block. The caller therefore has to stop one row pair early and keep one more output
        // column free.
        std::uint8_t* v = o + 4 * W3;
        const int b = (x[hs + D] + x[hs + 3 * D]) >> 1;
        u()[5] = T(x[hs + D]);
        u()[8] = T((x[D + h2 - 1] + x[D + h2 + 1]) >> 1);
        v[5] = T(b);
        v[8] = T((b + ((x[hs + D + h2] + x[hs + 3 * D + h2]) >> 1)) >> 1);
    }
};

// One odd-row pixel from the pixels above and below; the row above repeated when the row below
// lies outside the image.
inline void Vertikal(std::uint8_t* z, std::ptrdiff_t W3, bool untenDa, std::size_t bytes)
{
    // Needs a row before z, so z must never be in the image's first row.
    const std::uint8_t* oben = z - W3;
    if (!untenDa) {
        std::memcpy(z, oben, bytes);
        return;
    }
    const std::uint8_t* unten = z + W3;
    for (std::size_t i = 0; i < bytes; ++i)
        z[i] = static_cast<std::uint8_t>((oben[i] + unten[i]) >> 1);
}

} // namespace

// Keeps the addresses of the arguments, not copies, so they must outlive the step methods that
// follow. The members are overwritten even when the result is false.
bool HFFarbinterpolationE000::Setze(const CBereich_Offset& b, const I2Matrix& ein, C3I1Matrix& aus,
                                    const std::uint16_t* tabelle8)
{
    bereich = &b;
    eingabe = &ein;
    ausgabe = &aus;
    tabelle = tabelle8;
    return ein.pixels && aus.pixels && tabelle8;
}

// Reads the output size through ausgabe, so Setze must have run before.
int HFFarbinterpolationE000::InitGeometrie()
{
    InitEingang();
    InitAusgabe1x(ausgabe->rows, ausgabe->columns);
    return 1;
}

int HFFarbinterpolationE000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    // strcpy does not check the length: each text must fit in 80 bytes with its terminator. The
    // first one takes 70.
    char zeilen[2][80] = {};
    std::strcpy(zeilen[0], "Basisklasse der HighFrame-Farbinterpolation [HFFarbinterpolationE000]");
    std::strcpy(zeilen[1], "Algorithmenbeschreibung nicht vorhanden beschrieben");
    return BeschreibungZusammensetzen(capacity, length, text, 2, 0, &zeilen[0][0]);
}

int HFFarbinterpolationE001::InitGeometrie()
{
    HFFarbinterpolationE000::InitGeometrie();
    // Forces an odd offset so that the right column starts on a green sample in the block's first
    // row: N = 10 gives 5, N = 12 gives 7.
    h = (n / 2) % 2 ? n / 2 : n / 2 + 1;
    return 1;
}

bool HFFarbinterpolationE000::Vorbereiten(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                          const std::uint16_t* tabelle8)
{
    if (!Setze(bereich, eingabe, ausgabe, tabelle8))
        return false;
    // Virtual call: the derived class also sets its own column offset here (h or hStrich), which
    // the block formulas need. It has to follow Setze, which supplies the output matrix.
    InitGeometrie();
    durchgang = 0;
    return true;
}

int HFFarbinterpolationE001::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    if (!Vorbereiten(bereich, eingabe, ausgabe, tabelle8))
        return 0;
    // Moves the geometry to the pass's margin, so it must run before geo is read below.
    NaechsteIteration();
    const Tabelle T{tabelle8, obereGrenze};
    const std::ptrdiff_t D = eingabe.columns, W3 = 3 * static_cast<std::ptrdiff_t>(ausgabe.columns);
    // Input and output rows advance together at 1x. The test on y + 1 leaves out a single last
    // row, since a block writes two.
    for (int y = 0; y + 1 < geo.ausgabeZeilenAnzahl; y += 2) {
        const Pixel* x = eingabe.pixels + (static_cast<std::ptrdiff_t>(geo.ersteZeile) + y) * D + geo.ersteSpalte;
        std::uint8_t* o =
            ausgabe.pixels + (static_cast<std::ptrdiff_t>(geo.ersteAusgabeZeile) + y) * W3 + 3 * geo.ersteAusgabeSpalte;
        // One block uses N input samples but yields two pixels, hence x += n against o += 6 bytes.
        for (int b = 0; b + 1 < geo.ausgabeSpaltenAnzahl; b += 2, x += n, o += 6) {
            const EBlock k{T, x, o, D, W3, h};
            k.Direkt();
            k.GruenObenLinks();
            k.GruenUntenRechts();
            k.Farbe1ObenRechts();
            k.Farbe1UntenLinks();
            k.Farbe1UntenRechts();
            k.Farbe3ObenRechts();
            k.Farbe3UntenLinks();
            k.Farbe3ObenLinks();
        }
    }
    return 0;
}

// The end pointer lies whole rows after the start pointer, so ZeilenpaarUebrig can compare the two
// directly. With 8 rows, wenigerZeilen = 0 gives four row pairs and 2 gives three.
void HFFarbinterpolationE000::Durchgang(int wenigerZeilen)
{
    NaechsteIteration();
    const std::ptrdiff_t D = eingabe->columns;
    eingabeZeile = eingabe->pixels + static_cast<std::ptrdiff_t>(geo.ersteZeile) * D + geo.ersteSpalte;
    eingabeEnde = eingabeZeile + static_cast<std::ptrdiff_t>(geo.zeilen - wenigerZeilen) * D;
    ausgabeZeile = ausgabe->pixels +
                   3 * (static_cast<std::ptrdiff_t>(ausgabe->columns) * geo.ersteAusgabeZeile + geo.ersteAusgabeSpalte);
}

// Must be repeated after each Paarschritt, which moves the row starts but leaves cursor and block
// where the last row ended.
void HFFarbinterpolationE000::Zeilenpaar(int proben)
{
    cursor = eingabeZeile;
    zeilenEnde = eingabeZeile + proben;
    block = ausgabeZeile;
}

void HFFarbinterpolationE000::Schritt(int proben)
{
    cursor += proben;
    block += 6;
}

// Two input rows are one row pair; it fills two output rows at 1x and four at 2x, so the caller
// passes that number.
void HFFarbinterpolationE000::Paarschritt(int ausgabeZeilen)
{
    eingabeZeile += 2 * static_cast<std::ptrdiff_t>(eingabe->columns);
    ausgabeZeile += 3 * static_cast<std::ptrdiff_t>(ausgabeZeilen) * ausgabe->columns;
}

// Each step method builds a fresh EBlock from the current cursors and calls the member of the same
// name. The run in Start calls EBlock itself, so overriding a step does not change the run.
#define KESTRIX_E001_WERT(NAME)                                                                                        \
    int HFFarbinterpolationE001::NAME()                                                                                \
    {                                                                                                                  \
        EBlock{Tabelle{tabelle, obereGrenze}, cursor, block, eingabe->columns, 3 * ausgabe->columns, h}.NAME();         \
        return 1;                                                                                                      \
    }
KESTRIX_E001_WERT(GruenUntenRechts)
KESTRIX_E001_WERT(GruenObenLinks)
KESTRIX_E001_WERT(Farbe1ObenRechts)
KESTRIX_E001_WERT(Farbe1UntenLinks)
KESTRIX_E001_WERT(Farbe1UntenRechts)
KESTRIX_E001_WERT(Farbe3ObenRechts)
KESTRIX_E001_WERT(Farbe3UntenLinks)
KESTRIX_E001_WERT(Farbe3ObenLinks)
#undef KESTRIX_E001_WERT

int HFFarbinterpolationE001::DirekteWerte()
{
    EBlock{Tabelle{tabelle, obereGrenze}, cursor, block, eingabe->columns, 3 * ausgabe->columns, h}.Direkt();
    return 1;
}

int HFFarbinterpolationE001::NaechsterDurchgang()
{
    Durchgang(0);
    return 1;
}

int HFFarbinterpolationE001::ZeilenpaarAnfang()
{
    Zeilenpaar(geo.spalten);
    return 1;
}

int HFFarbinterpolationE001::NaechsterBlock()
{
    Schritt(n);
    return 1;
}

int HFFarbinterpolationE001::NaechstesZeilenpaar()
{
    Paarschritt(2);
    return 1;
}

int HFFarbinterpolationF001::InitGeometrie()
{
    InitEingang();
    const int q = n / 4;
    InitAusgabe2x(q, ausgabe->rows, ausgabe->columns);
    // Odd for the same reason as h, but rounded down: N = 12 gives q = 3 and 3, N = 16 gives q = 4
    // and 3.
    hStrich = q % 2 ? q : q - 1;
    return 1;
}

namespace {

// Colour range: blocks starting before the last two samples whose shifted third-colour block
// stays inside the image.
int FarbBloecke(const HFGeometrie& g, int bloecke, int h2, int W)
{
    int k = 0;
    while (k < bloecke && k * h2 < g.spalten - 2 && g.ersteAusgabeSpalte + 2 * k + 2 < W)
        ++k;
    return k;
}

}  // namespace

// Gruen picks the estimator at the colour sites, GlattDirekt smooths the direct greens, and
// Verschmolzen does green and colours in one loop. The result is 1 even when there is nothing to
// write into.
template <class Gruen, bool GlattDirekt, bool Verschmolzen>
int HFFarbinterpolationF001::Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    if (!Vorbereiten(bereich, eingabe, ausgabe, tabelle8))
        return 1;
    const Tabelle T{tabelle8, obereGrenze};
    const std::ptrdiff_t D = eingabe.columns, W3 = 3 * static_cast<std::ptrdiff_t>(ausgabe.columns);
    const std::ptrdiff_t hs = hStrich, h2 = n / 2;
    const int paare = geo.ausgabeZeilenAnzahl / 4, bloecke = geo.ausgabeSpaltenAnzahl / 2;
    const int farbBloecke = FarbBloecke(geo, bloecke, n / 2, ausgabe.columns);
    // The colour step reads input row 3 of its pair and writes output row 4, both of which belong
    // to the next pair, so the last pair is left out.
    const int farbPaare = paare > 1 ? paare - 1 : 0;
    // Starts each pair afresh from the image origin, because the block loops move k.x and k.o:
    // pair 3 begins 6 input rows and 12 output rows down.
    const auto anfang = [&](int y) {
        const Pixel* x = eingabe.pixels + (static_cast<std::ptrdiff_t>(geo.ersteZeile) + 2 * y) * D + geo.ersteSpalte;
        std::uint8_t* o = ausgabe.pixels + (static_cast<std::ptrdiff_t>(geo.ersteAusgabeZeile) + 4 * y) * W3 +
                          3 * geo.ersteAusgabeSpalte;
        return FBlock{T, x, o, D, W3, hs, h2};
    };
    const auto gruen = [](const FBlock& k) {
        k.GruenDirekt(GlattDirekt);
        k.template GruenFarbe3Platz<Gruen>();
        k.template GruenFarbe1Platz<Gruen>();
    };
    if (!Verschmolzen) {
        NaechsteIteration();
        for (int y = 0; y < paare; ++y) {
            FBlock k = anfang(y);
            for (int b = 0; b < bloecke; ++b, k.x += h2, k.o += 6)
                gruen(k);
        }
        NaechsteIteration();  // margins are 0: every pass covers the same area
        NaechsteIteration();
    }
    for (int y = 0; y < farbPaare; ++y) {
        FBlock k = anfang(y);
        for (int b = 0; b < farbBloecke; ++b, k.x += h2, k.o += 6) {
            // Merged, green covers just the colour range, one row pair less than the separate
            // pass. The order of the calls does not matter, as they write different bytes and read
            // input only.
            if (Verschmolzen)
                gruen(k);
            k.Farbe1();
            k.Farbe3();
        }
    }
    // Odd rows from the even rows around them.
    const std::size_t breite = 3 * static_cast<std::size_t>(std::max(geo.ausgabeSpaltenAnzahl, 0));
    // Both neighbouring even rows must be finished by now. The last row may have none below it in
    // the image, and Vertikal then repeats the row above.
    for (int r = geo.ersteAusgabeZeile + 1; r < geo.ersteAusgabeZeile + geo.ausgabeZeilenAnzahl; r += 2)
        Vertikal(ausgabe.pixels + static_cast<std::ptrdiff_t>(r) * W3 + 3 * geo.ersteAusgabeSpalte, W3,
                 r + 1 < ausgabe.rows, breite);
    return 1;
}

// The step form of the green pass. This, FarbDurchgang and VertikalDurchgang each advance the pass
// once, matching the three NaechsteIteration calls in the unmerged run.
int HFFarbinterpolationF001::GruenDurchgang()
{
    Durchgang(0);
    return 1;
}

int HFFarbinterpolationF001::GruenZeilenpaarAnfang()
{
    Zeilenpaar(geo.spalten);
    return 1;
}

int HFFarbinterpolationF001::GruenNaechsterBlock()
{
    Schritt(n / 2);
    return 1;
}

int HFFarbinterpolationF001::GruenNaechstesZeilenpaar()
{
    Paarschritt(4);
    return 1;
}

// All row pairs but the last.
int HFFarbinterpolationF001::FarbDurchgang()
{
    Durchgang(2);
    return 1;
}

int HFFarbinterpolationF001::FarbZeilenpaarAnfang()
{
    // The row end is a multiple of the cursor step n / 2, so BlockUebrig holds for exactly the
    // number of blocks FarbBloecke allows.
    Zeilenpaar(FarbBloecke(geo, geo.ausgabeSpaltenAnzahl / 2, n / 2, ausgabe->columns) * (n / 2));
    return 1;
}

// Goes through the virtual green step, so overriding that one changes the colour pass as well.
int HFFarbinterpolationF001::FarbNaechsterBlock() { return GruenNaechsterBlock(); }
int HFFarbinterpolationF001::FarbNaechstesZeilenpaar() { return GruenNaechstesZeilenpaar(); }

int HFFarbinterpolationF001::VertikalDurchgang()
{
    NaechsteIteration();
    const std::ptrdiff_t W3 = 3 * static_cast<std::ptrdiff_t>(ausgabe->columns);
    std::uint8_t* erste = ausgabe->pixels + geo.ersteAusgabeZeile * W3 + 3 * geo.ersteAusgabeSpalte;
    // Starts on the second work row and then moves two rows at a time: with 8 rows it visits 1, 3,
    // 5 and 7.
    vertikalZeile = erste + W3;
    vertikalEnde = erste + geo.ausgabeZeilenAnzahl * W3;
    return 1;
}

int HFFarbinterpolationF001::VertikalZeilenAnfang()
{
    punkt = vertikalZeile;
    punktEnde = vertikalZeile + 3 * std::max(geo.ausgabeSpaltenAnzahl, 0);
    return 1;
}

int HFFarbinterpolationF001::VertikalNaechsterPunkt()
{
    punkt += 3;
    return 1;
}

int HFFarbinterpolationF001::VertikalNaechsteZeile()
{
    vertikalZeile += 6 * static_cast<std::ptrdiff_t>(ausgabe->columns);
    return 1;
}

int HFFarbinterpolationF001::VertikalMittel()
{
    const std::ptrdiff_t W3 = 3 * static_cast<std::ptrdiff_t>(ausgabe->columns);
    // The division drops the column part: with 300 bytes a row, a byte offset of 1530 is row 5,
    // and row 6 decides whether there is a row below.
    const std::ptrdiff_t zeile = (punkt - ausgabe->pixels) / W3;
    Vertikal(punkt, W3, zeile + 1 < ausgabe->rows, 3);
    return 1;
}

// Takes the class as well, so F002 can replace the two green estimates with the mean of four and
// inherit the other steps.
#define KESTRIX_F_BLOCK(KLASSE, NAME, AUFRUF)                                                                          \
    int KLASSE::NAME()                                                                                                 \
    {                                                                                                                  \
        const FBlock k{Tabelle{tabelle, obereGrenze}, cursor, block, eingabe->columns, 3 * ausgabe->columns, hStrich,  \
                       n / 2};                                                                                         \
        k.AUFRUF;                                                                                                      \
        return 1;                                                                                                      \
    }
KESTRIX_F_BLOCK(HFFarbinterpolationF001, GruenDirekt, GruenDirekt(false))
KESTRIX_F_BLOCK(HFFarbinterpolationF001, GruenFarbe3Platz, GruenFarbe3Platz<GruenKanteF>())
KESTRIX_F_BLOCK(HFFarbinterpolationF001, GruenFarbe1Platz, GruenFarbe1Platz<GruenKanteF>())
KESTRIX_F_BLOCK(HFFarbinterpolationF001, Farbe1Block, Farbe1())
KESTRIX_F_BLOCK(HFFarbinterpolationF001, Farbe3Block, Farbe3())
KESTRIX_F_BLOCK(HFFarbinterpolationF002, GruenFarbe3Platz, GruenFarbe3Platz<GruenVierF>())
KESTRIX_F_BLOCK(HFFarbinterpolationF002, GruenFarbe1Platz, GruenFarbe1Platz<GruenVierF>())
#undef KESTRIX_F_BLOCK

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
    // Merged run: the green estimator is that of F002, but the outermost blocks of the green pass
    // are not visited.
    return Laufe<GruenVierF, false, true>(bereich, eingabe, ausgabe, tabelle8);
}

int HFFarbinterpolationF005::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                                   const std::uint16_t* tabelle8)
{
    return Laufe<GruenVierF, true, true>(bereich, eingabe, ausgabe, tabelle8);
}
