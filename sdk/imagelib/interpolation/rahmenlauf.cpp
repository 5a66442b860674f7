/*
 * Computes an image in two stages: a core run over the region, then work on the strip around it,
 * which is calculated piece by piece, mirrored, zeroed or left alone depending on the frame's
 * width and mode. RahmenFuehreAus makes that choice, collects the result and writes the log
 * entries. RahmenStueckFuehreAus computes one side in buffers of its own and copies the useful
 * part back. For demosaicing frames the two share f.letztesStueck: the piece run stores its window
 * size there and the next log entry reads it. Both build the same border geometry from
 * f.schussmodus.
 */
#include "interpolation/rahmenlauf.h"

#include "core/arbeitsspeicher.h"
#include "defects/randbereiche000.h"
#include "defects/randbereiche001.h"
#include "defects/randbereiche002.h"
#include "defects/randbereiche003.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Klasse = RahmenArt::Klasse;
using Modus = RahmenArt::Modus;

// Piece selectors and their mode bits.
constexpr int kLinks = 0, kRechts = 1, kUnten = 2, kOben = 3;
// Sum of the side bits used in kStuecke: left 2, right 4, top 8, bottom 16. The bits don't follow
// the selector values, where bottom (2) comes before top (3).
constexpr int kAlleBits = 2 | 4 | 8 | 16;
constexpr int kKeinSpeicher = 2;
constexpr int kKopierFehler = 8;

// Output size relative to the input window: a and b divide rows and columns, fy and fx multiply
// them.
struct Schritte {
    int a, b, fy, fx;
};

Schritte SchritteVon(const QuirmInterpolationsInterface1& f, Klasse k)
{
    if (k == Klasse::R000)
        return {1, 1, 1, 1};
    const int* s = f.schussmodus;
    // Both values are used as divisors later, so a stored 0 becomes 1 here. s[3] and s[4] only
    // multiply and pass through as they are.
    const int a = std::max(s[1], 1), b = std::max(s[2], 1);
    if (k == Klasse::R001)
        return {a, b, 1, 1};
    return {a, b, s[3], s[4]};
}

// The geometry class must match art.klasse, because SetzeBreite casts on the strength of it. The
// caller owns the result; null comes back only for a value outside the four enumerators.
std::unique_ptr<RandBereiche000> Raender(const QuirmInterpolationsInterface1& f, Klasse k, const I2Matrix& ein,
                                         const CBereich_Offset& b)
{
    const int* s = f.schussmodus;
    switch (k) {
    case Klasse::R000: return std::make_unique<RandBereiche000>(ein.rows, ein.columns, b);
    case Klasse::R001: return std::make_unique<RandBereiche001>(ein.rows, ein.columns, b, s[1], s[2]);
    case Klasse::R002: return std::make_unique<RandBereiche002>(ein.rows, ein.columns, b, s[1], s[2], s[3], s[4]);
    case Klasse::R003: return std::make_unique<RandBereiche003>(ein.rows, ein.columns, b, s[1], s[2], s[3], s[4]);
    }
    return nullptr;
}

// The border width the frame asks for; below 1 means "core only" where the frame allows it.
int GefragteBreite(QuirmInterpolationsInterface1& f, const RahmenArt& art, int version)
{
    switch (art.breite) {
    case RahmenArt::Breite::Version: return f.HoleRandbreite(version);
    case RahmenArt::Breite::B001: return f.hfB001.HoleRandbreite();
    case RahmenArt::Breite::D: return 2;
    }
    return 2;
}

// Breite::D goes only with Klasse::R003, since the cast is unchecked. Elsewhere widths below 2 are
// raised: 0 becomes 2, 6 stays 6.
void SetzeBreite(RandBereiche000& rb, const RahmenArt& art, int breite)
{
    if (art.breite == RahmenArt::Breite::D)
        static_cast<RandBereiche003&>(rb).SetzeRandbreiten(2, 4);
    else
        rb.SetzeRandbreite(std::max(breite, 2));
}

// Both bounds belong to the region, hence the +1: rows 30 to 269 are 240 rows.
int Zeilen(const CBereich& b) { return b.lastRow - b.firstRow + 1; }
int Spalten(const CBereich& b) { return b.lastColumn - b.firstColumn + 1; }

// Holds references to the facade, table row and region, so it must not outlive the call that made
// it.
struct Eintraege {
    QuirmInterpolationsInterface1& f;
    const RahmenArt& art;
    int version;
    const CBereich& bereich;

    void Text(int nummer, const char* text, int zeilen, int spalten)
    {
        if (!art.demosaik) {
            f.protokoll.schritte->AddEntry(nummer, text);
            return;
        }
        // Preset to 0 because HoleFortschrittsStand leaves the values alone for versions whose
        // object keeps no progress.
        int offen = 0, zweiter = 0, fertig = 0;
        f.HoleFortschrittsStand(version, &offen, &zweiter, &fertig);
        char format[64];
        // Builds a format, not the final text: the doubled percent signs survive as "Kernbereich :
        // %d %d %d %d", and Eintrag fills in the four numbers. zweiter is fetched but not logged.
        std::snprintf(format, sizeof format, "%s : %%d %%d %%d %%d", text);
        f.protokoll.Eintrag(nummer, format, zeilen, spalten, offen, fertig);
    }
    void Kern()
    {
        Text(1, "Kernbereich", Zeilen(bereich), Spalten(bereich));
        if (art.demosaik)
            Tabelle();
    }
    void Tabelle() { f.protokoll.algorithmen->Append(f.HoleAlgorithmenZeitTabelle(version)); }
    void Stueck(int nummer, const char* text) { Text(nummer, text, f.letztesStueck[0], f.letztesStueck[1]); }
};

} // namespace

// Returns 0 or the first failure that counts for this frame. Demosaicing frames stop at once on a
// failure; the others carry on with the remaining sides.
int RahmenFuehreAus(QuirmInterpolationsInterface1& f, const RahmenArt& art, int version, CBereich_Offset* bereich,
                    I2Matrix* ein, RahmenAusgabe& aus, const RahmenLauf& kern, const RahmenStueck& stueck)
{
    const std::unique_ptr<RandBereiche000> rb = Raender(f, art.klasse, *ein, *bereich);
    // The core gets a copy of the adjusted region, so the log and the pieces still work with the
    // caller's own bereich.
    CBereich_Offset kernBereich = rb->region;
    const int kernErgebnis = kern(version, &kernBereich, ein, aus);
    if (art.demosaik && kernErgebnis != 0)
        return kernErgebnis;
    int ergebnis = art.kernErgebnis ? kernErgebnis : 0;
    Eintraege eintrag{f, art, version, *bereich};

    const int breite = GefragteBreite(f, art, version);
    // Width below 1 ends the run after the core. Einkanal and the other width sources go on
    // instead, with the width raised to at least 2.
    if (breite < 1 && art.breite == RahmenArt::Breite::Version && art.modus != Modus::Einkanal) {
        eintrag.Kern();
        // Kern() has already appended the table for demosaicing frames, so only the others do it
        // here.
        if (!art.demosaik)
            eintrag.Tabelle();
        return ergebnis;
    }
    SetzeBreite(*rb, art, breite);

    // Meaning of modus from here on: 0 zeroes the border, 1 calculates all four sides, other
    // values are a mask of sides to calculate, with the rest mirrored. 64 is special for
    // Hochbild64 only.
    int modus = 1;
    bool spiegeln = true;
    switch (art.modus) {
    case Modus::Bayer: modus = f.bayerRandmodus; break;
    case Modus::Hochbild:
    case Modus::Hochbild64: modus = f.randmodus; break;
    case Modus::Einkanal: spiegeln = false; break;
    case Modus::B001:
        // Unlike modus 0 below, this leaves the border pixels as the core run left them.
        if (f.randmodus == 0) {
            eintrag.Kern();
            return ergebnis;
        }
        spiegeln = false;
        break;
    }
    if (modus == 0) {
        CBereich innen;
        // The inner area depends on the width set by SetzeBreite, so this can't move above that
        // call.
        rb->Kernbereich(innen);
        if (aus.anzahl == 3)
            innen.RandLoeschenI2x3(*aus.ebenen[0], *aus.ebenen[1], *aus.ebenen[2]);
        else if (aus.rgb != nullptr)
            innen.RandLoeschenC3I1(*aus.rgb);
        eintrag.Kern();
        return ergebnis;
    }
    eintrag.Kern();
    // In a Hochbild frame 64 has no such exit: 64 & 30 is 0, so no piece runs and all four sides
    // are mirrored.
    if (modus == 64 && art.modus == Modus::Hochbild64)
        return ergebnis;

    static const struct {
        int seite, bit, nummer;
        const char* text;
    } kStuecke[] = {{kLinks, 2, 2, "Linker Rand"}, {kRechts, 4, 3, "Rechter Rand"},
                    {kOben, 8, 4, "Oberer Rand"}, {kUnten, 16, 5, "Unterer Rand"}};
    int gelaufen = 0;
    for (const auto& s : kStuecke) {
        // With modus 6 the left and right pieces run, while top and bottom are skipped and left to
        // the mirroring below.
        if (modus != 1 && spiegeln && (modus & s.bit) == 0)
            continue;
        const int r = stueck(s.seite, version, bereich, ein, aus);
        ++gelaufen;
        if (r != 0 && art.demosaik)
            return r;
        // Keeps the first nonzero result; later pieces still run but can't overwrite it.
        if (ergebnis == 0)
            ergebnis = r;
        // Demosaicing entries count the pieces that ran, others have fixed numbers. With modus 24
        // the top piece is entry 2 in the first case and 4 in the second.
        eintrag.Stueck(art.demosaik ? 1 + gelaufen : s.nummer, s.text);
    }
    // Runs after the pieces. For modus 6 the mask is ~6 & 30 = 24, which is top and bottom.
    if (spiegeln && modus != 1 && (modus & kAlleBits) != kAlleBits) {
        CBereich innen;
        rb->Kernbereich(innen);
        const int maske = ~modus & kAlleBits;
        for (int i = 0; i < aus.anzahl; ++i)
            innen.RandSpiegelungI2(*aus.ebenen[i], maske);
        if (aus.rgb != nullptr)
            innen.RandSpiegelungC3I1(*aus.rgb, maske);
        eintrag.Stueck(2 + gelaufen, "Randspiegelung");
    }
    return ergebnis;
}

// Computes one side and writes it to aus. Returns 2 when memory runs out, 8 when a copy step
// reports an error, and for demosaicing frames also the run's own error, in which case nothing is
// copied back.
int RahmenStueckFuehreAus(QuirmInterpolationsInterface1& f, const RahmenArt& art, int seite, int version,
                          CBereich_Offset* bereich, I2Matrix* ein, RahmenAusgabe& aus, const RahmenLauf& lauf)
{
    const std::unique_ptr<RandBereiche000> rb = Raender(f, art.klasse, *ein, *bereich);
    SetzeBreite(*rb, art, GefragteBreite(f, art, version));
    // fenster is the input window the run needs; ziel is the part of its result that goes back to
    // the output.
    CBereich_Offset fenster;
    CBereich ziel;
    switch (seite) {
    case kLinks: rb->RandbereichLinks(fenster, ziel); break;
    case kRechts: rb->RandbereichRechts(fenster, ziel); break;
    case kUnten: rb->RandbereichUnten(fenster, ziel); break;
    default: rb->RandbereichOben(fenster, ziel); break;
    }
    const int zeilen = Zeilen(fenster), spalten = Spalten(fenster);
    const Schritte s = SchritteVon(f, art.klasse);
    int ausZeilen = zeilen, ausSpalten = spalten;
    switch (art.klasse) {
    case Klasse::R000: break;
    case Klasse::R001: ausSpalten = spalten / s.b; break;
    case Klasse::R002: ausZeilen = zeilen * s.fy; ausSpalten = spalten / s.b; break;
    // Multiplying first loses less to integer division: 10 rows with fy 3 and a 4 give 7, while
    // dividing first would give 6.
    case Klasse::R003: ausZeilen = zeilen * s.fy / s.a; ausSpalten = spalten * s.fx / s.b; break;
    }

    // Owning guards: freed on every path, also when the run throws.
    ArbeitsEbenen kopie;
    ArbeitsEbenen ebenen;
    std::unique_ptr<std::uint8_t, decltype(&std::free)> rgbPuffer(nullptr, &std::free);
    C3I1Matrix rgb;
    RahmenAusgabe stueck;
    if (!kopie.Anlegen(1, zeilen, spalten))
        return kKeinSpeicher;
    if (aus.anzahl > 0) {
        if (!ebenen.Anlegen(aus.anzahl, ausZeilen, ausSpalten))
            return kKeinSpeicher;
        for (int i = 0; i < aus.anzahl; ++i)
            stueck.ebenen[i] = &ebenen[i];
        stueck.anzahl = aus.anzahl;
    } else {
        // Negative sizes are cut to 0 before the cast, which would otherwise turn them into huge
        // numbers. An empty window still asks for one byte, so null can only mean that the request
        // failed.
        const std::size_t bytes = static_cast<std::size_t>(std::max(ausZeilen, 0)) *
                                  static_cast<std::size_t>(std::max(ausSpalten, 0)) * 3;
        rgbPuffer.reset(static_cast<std::uint8_t*>(ArbeitsspeicherHolen(bytes > 0 ? bytes : 1)));
        if (!rgbPuffer)
            return kKeinSpeicher;
        rgb.SetzeDaten(ausZeilen, ausSpalten, rgbPuffer.get(), 0);
        stueck.rgb = &rgb;
    }

    auto fehler = [&] {
        if (!art.demosaik)
            f.protokoll.schritte->AddEntry(2, "Randcopy - Fehler");
        return kKopierFehler;
    };
    if (rb->RandCopy(fenster, *ein, kopie[0]) != 0)
        return fehler();
    CBereich_Offset lokal;
    // The copy starts at row 0 and column 0, so the region covers all of it, while the window's
    // offset is carried over to keep the colour phase.
    lokal.SetMitOffset(0, 0, spalten - 1, zeilen - 1, fenster.offset);
    lokal.flag = false;
    const int r = lauf(version, &lokal, &kopie[0], stueck);
    if (art.demosaik && r != 0)
        return r;
    bool begrenzt = false;
    // With |= the copy call runs for each plane even after one has reported an error; the error is
    // returned once at the end.
    for (int i = 0; i < aus.anzahl; ++i)
        begrenzt |= rb->KernbereichCopy(ziel, *stueck.ebenen[i], *aus.ebenen[i]) != 0;
    if (aus.rgb != nullptr)
        begrenzt |= rb->KernbereichCopyRGB(ziel, rgb, *aus.rgb) != 0;
    if (art.demosaik) {
        // Read by Eintraege::Stueck right after this piece returns; the plain entries of other
        // frames don't use the sizes.
        f.letztesStueck[0] = zeilen;
        f.letztesStueck[1] = spalten;
    }
    return begrenzt ? fehler() : 0;
}
