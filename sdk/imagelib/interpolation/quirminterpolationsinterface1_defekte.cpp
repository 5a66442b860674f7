// Defect search and correction operations of the interpolation facade: which object each
// version selects, the settings handed over, the border windows and the step-log entries.
// Every operation returns the first failing step's code and never lets an int escape.
#include "interpolation/quirminterpolationsinterface1.h"

#include "defects/blemish4shotblinkersuche000.h"
#include "defects/blemishclustersuche2.h"
#include "defects/blemishclustersuche3.h"
#include "defects/blemishclustersuche4.h"
#include "defects/blemishclustersuche5.h"
#include "defects/blemishoffsetkorrektur000.h"
#include "defects/blemishspaltensuche1.h"
#include "defects/blinkerkorrektur.h"
#include "defects/randbereiche000.h"
#include "interpolation/laufergebnis.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A work image made for one call: its pixels (from Create) are freed on every way out.
struct Arbeitsbild {
    // std::free accepts null, so an image whose pixel pointer is null needs no special case in the
    // destructor.
    I2Matrix bild;
    ~Arbeitsbild() { std::free(bild.pixels); }
};

// Bounds are inclusive and Set takes column before row. An image of 800 rows and 1000 columns
// gives (0, 0, 999, 799).
CBereich GanzesBild(const I2Matrix& bild)
{
    CBereich b;
    b.Set(0, 0, bild.columns - 1, bild.rows - 1);
    return b;
}

// The +1 follows from the inclusive bounds: rows 0 to 799 count as 800. A reversed region gives
// zero or less, which callers that allocate by this size must refuse.
int Zeilen(const CBereich& b)
{
    return b.lastRow - b.firstRow + 1;
}

int Spalten(const CBereich& b)
{
    return b.lastColumn - b.firstColumn + 1;
}

// The mask words behind an 8-bit matrix: each row starts on a new 32-bit word.
BitMaske Maske(I1Matrix& m)
{
    // The result is a view onto the matrix's own memory, not a copy. Marks written through it land
    // in m, and m must outlive it. Four 8-bit columns share one word, so 1024 columns give 256
    // words per row.
    BitMaske b;
    b.rows = m.rows;
    b.wordsPerRow = m.columns / 4;
    b.words = reinterpret_cast<std::uint32_t*>(m.pixels);
    return b;
}

} // namespace

// Runs the cluster search, the column search or both, as the two switches say, and leaves the
// joined result in liste. With both switched on, the image itself is changed, since the cluster
// defects are corrected in it before the columns are searched. A negative version is replaced by
// int 16 of block 18001.
int QuirmInterpolationsInterface1::BlemishSuchen(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    if (bild == nullptr || liste == nullptr)
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[16];
    const int R = bild->rows;
    const int C = bild->columns;
    liste->Clear();
    liste->Zeilenanzahl = R;
    liste->Spaltenanzahl = C;
    AblaufUeberwachung& m = protokoll.monitor;
    m.Reset();
    // The list is sized and the monitor reset before the steps are counted. The lower bound of 1
    // keeps the total from being zero, for instance when both searches are switched off.
    m.total = std::max(1, HoleBlemishSuchSchritte(version, bild, liste));
    protokoll.schritte->Clear();
    protokoll.algorithmen->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", R, C, 0, 0);
    // Tells BlemishSpaltenSuche that it runs as part of this sequence, so it neither clears the
    // log nor writes its own entries. The flag must be lowered again below, which works on
    // failures too because OhneWurf turns a thrown int into a result.
    protokoll.innen = true;
    int tag = 1;
    int ergebnis = 0;
    const bool mitCluster = clusterSuche;
    const bool mitSpalten = spaltenSuche;
    // Saved outside the guarded block so that it can be put back after an int was thrown in the
    // middle of the merge.
    AblaufUeberwachung* eigenerMonitor = liste->activeMonitor;
    ergebnis = OhneWurf([&] {
        CBlemishPixel2 temporaer(10000);
        int erster = 0;
        // A failure is kept while the later steps still run; a cancel ends the sequence.
        auto schritt = [&](int r) {
            // Only the monitor's own code counts as a cancel. If the cluster search returns 7 and
            // the monitor's code differs, 7 is kept and the column search still runs.
            Merke(erster, r);
            return r == m.id;
        };
        if (mitCluster) {
            const int r = BlemishClusterSuchen(version, bild, liste);
            protokoll.Eintrag(tag++, "BlemishClusterSuchen : %d %d %d %d", R, C, 0, 0);
            protokoll.algorithmen->Append(HoleAlgorithmenZeitTabelle(version));
            if (schritt(r))
                return erster;
        }
        if (mitSpalten) {
            // With a preceding cluster search the columns go into a separate list, so that search
            // cannot disturb the clusters already found; the merge below brings both together.
            // Alone, the column search writes straight into the caller's list.
            CBlemishPixel2* ziel = mitCluster ? &temporaer : liste;
            // Cluster defects are corrected first so that the column search works on an image
            // without them. Version 504 has no case of its own in KorrigiereKernbereich and takes
            // the default sequence there.
            if (mitCluster && schritt(FuehreBlemishKorrekturAus(504, bild, liste)))
                return erster;
            const int r = BlemishSpaltenSuche(273, bild, ziel);
            protokoll.Eintrag(tag++, "BlemishSpaltenSuchen : %d %d %d %d", R, C, m.pending, m.done);
            protokoll.algorithmen->Append(HoleAlgorithmenZeitTabelle(273));
            if (schritt(r))
                return erster;
            if (mitCluster) {
                // The merge reports to this operation's monitor through the list, so the list
                // borrows it for the duration of this one call.
                liste->activeMonitor = &m;
                const int v = AusEins(liste->VereinigeUeberMarkierung(&temporaer));
                liste->activeMonitor = eigenerMonitor;
                protokoll.Eintrag(tag++, "AddCBlemishPixel2 : %d %d %d %d", R, C, m.pending, m.done);
                if (schritt(v))
                    return erster;
            }
        }
        // Brings progress up to the full total, since the total is an estimate from the image
        // size. A cancelled run returns earlier and does not get here.
        m.Weiter(m.total);
        return erster;
    });
    // Repeats the restore for the case that the merge threw and skipped the one inside the block.
    liste->activeMonitor = eigenerMonitor;
    // tag was counted up inside the block, so the closing entry takes the next number. With both
    // searches on, the steps use 1, 2 and 3 and this entry gets 4.
    protokoll.Eintrag(tag, "BlemishSuchen : %d %d %d %d", R, C, m.total, m.done);
    protokoll.innen = false;
    return ergebnis;
}

// Picks the search object by version; a version without a case runs clusterSuche4. Some results
// pass through AusEins and others are returned as they are, so a new case has to follow the return
// convention of its object.
int QuirmInterpolationsInterface1::BlemishClusterSuchen(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    // The further count limits follow the first one.
    auto grenzenAngleichen = [](BlemishClusterSuche4& s) {
        s.teilerRichtung = s.teilerPunktZeile = s.teilerSpalte = s.teilerSortCluster = s.teilerMarkierung;
    };
    return OhneWurf([&] {
        switch (version) {
        case 3: return AusEins(punktSuche2.Start(bild, liste));
        case 5: return AusEins(punktSuche4.Start(bild, liste));
        case 7: return AusEins(clusterSuche1.Start(bild, liste));
        case 9:
            // Same idea as grenzenAngleichen: the cluster divisor is overwritten on each run, so a
            // value set separately beforehand has no effect.
            clusterSuche3->teilerCluster = clusterSuche3->teilerMarkierung;
            return clusterSuche3->Start(bild, liste);
        case 11:
            grenzenAngleichen(*clusterSuche5);
            return clusterSuche5->Start(bild, liste);
        default:
            grenzenAngleichen(*clusterSuche4);
            return clusterSuche4->Start(bild, liste);
        }
    });
}

// Estimates the progress total from the image size, without searching. It reads the same two
// switches as BlemishSuchen, so the total covers the phases that will run. Missing image or list
// gives 0.
int QuirmInterpolationsInterface1::HoleBlemishSuchSchritte(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    if (bild == nullptr || liste == nullptr)
        return 0;
    const int R = bild->rows;
    const int C = bild->columns;
    const bool mitCluster = clusterSuche;
    const bool mitSpalten = spaltenSuche;
    long long schritte = 0;
    if (mitCluster) {
        if (version == 9) {
            schritte += clusterSuche3->FortschrittsSchritte(R, C);
        } else {
            const BlemishClusterSuche4& s = version == 10 ? *clusterSuche4 : *clusterSuche5;
            // Multiplied in 64 bits because the pixel count can exceed an int: 50000 by 50000 is
            // 2.5 billion.
            const long long n = static_cast<long long>(R) * C;
            // A divisor of zero or less means the phase reports nothing, and it also avoids the
            // division. For 1000 by 2000 pixels and all divisors 1000, a phase counts 2000 steps,
            // and the weighted sum below is 2000 + 2 * 4000 + 2000 + 2000 = 14000.
            auto teil = [n](std::int32_t l) { return l > 0 ? n / l : 0; };
            schritte += teil(s.teilerMarkierung) + 2 * (teil(s.teilerRichtung) + teil(s.teilerSortCluster)) +
                        teil(s.teilerPunktZeile) + teil(s.teilerSpalte);
        }
    }
    if (mitSpalten)
        schritte += spaltenSuche2->FortschrittsSchritte(R, C);
    // The merge step exists only when both searches run, so its share is added under the same
    // condition as in BlemishSuchen.
    if (mitCluster && mitSpalten)
        schritte += liste->MaxDefektAnzahl(R, C);
    // Capped at the largest int, so a huge image yields a large total instead of a negative one.
    return static_cast<int>(std::min<long long>(schritte, 0x7fffffff));
}

// Versions other than 5 and 7 fall back to punktSuche2. Unlike BlemishSuchen, this writes no log
// entries and does not reset the monitor.
int QuirmInterpolationsInterface1::FuehreBlemishSucheAus(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    return OhneWurf([&] {
        if (version == 5)
            return AusEins(punktSuche4.Start(bild, liste));
        if (version == 7)
            return AusEins(clusterSuche1.Start(bild, liste));
        return AusEins(punktSuche2.Start(bild, liste));
    });
}

int QuirmInterpolationsInterface1::FuehreBlemishPunktSucheAus(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    return OhneWurf([&] {
        return AusEins(version == 5 ? punktSuche4.Start(bild, liste) : punktSuche2.Start(bild, liste));
    });
}

namespace {

// Shared body of the two variants, which differ in the search class alone. The object is made per
// call, so nothing carries over between runs. Doubles 2 and 3 are stored as hundredths: 35 becomes
// a factor of 0.35.
template <class Suche>
int ClusterSuche2(const double* doubles, int maximum, const I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2,
                  I2Matrix* aus3)
{
    return OhneWurf([&] {
        Suche s;
        s.w = 0.8;
        s.fA = doubles[2] * 0.01;
        s.fB = doubles[3] * 0.01;
        s.fuellwert = maximum;
        return AusEins(s.Start(ein, aus1, aus2, aus3));
    });
}

} // namespace

int QuirmInterpolationsInterface1::FuehreClusterSuche2aAus(int, const I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2,
                                                           I2Matrix* aus3)
{
    return ClusterSuche2<BlemishClusterSuche2a>(bloecke.Block(1)->doubles, Maximalwert(), ein, aus1, aus2, aus3);
}

int QuirmInterpolationsInterface1::FuehreClusterSuche2bAus(int, const I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2,
                                                           I2Matrix* aus3)
{
    return ClusterSuche2<BlemishClusterSuche2b>(bloecke.Block(1)->doubles, Maximalwert(), ein, aus1, aus2, aus3);
}

int QuirmInterpolationsInterface1::FuehreNLPSucheAus(int, std::int32_t anzahl, const I2Matrix* const* bilder,
                                                     const std::int32_t* level, CBlemishPixel2* liste)
{
    return OhneWurf([&] {
        // A 1 becomes 0, a 0 becomes 7, and other codes pass through unchanged, so a 5 stays 5.
        const int r = nlpSuche.Start(anzahl, bilder, level, liste);
        // The search refuses with 0; the library's refusal code is 7.
        return r == 1 ? 0 : (r == 0 ? 7 : r);
    });
}

// Works alone or as a step of BlemishSuchen. Alone, it starts a new log and closes it; as an inner
// step it leaves the log to the caller, whose earlier entries would otherwise be wiped. Version
// 272 picks spaltenSuche1, other values spaltenSuche2.
int QuirmInterpolationsInterface1::BlemishSpaltenSuche(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    if (bild == nullptr)
        return 8;
    const bool schreibt = !protokoll.innen;
    if (schreibt) {
        protokoll.schritte->Clear();
        protokoll.algorithmen->Clear();
        protokoll.Eintrag(0, "Start : %d %d %d %d", bild->rows, bild->columns, 0, 0);
    }
    const int r = OhneWurf([&] {
        return version == 272 ? spaltenSuche1->Start(bild, liste) : spaltenSuche2->Start(bild, liste);
    });
    if (schreibt) {
        protokoll.Eintrag(1, "BlemishSpaltenSuche : %d %d %d %d", bild->rows, bild->columns, 0, 0);
        protokoll.algorithmen->Append(HoleAlgorithmenZeitTabelle(version == 272 ? 272 : 273));
    }
    return r;
}

// Runs one search on the region and logs it. The maximum is set on the chosen object directly
// before its start, so a change since the last run takes effect without refreshing the other
// objects.
int QuirmInterpolationsInterface1::FuehreBlinkerSucheAus(int version, const CBereich* bereich, I2Matrix* bild,
                                                         CBlemishPixel2* liste)
{
    if (bereich == nullptr || bild == nullptr)
        return 8;
    const int R = Zeilen(*bereich);
    const int C = Spalten(*bereich);
    protokoll.schritte->Clear();
    protokoll.algorithmen->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", R, C, 0, 0);
    const int max = Maximalwert();
    const int r = OhneWurf([&] {
        switch (version) {
        case 252: blinkerSuche001.maximum = max; return blinkerSuche001.Start(bereich, bild, liste);
        case 253: blinkerSuche002.maximum = max; return blinkerSuche002.Start(bereich, bild, liste);
        case 254: blinkerSuche003.maximum = max; return blinkerSuche003.Start(bereich, bild, liste);
        case 256: blinkerSuche005.maximum = max; return blinkerSuche005.Start(bereich, bild, liste);
        case 257: blinkerSucheA001.maximum = max; return blinkerSucheA001.Start(bereich, bild, liste);
        case 258: blinkerSucheA002.maximum = max; return blinkerSucheA002.Start(bereich, bild, liste);
        default: blinkerSucheB001.maximum = max; return blinkerSucheB001.StartMitListe(bereich, bild, liste);
        }
    });
    protokoll.Eintrag(1, "BlinkerSuche : %d %d %d %d", R, C, 0, 0);
    // Mirrors the switch above so that the time table belongs to the object that ran. 255 has no
    // case, so it runs blinkerSucheB001 like 300 would, and both are logged as 259.
    const int v = (version >= 252 && version <= 258 && version != 255) ? version : 259;
    protokoll.algorithmen->Append(HoleAlgorithmenZeitTabelle(v));
    return r;
}

// The region covers the whole image. A negative version is resolved here, through int 6 of block
// 18001, because the region form would treat it as its default case.
int QuirmInterpolationsInterface1::FuehreBlinkerSucheAusBild(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    if (bild == nullptr)
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[6];
    const CBereich b = GanzesBild(*bild);
    return FuehreBlinkerSucheAus(version, &b, bild, liste);
}

int QuirmInterpolationsInterface1::FuehreBlinkerSucheB001Aus(int, const CBereich* bereich, I2Matrix* bild,
                                                             CBlemishPixel2* liste)
{
    // The counting search writes into a count image of the region's size.
    if (bereich == nullptr || bild == nullptr || liste == nullptr)
        return 8;
    const int R = Zeilen(*bereich);
    const int C = Spalten(*bereich);
    protokoll.schritte->Clear();
    protokoll.algorithmen->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", R, C, 0, 0);
    const int r = OhneWurf([&] {
        Arbeitsbild zaehlbild;
        // An empty region is refused with 7 before Create is called; a failed Create gives 2. The
        // size check has to come first because the fill length below converts R to unsigned.
        if (R <= 0 || C <= 0 || zaehlbild.bild.Create(R, C) != 0)
            return R <= 0 || C <= 0 ? 7 : 2;
        // The counts start from zero. R is widened to size_t before the multiplication, so the
        // length is not computed in int.
        std::fill(zaehlbild.bild.pixels, zaehlbild.bild.pixels + std::size_t{static_cast<unsigned>(R)} * C, 0);
        blinkerSucheB001.maximum = Maximalwert();
        return blinkerSucheB001.Start(bereich, bild, &zaehlbild.bild);
    });
    protokoll.Eintrag(1, "BlinkerSuche : %d %d %d %d", R, C, 0, 0);
    protokoll.algorithmen->Append(HoleAlgorithmenZeitTabelle(259));
    return r;
}

int QuirmInterpolationsInterface1::FuehreBlinkerSucheB001AusBild(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    if (bild == nullptr)
        return 8;
    const CBereich b = GanzesBild(*bild);
    return FuehreBlinkerSucheB001Aus(version, &b, bild, liste);
}

namespace {

// Frame of the two four-shot searches: region check, log, and a fresh search object set up from
// ints 18 to 20. The caller's function decides whether a count image or a list is filled. It is
// called after the region check, so it can rely on a region being there.
template <class Lauf>
int VierfachSuche(Laufprotokoll& protokoll, const int* ints, const CBereich* bereich, Lauf&& lauf)
{
    if (bereich == nullptr)
        return 8;
    const int R = Zeilen(*bereich);
    const int C = Spalten(*bereich);
    protokoll.schritte->Clear();
    protokoll.algorithmen->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", R, C, 0, 0);
    const int r = OhneWurf([&] {
        Blemish4ShotBlinkerSuche000 suche;
        suche.faktor = ints[18];
        suche.shift = ints[19];
        suche.inkrement = ints[20];
        const int e = lauf(suche);
        // Appended inside the block because the search object, and with it the table, ends there.
        // If the search throws, this entry is skipped, while the closing log entry below is still
        // written.
        protokoll.algorithmen->Append(&suche.ZeitTabelle());
        return e;
    });
    protokoll.Eintrag(1, "BlinkerSuche : %d %d %d %d", R, C, 0, 0);
    return r;
}

} // namespace

int QuirmInterpolationsInterface1::VierfachBlinkerSuche(int, const CBereich* bereich, const I2Matrix* rot,
                                                        const I2Matrix* gruen, const I2Matrix* blau,
                                                        I2Matrix* zaehlbild)
{
    return VierfachSuche(protokoll, bloecke.Block(251)->ints, bereich,
                         [&](Blemish4ShotBlinkerSuche000& s) { return s.Start(bereich, rot, gruen, blau, zaehlbild); });
}

int QuirmInterpolationsInterface1::VierfachBlinkerSuche2(int, const CBereich* bereich, const I2Matrix* rot,
                                                         const I2Matrix* gruen, const I2Matrix* blau,
                                                         CBlemishPixel2* liste)
{
    return VierfachSuche(protokoll, bloecke.Block(251)->ints, bereich,
                         [&](Blemish4ShotBlinkerSuche000& s) { return s.StartMitListe(bereich, rot, gruen, blau, liste); });
}

// The region is taken from the red image alone; the green and blue images are passed on without
// comparing their sizes here.
int QuirmInterpolationsInterface1::VierfachBlinkerSucheBild(int version, const I2Matrix* rot, const I2Matrix* gruen,
                                                            const I2Matrix* blau, I2Matrix* zaehlbild)
{
    if (rot == nullptr)
        return 8;
    const CBereich b = GanzesBild(*rot);
    return VierfachBlinkerSuche(version, &b, rot, gruen, blau, zaehlbild);
}

int QuirmInterpolationsInterface1::VierfachBlinkerSuche2Bild(int version, const I2Matrix* rot, const I2Matrix* gruen,
                                                             const I2Matrix* blau, CBlemishPixel2* liste)
{
    if (rot == nullptr)
        return 8;
    const CBereich b = GanzesBild(*rot);
    return VierfachBlinkerSuche2(version, &b, rot, gruen, blau, liste);
}

// Lists the pixels strictly above the threshold: with 1000, a value of 1000 is left out and 1001
// is taken. The offsets place a cut-out in the full image, so row 3 with zeilenOffset 100 is
// stored as 103. Earlier points are dropped first, while the column defects of the list are not
// touched.
int QuirmInterpolationsInterface1::SammleHellePixel(int schwelle, const I2Matrix* bild, CBlemishPixel2* liste,
                                                    int spaltenOffset, int zeilenOffset)
{
    if (bild == nullptr || liste == nullptr || bild->pixels == nullptr)
        return 8;
    return OhneWurf([&] {
        liste->points.Leere();
        const std::uint16_t* p = bild->pixels;
        // The pointer moves on by exactly the column count, so the rows must lie in memory without
        // padding.
        for (int y = 0; y < bild->rows; ++y, p += bild->columns)
            for (int x = 0; x < bild->columns; ++x)
                if (p[x] > schwelle)
                    liste->points.Add(zeilenOffset + y, spaltenOffset + x);
        // The list keeps its number of points in two places; this brings the outer one into line
        // after the direct work on points.
        liste->pointCount = liste->points.count;
        return 0;
    });
}

namespace {

// Takes the first four entries of the table, which must therefore hold at least that many.
BlinkerGrenzen Grenzen(const std::uint16_t* t)
{
    return BlinkerGrenzen{t[0], t[1], t[2], t[3]};
}

} // namespace

// Reads from one image and writes to another of equal size; a size mismatch is refused with 8
// before the log is touched.
int QuirmInterpolationsInterface1::BlinkerNachbarKorrigieren(int, const I2Matrix* ein, I2Matrix* aus)
{
    if (ein == nullptr || aus == nullptr || aus->rows != ein->rows || aus->columns != ein->columns)
        return 8;
    protokoll.schritte->Clear();
    protokoll.algorithmen->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", ein->rows, ein->columns, 0, 0);
    const ParameterBlock* b = bloecke.Block(251);
    const BlinkerGrenzen g = Grenzen(skalenTabelle.get());
    // Columns come before rows here, and both are narrowed to 16 bits, so neither may exceed
    // 65535. The settings go in with the higher index first: int 17 with double 2, then int 16
    // with double 1.
    const int r = BlinkerNachbarKorrektur(&g, static_cast<std::uint16_t>(ein->columns),
                                          static_cast<std::uint16_t>(ein->rows), ein->pixels, aus->pixels,
                                          static_cast<std::uint16_t>(b->ints[17]), static_cast<float>(b->doubles[2]),
                                          static_cast<std::uint16_t>(b->ints[16]), static_cast<float>(b->doubles[1]));
    protokoll.Eintrag(1, "BlinkerSucheUndKorrektur : %d %d %d %d", ein->rows, ein->columns, 0, 0);
    return r;
}

// Version 260 searches and corrects the image in a single call. Other versions alternate a search
// and a correction until few enough defects are left or the allowed passes are used up. A negative
// version is replaced by int 11 of block 18001.
int QuirmInterpolationsInterface1::BlinkerSucheUndKorrektur(int version, I2Matrix* bild)
{
    if (bild == nullptr)
        return 8;
    const int R = bild->rows;
    const int C = bild->columns;
    protokoll.schritte->Clear();
    protokoll.algorithmen->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", R, C, 0, 0);
    const ParameterBlock* vorgaben = bloecke.Block(18001);
    if (version < 0)
        version = vorgaben->ints[11];
    const ParameterBlock* b = bloecke.Block(251);
    int ergebnis = 0;
    if (version == 260) {
        const BlinkerGrenzen g = Grenzen(skalenTabelle.get());
        ergebnis = BlinkerSucheUndKorrekturBM(&g, static_cast<std::uint16_t>(C), static_cast<std::uint16_t>(R),
                                              bild->pixels, b->ints[15], static_cast<float>(b->doubles[0]));
    } else {
        // A non-negative entry in block 251 wins; a negative one means "use the general default"
        // from block 18001. These are the same defaults that FuehreBlinkerSucheAusBild and
        // FuehreBlemishKorrekturAus use.
        const int suche = b->ints[21] >= 0 ? b->ints[21] : vorgaben->ints[6];
        const int korrektur = b->ints[22] >= 0 ? b->ints[22] : vorgaben->ints[7];
        const int stopp = b->ints[23];
        const int durchlaeufe = b->ints[24];
        ergebnis = OhneWurf([&] {
            CBlemishPixel2 temporaer(10000);
            const CBereich ganz = GanzesBild(*bild);
            int lauf = 0;
            int erster = 0;
            do {
                // The list is emptied before each pass, so the count tested at the end belongs to
                // the latest search and not to the sum of the passes.
                temporaer.Clear();
                const int s = FuehreBlinkerSucheAus(suche, &ganz, bild, &temporaer);
                Merke(erster, s);
                // A cancel ends the loop at once, before the correction. Other failures are kept
                // in erster, and the loop carries on.
                if (s == protokoll.monitor.id)
                    return erster;
                const int k = FuehreBlemishKorrekturAus(korrektur, bild, &temporaer);
                Merke(erster, k);
                if (k == protokoll.monitor.id)
                    return erster;
                ++lauf;
            } while (temporaer.points.count > stopp && lauf < durchlaeufe);
            return erster;
        });
    }
    protokoll.Eintrag(1, "BlinkerSucheUndKorrektur : %d %d %d %d", R, C, 0, 0);
    return ergebnis;
}

namespace {

enum class Markierung { Vergleich, Saettigung, Korrektur };

// Common frame of the three mask operations; art selects the method, and the second image is
// required for the comparison alone. The label serves as the format of the log entry, so it must
// take exactly four ints.
int RauschBlinker(Laufprotokoll& protokoll, bool version283, int maximum, int schwelle, const char* label,
                  Markierung art, I2Matrix* bild, const I2Matrix* zweites, I1Matrix* maske)
{
    if (bild == nullptr || maske == nullptr || (art == Markierung::Vergleich && zweites == nullptr))
        return 8;
    protokoll.schritte->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", bild->rows, bild->columns, 0, 0);
    const int r = OhneWurf([&] {
        // Both variants are held through the base type and set up alike; unique_ptr releases the
        // object on a throw as well.
        std::unique_ptr<BlemishOffsetKorrektur000> o = version283 ? std::make_unique<BlemishOffsetKorrektur001>()
                                                                  : std::make_unique<BlemishOffsetKorrektur000>();
        o->korrektur.minimum = 1;
        o->korrektur.maximum = 0x3fff;
        // Mind the crossing of names: the image maximum goes into schwelle, and the parameter
        // called schwelle goes into toleranz.
        o->schwelle = maximum;
        o->toleranz = schwelle;
        BitMaske m = Maske(*maske);
        switch (art) {
        case Markierung::Vergleich: return o->MarkiereVergleich(*bild, *zweites, m);
        case Markierung::Saettigung: return o->MarkiereSaettigung(*bild, m);
        default: return o->KorrigiereMarkierte(*bild, m);
        }
    });
    protokoll.Eintrag(1, label, bild->rows, bild->columns, 0, 0);
    return r;
}

} // namespace

int QuirmInterpolationsInterface1::RauschBlinkerMarkieren(int version, I2Matrix* bild, const I2Matrix* zweitesBild,
                                                          I1Matrix* maske)
{
    // Here the tolerance comes from int 1 of block 1999, whereas the two simpler operations below
    // pass a fixed 50.
    return RauschBlinker(protokoll, version == 283, Maximalwert(), bloecke.Block(1999)->ints[1],
                         "RauschBlinkerMarkieren : %d %d %d %d", Markierung::Vergleich, bild, zweitesBild, maske);
}

int QuirmInterpolationsInterface1::RauschBlinkerMarkierenEinfach(int, I2Matrix* bild, I1Matrix* maske)
{
    return RauschBlinker(protokoll, false, Maximalwert(), 50, "RauschBlinkerMarkieren : %d %d %d %d",
                         Markierung::Saettigung, bild, nullptr, maske);
}

int QuirmInterpolationsInterface1::RauschBlinkerKorrigieren(int, I2Matrix* bild, I1Matrix* maske)
{
    return RauschBlinker(protokoll, false, Maximalwert(), 50, "RauschBlinkerKorrigieren : %d %d %d %d",
                         Markierung::Korrektur, bild, nullptr, maske);
}

// Checked entry to the correction: it starts a new step log, resolves a negative version through
// int 7 of block 18001, and leaves the work to KorrigiereMitRaendern.
int QuirmInterpolationsInterface1::FuehreBlemishKorrekturAus(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    if (bild == nullptr || liste == nullptr)
        return 8;
    protokoll.schritte->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", bild->rows, bild->columns, 0, 0);
    if (version < 0)
        version = bloecke.Block(18001)->ints[7];
    return OhneWurf([&] { return KorrigiereMitRaendern(version, bild, liste); });
}

// Corrects the core first and then the four borders, each working on the image the previous step
// left behind. A failed step does not stop the later ones; a cancel does, and its code is returned
// even if an earlier step had failed.
int QuirmInterpolationsInterface1::KorrigiereMitRaendern(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    static const char* const kLabel[5] = {"Kernbereich : %d %d %d %d", "Linker Rand : %d %d %d %d",
                                          "Rechter Rand : %d %d %d %d", "Oberer Rand : %d %d %d %d",
                                          "Unterer Rand : %d %d %d %d"};
    // Translates the step order into the side numbers of KorrigiereRand: left 0, right 1, top 3,
    // bottom 2. It must stay in step with kLabel; step 3 is logged as the upper border and
    // therefore needs side 3.
    static const int kSeite[4] = {0, 1, 3, 2};
    int erster = 0;
    for (int schritt = 0; schritt < 5; ++schritt) {
        const int r = schritt == 0 ? KorrigiereKernbereich(version, bild, liste)
                                   : KorrigiereRand(kSeite[schritt - 1], version, bild, liste);
        protokoll.Eintrag(schritt + 1, kLabel[schritt], bild->rows, bild->columns, 0, 0);
        Merke(erster, r);
        if (r == protokoll.monitor.id)
            return r;
    }
    return erster;
}

// Point correction by version, followed by the two cluster steps. It is used for the whole image
// and also for the border windows, so bild may be a work image. A thrown int ends here as a return
// code, which lets the remaining borders run after a failure.
int QuirmInterpolationsInterface1::KorrigiereKernbereich(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    const int max = Maximalwert();
    korrektur2.maximum = korrektur003.maximum = korrektur007.maximum = max;
    dsKorrektur000.maximum = dsKorrektur004.maximum = max;
    clusterKorrektur3.maximum = max;
    return OhneWurf([&] {
        int erster = 0;
        switch (version) {
        // Returns directly, so this version corrects points and leaves the clusters alone; the
        // other versions go on to the cluster steps below the switch.
        case 503: return AusEins(korrektur2.KorrigiereAlle(*bild, *liste));
        case 505:
            Merke(erster, AusEins(korrektur003.Start(*bild, *liste)));
            Merke(erster, AusEins(dsKorrektur000.Start(*bild, *liste)));
            break;
        case 509:
            Merke(erster, AusEins(korrektur007.Start(*bild, *liste)));
            Merke(erster, AusEins(dsKorrektur004.Start(*bild, *liste)));
            break;
        default:
            Merke(erster, AusEins(korrektur2.KorrigiereAlle(*bild, *liste)));
            Merke(erster, AusEins(dsKorrektur000.Start(*bild, *liste)));
            break;
        }
        // The cluster steps run even if the point correction reported a failure; Merke holds on to
        // the earlier code.
        Merke(erster, AusEins(clusterKorrektur3.KorrigiereClusterMaskenGewichtet(*bild, *liste)));
        Merke(erster, AusEins(clusterGlaettung2.KorrigiereClusterMasken(*bild, *liste)));
        return erster;
    });
}

// Shorter form without border windows, log entries or the dsKorrektur steps. The default differs
// from KorrigiereKernbereich: an unlisted version such as 600 corrects points only here, while
// there it gets the full sequence.
int QuirmInterpolationsInterface1::KorrigiereDefekteEinfach(int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    if (bild == nullptr || liste == nullptr)
        return 8;
    const int max = Maximalwert();
    korrektur2.maximum = korrektur003.maximum = korrektur007.maximum = max;
    clusterKorrektur3.maximum = max;
    return OhneWurf([&] {
        int erster = 0;
        switch (version) {
        case 504: Merke(erster, AusEins(korrektur2.KorrigiereAlle(*bild, *liste))); break;
        case 505: Merke(erster, AusEins(korrektur003.Start(*bild, *liste))); break;
        case 509: Merke(erster, AusEins(korrektur007.Start(*bild, *liste))); break;
        default: return AusEins(korrektur2.KorrigiereAlle(*bild, *liste));
        }
        Merke(erster, AusEins(clusterKorrektur3.KorrigiereClusterMaskenGewichtet(*bild, *liste)));
        Merke(erster, AusEins(clusterGlaettung2.KorrigiereClusterMasken(*bild, *liste)));
        return erster;
    });
}

int QuirmInterpolationsInterface1::KorrigiereDefekte2(int, I2Matrix* bild, CBlemishPixel2* liste)
{
    if (bild == nullptr || liste == nullptr)
        return 8;
    korrektur2.maximum = Maximalwert();
    return OhneWurf([&] { return AusEins(korrektur2.KorrigiereAlle(*bild, *liste)); });
}

// Corrects one border strip on an enlarged copy of the image edge, so that pixels next to the edge
// have neighbours on both sides. The defect offsets are shifted for the duration, and the finished
// strip is copied back. Returns 2 if the work image cannot be made and 8 if a copy fails.
int QuirmInterpolationsInterface1::KorrigiereRand(int seite, int version, I2Matrix* bild, CBlemishPixel2* liste)
{
    // The strip written back is 20 wide and has 42 pixels of surroundings on either side: 42
    // beyond the image edge, and 62 - 20 = 42 further inside.
    constexpr int kBand = 20;
    constexpr int kAussen = 42;
    constexpr int kInnen = 62;
    const int R = bild->rows;
    const int C = bild->columns;
    CBereich_Offset fenster;
    CBereich ziel;
    switch (seite) {
    case 0:
        // For an image of 1000 columns and 800 rows this spans columns -42 to 61 and rows -42 to
        // 841, a window of 104 by 884.
        fenster.Set(-kAussen, -kAussen, kInnen - 1, R + kAussen - 1);
        ziel.Set(0, 0, kBand - 1, R - 1);
        break;
    case 1:
        // With C = 1000 the window runs from column 938 to 1041 and the target strip from 980 to
        // 999.
        fenster.Set(C - kInnen, -kAussen, C + kAussen - 1, R + kAussen - 1);
        ziel.Set(C - kBand, 0, C - 1, R - 1);
        break;
    case 2:
        fenster.Set(-kAussen, R - kInnen, C + kAussen - 1, R + kAussen - 1);
        ziel.Set(0, R - kBand, C - 1, R - 1);
        break;
    // Side 3, the upper border. The strips overlap in the 20 by 20 corners, so those are treated
    // again by the later step, starting from the already corrected values.
    default:
        fenster.Set(-kAussen, -kAussen, C + kAussen - 1, kInnen - 1);
        ziel.Set(0, 0, C - 1, kBand - 1);
        break;
    }
    CBereich_Offset ganz;
    ganz.Set(0, 0, C - 1, R - 1);
    RandBereiche000 raender(R, C, ganz);
    raender.SetzeRandbreite(kBand);
    raender.SetzeBayerPhase(fenster);
    Arbeitsbild fensterbild;
    I2Matrix& arbeit = fensterbild.bild;
    // The window's size includes the part outside the image; RandCopy fills the work image from
    // bild for the given window.
    if (arbeit.Create(Zeilen(fenster), Spalten(fenster)) != 0)
        return 2;
    if (raender.RandCopy(fenster, *bild, arbeit) != 0)
        return 8;
    // Defect coordinates map onto the window while it is corrected.
    int offsets[4] = {};
    double d[1] = {};
    HoleParameter(501, offsets, d);
    // Puts the original offsets back on every way out of the method. It keeps its own copy and has
    // to exist before the shifted values are set; otherwise the next border or call would start
    // from a shifted position.
    struct Zurueck {
        QuirmInterpolationsInterface1& f;
        int alt[4];
        double d[1];
        ~Zurueck() { f.SetzeParameter(503, alt, d); }
    } zurueck{*this, {offsets[0], offsets[1], offsets[2], offsets[3]}, {d[0]}};
    // The window's origin is added to the row and column offsets. For the right border with C =
    // 1000 and offsets of 0, this gives row -42 and column 938.
    int verschoben[4] = {offsets[0] + fenster.firstRow, offsets[1] + fenster.firstColumn, offsets[2], offsets[3]};
    SetzeParameter(503, verschoben, d);
    int r = KorrigiereKernbereich(version, &arbeit, liste);
    // Copied back only after a clean correction, so a failed border leaves its strip in the image
    // as it was. Just the target strip is taken, not the surroundings.
    if (r == 0 && raender.KernbereichCopy(ziel, arbeit, *bild) != 0)
        r = 8;
    return r;
}

namespace {

// Frame of the two column corrections: image check, log, and the guarded run. The passed function
// is called after the check and may dereference the image.
template <class Lauf>
int Spaltenlauf(Laufprotokoll& protokoll, I2Matrix* bild, Lauf&& lauf)
{
    if (bild == nullptr)
        return 8;
    protokoll.schritte->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", bild->rows, bild->columns, 0, 0);
    const int r = OhneWurf(lauf);
    protokoll.Eintrag(1, "Spaltenkorrektur : %d %d %d %d", bild->rows, bild->columns, 0, 0);
    return r;
}

} // namespace

int QuirmInterpolationsInterface1::Spaltenkorrektur(int, int spaltenSchritt, int zeilenSchritt, I2Matrix* bild,
                                                    CBlemishPixel2* liste)
{
    return Spaltenlauf(protokoll, bild, [&] {
        // korrektur2 is shared with the point corrections, so its maximum is refreshed before use
        // instead of relying on an earlier call.
        korrektur2.maximum = Maximalwert();
        return korrektur2.Spaltenkorrektur(*bild, liste->columnDefects, spaltenSchritt, zeilenSchritt);
    });
}

int QuirmInterpolationsInterface1::SpaltenkorrekturMitVersatz(int, int spaltenSchritt, int zeilenSchritt,
                                                              I2Matrix* bild, CBlemishPixel2* liste)
{
    return Spaltenlauf(protokoll, bild, [&] {
        korrektur2.maximum = Maximalwert();
        const int alt = korrektur2.columnOffset;
        // The offset belongs to the shared korrektur2, so the old value is written back through
        // the reference even if the correction throws. Without that, repeated calls would add up
        // their shifts.
        struct Zurueck {
            std::int32_t& ziel;
            int wert;
            ~Zurueck() { ziel = wert; }
        } zurueck{korrektur2.columnOffset, alt};
        // The shift applies only while int 5 of block 5001 is 1. An offset of 10 and a column step
        // of 2 give 11; a step of 1 leaves the offset unchanged.
        if (bloecke.Block(5001)->ints[5] == 1)
            korrektur2.columnOffset = alt + spaltenSchritt - 1;
        return korrektur2.Spaltenkorrektur(*bild, liste->columnDefects, spaltenSchritt, zeilenSchritt);
    });
}
