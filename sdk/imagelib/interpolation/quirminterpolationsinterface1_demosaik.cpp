// Demosaicing runs: the two dispatchers over the four object lines, the stack objects and the
// embedded legacy object, and the two entry operations that run the border frame (and the
// sieve filter) with one progress count.
#include "interpolation/quirminterpolationsinterface1.h"

#include "demosaicing/bmfarbinterpolation000.h"
#include "demosaicing/bmfarbinterpolation000_zbs01.h"
#include "demosaicing/bmfarbinterpolationd000.h"
#include "demosaicing/bmfarbinterpolationd018.h"
#include "demosaicing/bmfarbinterpolationg000.h"
#include "demosaicing/bmfarbinterpolationh000.h"
#include "interpolation/fortschrittsadapter.h"

namespace {

// Both ends count, so Zwischen(version, 2034, 2038) still accepts 2038; the version ranges below
// name their last valid number, not one past it.
bool Zwischen(int v, int von, int bis) { return v >= von && v <= bis; }

// An accepted number becomes the selector of the 0xx line by subtracting 2001, so 2015 gives 14
// and 2044 gives 43. Gaps such as 2033 or 2039 are refused here and take the fallback of the
// caller, which differs between the two dispatchers.
bool IstNullxxVersion(int v)
{
    return v == 2015 || v == 2027 || v == 2032 || Zwischen(v, 2034, 2038) || Zwischen(v, 2041, 2044);
}

// Callers subtract 2101 from an accepted number to get the D selector: 2105 gives 4, 2133 gives
// 32.
bool IstDVersion(int v)
{
    return v == 2105 || v == 2109 || v == 2113 || v == 2114 || Zwischen(v, 2116, 2120) || Zwischen(v, 2131, 2133);
}

// The object lives on the stack for one run, so no setting or intermediate result carries over to
// the next; the maximum has to be set before Start.
template <class Zbs>
int ZbsLauf(int maximum, CBereich_Offset* b, I2Matrix* ein, I2Matrix* a1, I2Matrix* a2, I2Matrix* a3)
{
    Zbs o;
    o.maximum = maximum;
    return o.Start(b, ein, a1, a2, a3);
}

// Region bounds are inclusive, hence the 1 added: rows 0 to 479 are 480 rows.
int Zeilen(const CBereich& b) { return b.lastRow - b.firstRow + 1; }
int Spalten(const CBereich& b) { return b.lastColumn - b.firstColumn + 1; }

// Clears a flag on every way out of an entry operation.
struct FlagLoeschen {
    // Holds a reference, so the flag must outlive the guard. The destructor also runs when an
    // exception leaves the operation.
    bool& flag;
    ~FlagLoeschen() { flag = false; }
};

} // namespace

// The G and H lines take the region's phase, not the region: their input is the region alone.
// A larger input is cut into the second work plane first.
template <class Lauf>
static int PhasenLauf(Arbeitsbilder& arbeit, const CBereich_Offset& b, I2Matrix* ein, const I2Matrix* aus1,
                      Lauf&& lauf)
{
    // An input of the first output's size counts as already cut and goes on without a copy. Only a
    // differing size makes the region's bounds matter here.
    if (ein->rows == aus1->rows && ein->columns == aus1->columns)
        return lauf(*ein);
    if (arbeit.PasseArbeitsebene2AnBereich(&b) != 0)
        return 2;
    // The plane must have been fitted to the region before this copy, and it stays in use until
    // the run returns, so the run itself must not resize it.
    b.BereichCopyI2(*ein, arbeit.ebenen[1]);
    return lauf(arbeit.ebenen[1]);
}

int QuirmInterpolationsInterface1::FuehreBayerInterpolationAus(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                              I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    AktiveFassade aktiv(this);
    try {
        if (Zwischen(version, 2019, 2021)) {
            const int m = Maximalwert();
            if (version == 2019)
                return ZbsLauf<BMFarbinterpolation017_ZBS01>(m, bereich, ein, aus1, aus2, aus3);
            if (version == 2020)
                return ZbsLauf<BMFarbinterpolation017_ZBS02>(m, bereich, ein, aus1, aus2, aus3);
            return ZbsLauf<BMFarbinterpolation017_ZBS03>(m, bereich, ein, aus1, aus2, aus3);
        }
        if (IstDVersion(version)) {
            // The selection has to come first, because the next line dereferences the object it
            // leaves in linieD.
            WaehleFarbinterpolationD(version - 2101);
            return linieD.objekt->Start(bereich, ein, aus1, aus2, aus3);
        }
        if (Zwischen(version, 2202, 2205)) {
            WaehleFarbinterpolationG(version - 2201);
            return PhasenLauf(arbeitsbilder, *bereich, ein, aus1, [&](const I2Matrix& m) {
                return linieG.objekt->Start(bereich->offset, &m, aus1, aus2, aus3);
            });
        }
        if (Zwischen(version, 2302, 2305)) {
            WaehleFarbinterpolationH(version - 2301);
            // This line takes its outputs by reference, so all three pointers must be valid; the G
            // line above is handed the pointers themselves.
            return PhasenLauf(arbeitsbilder, *bereich, ein, aus1, [&](const I2Matrix& m) {
                return linieH.objekt->Start(bereich->offset, m, *aus1, *aus2, *aus3);
            });
        }
        // The fallback 17 is the selector of 2018 (2018 - 2001), so 2018 itself and each number no
        // branch knows run the same object.
        WaehleFarbinterpolation(IstNullxxVersion(version) ? version - 2001 : 17);
        return linie0xx.objekt->Start(bereich, ein, aus1, aus2, aus3);
    } catch (int e) {
        return e;
    }
}

// Unlike the dispatcher above, the fallback here is 2015. Numbers of the stack objects and of the
// G and H lines, such as 2019 or 2202, therefore also turn into 2015.
int QuirmInterpolationsInterface1::FarbinterpolationsVersion(int version)
{
    if (version == 1015 || version == 2018 || IstNullxxVersion(version) || IstDVersion(version))
        return version;
    return 2015;
}

int QuirmInterpolationsInterface1::FuehreFarbinterpolationAus(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                             I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3,
                                                             I2Matrix* arbeit1, I2Matrix* arbeit2, int* geometrie)
{
    AktiveFassade aktiv(this);
    try {
        // This is the one branch that uses arbeit1, arbeit2 and geometrie; the other versions
        // ignore them.
        if (version == 1015) {
            farbinterpolation14.maximum = Maximalwert();
            const int r = farbinterpolation14.Start(bereich, ein, aus1, aus2, aus3, arbeit1, arbeit2, geometrie);
            // The legacy object answers 1 for a complete run.
            return r == 1 ? 0 : r;
        }
        if (IstDVersion(version)) {
            WaehleFarbinterpolationD(version - 2101);
            return linieD.objekt->Start(bereich, ein, aus1, aus2, aus3);
        }
        WaehleFarbinterpolation(FarbinterpolationsVersion(version) - 2001);
        BMFarbinterpolation000& o = *linie0xx.objekt;
        RGBMoireFilter000* sieb = nullptr;
        // The filter follows the caller's version, not the mapped one: 2034 gets moireFilter002,
        // 2036 gets moireFilter003, and a number that fell back to 2015 gets none. The D line has
        // returned before this point.
        if (bloecke.Block(2000)->ints[0] != 0) {
            if (version == 2032 || version == 2034)
                sieb = &moireFilter002;
            else if (Zwischen(version, 2035, 2038) || version == 2041)
                sieb = &moireFilter003;
        }
        if (sieb == nullptr)
            return o.Start(bereich, ein, aus1, aus2, aus3);
        I2Matrix* e = arbeitsbilder.ebenen;
        // The filter needs all three finished planes as input, so the demosaicing writes into work
        // planes and only the filter writes the caller's outputs.
        int r = ErzeugeArbeitsebenen(bereich, aus1->rows, aus1->columns);
        if (r == 0)
            r = o.Start(bereich, ein, &e[0], &e[1], &e[2]);
        // Thrown rather than returned, so that the handler below releases the work planes for a
        // failed run.
        if (r != 0)
            throw r;
        sieb->SetzeMaxWert(Maximalwert());
        r = sieb->Start(&arbeitsbilder.bereich, &e[0], &e[1], &e[2], aus1, aus2, aus3);
        LoescheArbeitsebenen();
        return r;
    } catch (int e) {
        LoescheArbeitsebenen();
        return e;
    }
}

int QuirmInterpolationsInterface1::FuehreBayerInterpolationMitSiebmoireAus(int version, CBereich_Offset* bereich,
                                                                          I2Matrix* ein, I2Matrix* aus1,
                                                                          I2Matrix* aus2, I2Matrix* aus3)
{
    AktiveFassade aktiv(this);
    FlagLoeschen kette{protokoll.kette};
    // The block's changed flag stays readable during the whole run and drops only at the end, on
    // failure as well.
    FlagLoeschen block{bloecke.Block(2000)->geaendert};
    protokoll.kette = true;
    protokoll.schritte->Clear();
    protokoll.algorithmen->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", Zeilen(*bereich), Spalten(*bereich), 0, 0);
    // A negative version means the configured one. It is resolved before the step count, which
    // depends on the version.
    if (version < 0)
        version = bloecke.Block(18001)->ints[0];
    const int* schalter = bloecke.Block(2000)->ints;
    int gesamt = HoleFortschrittsSchritteMitRand(version, bereich, ein);
    try {
        // The limit 2104 keeps the D, G and H numbers out of the sieve path, since the lowest of
        // them is 2105. Without the filter, the result goes straight into the caller's outputs.
        if (schalter[0] == 0 || version == 2018 || version > 2104) {
            SetzeFortschrittsStand(version, 0, 0, 0, gesamt);
            const int r = BayerInterpolationMitRand(version, bereich, ein, aus1, aus2, aus3);
            protokoll.monitor.Fertig();
            return r;
        }
        const int sieb = schalter[1] != 0 ? 4008 : 4007;
        int r = ErzeugeArbeitsebenen(bereich, aus1->rows, aus1->columns);
        if (r != 0)
            throw r;
        I2Matrix* e = arbeitsbilder.ebenen;
        // The filter's steps can be counted only once the work planes and their region exist. The
        // total is then complete before the first progress is reported: 40 steps with border plus
        // 12 for the filter would give 52.
        gesamt += HoleFortschrittsSchritte(sieb, &arbeitsbilder.bereich, &e[0]);
        SetzeFortschrittsStand(version, 0, 0, 0, gesamt);
        r = BayerInterpolationMitRand(version, bereich, ein, &e[0], &e[1], &e[2]);
        if (r != 0)
            throw r;
        int offen = 0, zweiter = 0, fertig = 0;
        // Progress is read back under the demosaicing version and set again under the filter's
        // number, so the filter goes on counting from there instead of from zero.
        HoleFortschrittsStand(version, &offen, &zweiter, &fertig);
        SetzeFortschrittsStand(sieb, offen, zweiter, fertig, gesamt);
        r = FuehreSiebmoireFilterAus(sieb, &arbeitsbilder.bereich, &e[0], &e[1], &e[2], aus1, aus2, aus3);
        if (r != 0)
            throw r;
        HoleFortschrittsStand(sieb, &offen, &zweiter, &fertig);
        // This refers into the work images, so the log entry has to be written before the planes
        // are released.
        const CBereich& w = arbeitsbilder.bereich;
        protokoll.Eintrag(6, "Siebmoire : %d %d %d %d", Zeilen(w), Spalten(w), offen, fertig);
        protokoll.Eintrag(7, "SendCounter : %d %d %d %d", 1, 1, fertig, gesamt);
        protokoll.monitor.Fertig();
        LoescheArbeitsebenen();
        return r;
    } catch (int e) {
        LoescheArbeitsebenen();
        return e;
    }
}

int QuirmInterpolationsInterface1::FuehreBayerInterpolationEinkanalAus(int version, CBereich_Offset* bereich,
                                                                      I2Matrix* ein, I2Matrix* aus)
{
    AktiveFassade aktiv(this);
    FlagLoeschen kette{protokoll.kette};
    protokoll.kette = true;
    protokoll.schritte->Clear();
    protokoll.algorithmen->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", Zeilen(*bereich), Spalten(*bereich), 0, 0);
    try {
        const int gesamt = HoleFortschrittsSchritteMitRand(version, bereich, ein);
        SetzeFortschrittsStand(version, 0, 0, 0, gesamt);
        const int r = BayerInterpolationEinkanalMitRand(version, bereich, ein, aus);
        // Progress moves forward by the whole total in one step after the run; an int thrown
        // before this leaves it where it was.
        protokoll.monitor.Weiter(gesamt);
        return r;
    } catch (int e) {
        return e;
    }
}

int QuirmInterpolationsInterface1::BayerInterpolationEinkanal(int, CBereich_Offset* bereich, I2Matrix* ein,
                                                             I2Matrix* aus)
{
    // Constructor settings only: the one-plane run is the same for every version.
    BMFarbinterpolationD018 o;
    return o.GruenInterpolation(bereich, ein, aus);
}
