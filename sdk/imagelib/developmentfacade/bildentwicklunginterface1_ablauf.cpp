// Pipeline runners, the function dispatcher and the call log.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ctimetable.h"

#include <algorithm>
#include <array>

namespace {

using B = BildEntwicklungInterface1;
using Stufe = int (B::*)(int);
using HfStufe = int (B::*)(int, int);

// Valid function numbers run from 0 to 117. The table builder writes its rows without a bounds
// check, so a new number above 117 needs this raised first.
constexpr int kFunktionen = 118;

// One row per function number: a stage with its strip-parallel twin (or none), a high-frame
// stage, or nothing to run with a fixed result.
struct Zeile
{
    // Gets only the stage argument, not the function number, so numbers that share a stage look
    // alike to it.
    Stufe seriell = nullptr;
    // Null means the stage has no strip version; the dispatcher then runs the serial one even when
    // strips are set up.
    Stufe parallel = nullptr;
    HfStufe hfSeriell = nullptr;
    // Must be set whenever hfSeriell is, because the dispatcher does not test it for null before
    // calling it.
    HfStufe hfParallel = nullptr;
    // Result when the row has no stage. The default -1 makes unlisted numbers such as 41 or 108
    // report -1, while parameter-only numbers are set to 0.
    int ohneStufe = -1;
};

// Starts from rows that are all empty and fills in just the numbers in use, so a gap in the
// numbering needs no entry of its own.
std::array<Zeile, kFunktionen> ErzeugeTabelle()
{
    std::array<Zeile, kFunktionen> t{};
    // Takes a list because some numbers share one stage, for example 6 and 84. Listing a number a
    // second time would silently replace its first stages.
    auto s = [&t](std::initializer_list<int> nummern, Stufe seriell, Stufe parallel) {
        for (int n : nummern)
            t[n].seriell = seriell, t[n].parallel = parallel;
    };
    auto hf = [&t](std::initializer_list<int> nummern, HfStufe seriell, HfStufe parallel) {
        for (int n : nummern)
            t[n].hfSeriell = seriell, t[n].hfParallel = parallel;
    };
    s({0}, &B::ProcessingBM_RGB_I2_Interpolation, &B::ProcessingBM_RGB_I2_InterpolationParallel);
    s({1}, &B::ProcessingBM_BlackShading, nullptr);
    s({2}, &B::ProcessingBM_WhiteShading, nullptr);
    s({3}, &B::ProcessingBM_BlackWhiteShading, nullptr);
    s({4}, &B::ProcessingBM_BlemishKorrektur, nullptr);
    s({5}, &B::ProcessingBM_BlinkerKorrektur, nullptr);
    s({6, 84}, &B::ProcessingRGB_NoiseFilter, &B::ProcessingRGB_NoiseFilterParallel);
    s({7, 79}, &B::ProcessingRGB_SharpFilter, &B::ProcessingRGB_SharpFilterParallel);
    s({8}, &B::ProcessingRGB_OffsetKorrektur, nullptr);
    s({10, 115}, &B::ProcessingRGB_Farbtransformation, &B::ProcessingRGB_FarbtransformationParallel);
    s({11}, &B::ProcessingRGB_FarbtransformationRG, &B::ProcessingRGB_FarbtransformationRGParallel);
    s({12}, &B::ProcessingRGB_FarbtransformationBG, &B::ProcessingRGB_FarbtransformationBGParallel);
    s({13}, &B::ProcessingRGB_FarbtransformationRB, &B::ProcessingRGB_FarbtransformationRBParallel);
    // VerbindbareLutStufe tests for 14 and 57 as literal numbers, so moving either of these LUT
    // stages to another row means changing that method too.
    s({14}, &B::ProcessingRGB_LutTransformation, &B::ProcessingRGB_LutTransformationParallel);
    s({15}, &B::ProcessingBM_WhiteCorrection, &B::ProcessingBM_WhiteCorrectionParallel);
    s({16}, &B::ProcessingBM_RGB_I2_Abtastung, &B::ProcessingBM_RGB_I2_AbtastungParallel);
    s({17}, &B::ProcessingRGB_OffsetKorrektur2, &B::ProcessingRGB_OffsetKorrektur2Parallel);
    s({18}, &B::ProcessingRGB_FarbtransformationMitWeiss, &B::ProcessingRGB_FarbtransformationMitWeissParallel);
    s({19}, &B::ProcessingBM_RGB_Binning, nullptr);
    // All eight numbers reach the same stage, which can tell them apart because the dispatcher
    // passes the function number ahead of the argument.
    hf({20, 21, 23, 24, 25, 26, 90, 91}, &B::ProcessingBM_RGB_I2_Highframe, &B::ProcessingBM_RGB_I2_HighframeParallel);
    s({22}, &B::ProcessingBM_LlidaProcessing, &B::ProcessingBM_LlidaProcessingParallel);
    s({27}, &B::ProcessingBM_RGB_I2_Abtastung2, &B::ProcessingBM_RGB_I2_Abtastung2Parallel);
    s({28}, &B::ProcessingBM_ShadingNachTyp, nullptr);
    s({29}, &B::ProcessingBM_WhiteCorrectionTint, nullptr);
    s({30}, &B::ProcessingBM_WhiteCorrectionRGB, nullptr);
    s({31}, &B::ProcessingBM_WhiteCorrection2, nullptr);
    s({32}, &B::ProcessingBMV_RGGB_ScanAssemble, nullptr);
    s({33}, &B::ProcessingRGGB_ScanComplete, nullptr);
    s({34}, &B::ProcessingRGGB_ScanBalance, nullptr);
    s({35}, &B::ProcessingRGGB_RGB_ScanOut, nullptr);
    s({36}, &B::ProcessingBM_RGB_I2_InterpolationFast, &B::ProcessingBM_RGB_I2_InterpolationFastParallel);
    s({37}, &B::ProcessingBM_RGB_I2_InterpolationFast2, &B::ProcessingBM_RGB_I2_InterpolationFast2Parallel);
    s({38}, &B::ProcessingRGB_FtMitWeissUndOffset, &B::ProcessingRGB_FtMitWeissUndOffsetParallel);
    s({40}, &B::ProcessingRGB_FtMitWeissOffsetLut, &B::ProcessingRGB_FtMitWeissOffsetLutParallel);
    s({42}, &B::ProcessingRGB_OffsetKorrektur3, &B::ProcessingRGB_OffsetKorrektur3Parallel);
    s({43}, &B::ProcessingBM_LutTransformation, nullptr);
    s({44}, &B::ProcessingBM_OffsetKorrektur, nullptr);
    s({45}, &B::ProcessingRGB_LutTransformationInvers, &B::ProcessingRGB_LutTransformationInversParallel);
    s({50}, &B::ProcessingRGB_RGB3_FtMitWeissOffsetLut, &B::ProcessingRGB_RGB3_FtMitWeissOffsetLutParallel);
    s({51}, &B::ProcessingRGB_RGB3_Ft2MitWeissOffsetLut, &B::ProcessingRGB_RGB3_Ft2MitWeissOffsetLutParallel);
    s({52}, &B::ProcessingRGB_RGB3_Shift, &B::ProcessingRGB_RGB3_ShiftParallel);
    s({53}, &B::ProcessingBM_FtMitWeissOffsetLut, &B::ProcessingBM_FtMitWeissOffsetLutParallel);
    s({54, 116}, &B::ProcessingBM_FtMitWeissOffset, &B::ProcessingBM_FtMitWeissOffsetParallel);
    s({55}, &B::ProcessingBM_I1I2_FtMitWeissOffset, &B::ProcessingBM_I1I2_FtMitWeissOffsetParallel);
    s({56}, &B::ProcessingBM_I1I2_Convertierung, &B::ProcessingBM_I1I2_ConvertierungParallel);
    s({57}, &B::ProcessingRGB_RGB3_Lut, &B::ProcessingRGB_RGB3_LutParallel);
    hf({58, 59}, &B::ProcessingBM_RGB_I2_HighframeFast2, &B::ProcessingBM_RGB_I2_HighframeFast2Parallel);
    s({60}, &B::ProcessingBMI1_BlackShading, nullptr);
    s({61}, &B::ProcessingBMI1_WhiteShading, nullptr);
    s({62}, &B::ProcessingBMI1_BlackWhiteShading, nullptr);
    s({63}, &B::ProcessingBMI1_ShadingNachTyp, nullptr);
    s({73}, &B::ProcessingBM_I2I1_Convertierung, nullptr);
    s({74}, &B::ProcessingRGB_HdriTransformation, nullptr);
    s({75}, &B::ProcessingBM_HdriTransformation, nullptr);
    s({76}, &B::ProcessingI2_HdriTransformation, nullptr);
    s({77}, &B::ProcessingRGBC1_HdriTransformation, nullptr);
    s({78}, &B::ProcessingI1_HdriTransformation, nullptr);
    s({81}, &B::ProcessingBM_SharpFilter, &B::ProcessingBM_SharpFilterParallel);
    s({85}, &B::ProcessingBM_FtRGMitWeissOffset, &B::ProcessingBM_FtRGMitWeissOffsetParallel);
    s({92}, &B::ProcessingBM_I1I2_FtMitWlutWeissOffset, &B::ProcessingBM_I1I2_FtMitWlutWeissOffsetParallel);
    s({93}, &B::ProcessingBM_I1I2_ConvertierungMitWlut, &B::ProcessingBM_I1I2_ConvertierungMitWlutParallel);
    s({97}, &B::ProcessingBM_RGB_I2_InterpolationFast2OhneRand,
      &B::ProcessingBM_RGB_I2_InterpolationFast2OhneRandParallel);
    s({98}, &B::ProcessingBM_RGB_I2_InterpolationFastOhneRand,
      &B::ProcessingBM_RGB_I2_InterpolationFastOhneRandParallel);
    // The zoom stages have to stay together in rows 99 to 103, since IstZoom tests that range and
    // does not look at the table.
    s({99}, &B::ProcessingRGB_ZoomTransformation, nullptr);
    s({100}, &B::ProcessingBM_ZoomTransformation, nullptr);
    s({101}, &B::ProcessingI2_ZoomTransformation, nullptr);
    s({102}, &B::ProcessingRGBC1_ZoomTransformation, nullptr);
    s({103}, &B::ProcessingI1_ZoomTransformation, nullptr);
    s({104}, &B::ProcessingBM_ImxMedianFilter, nullptr);
    s({105}, &B::ProcessingI2_ImxMedianFilter, nullptr);
    s({106}, &B::ProcessingBM_LncTransformationI1, nullptr);
    s({107}, &B::ProcessingBM_LncTransformationI2, nullptr);
    s({109}, &B::ProcessingRGB_LutTransformationColorGamut, nullptr);
    s({110}, &B::ProcessingRGB_AddColorGamut, nullptr);
    s({111}, &B::ProcessingRGB_SubColorGamut, nullptr);
    s({112}, &B::ProcessingBM_FtMitWeissOffsetGamutLut, &B::ProcessingBM_FtMitWeissOffsetGamutLutParallel);
    s({114}, &B::ProcessingBM_FtBGMitWeissOffset, &B::ProcessingBM_FtBGMitWeissOffsetParallel);
    s({117}, &B::ProcessingBM_FtRBMitWeissOffset, &B::ProcessingBM_FtRBMitWeissOffsetParallel);
    // Functions that only carry parameters for other stages.
    for (int n : {9, 39, 46, 47, 48, 49, 69, 70, 72, 82, 86, 87, 89, 95, 96, 113})
        t[n].ohneStufe = 0;
    return t;
}

// Filled once at program start and only read afterwards, so lookups need no lock. Static
// constructors in other source files must not dispatch functions, because their order relative to
// this table is not fixed.
const std::array<Zeile, kFunktionen> kTabelle = ErzeugeTabelle();

// Local copy of one pipeline block, split into parallel arrays. Only the first anzahl entries are
// filled; the rest stay uninitialised and must not be read.
struct Stufen
{
    int anzahl = 0;
    int funktionen[ParameterBloecke::kMaxStufen];
    int versionen[ParameterBloecke::kMaxStufen];
    int argumente[ParameterBloecke::kMaxStufen];
    int abschaltungen[ParameterBloecke::kMaxStufen];
};

}  // namespace

// Returns true only if a version was really selected, which callers record in the log. A set
// geaendert flag forces the selection even when the version number is the same. The range test
// comes first so that versionen and geaendert are never indexed with a bad number.
bool BildEntwicklungInterface1::WaehleVersionWennNoetig(int n, int v)
{
    if (n < 0 || n >= kFunktionen || (versionen[n] == v && !geaendert[n]))
        return false;
    WaehleFunktionsVersion(n, v);
    return true;
}

// Element 0 of b9000 holds the entry count, followed by records of six ints. With a count of 2 the
// next record starts at 1 + 6 * 2 = 13 and covers 13 to 18. The count does not move until
// BeendeLogEintrag, so a second entry begun in between would overwrite this one.
int* BildEntwicklungInterface1::BeginneLogEintrag(int n, int v, int a)
{
    int& index = bloecke.b9000[0];
    int* e = bloecke.b9000 + 1 + 6 * index;
    e[0] = n;
    e[1] = v;
    e[2] = a;
    // Assumes that a version was selected; callers reset it to 0 when that was not the case.
    e[3] = 1;
    return e;
}

// Completes the record and only then advances the count, which makes it part of the log.
void BildEntwicklungInterface1::BeendeLogEintrag(int* e, int ergebnis)
{
    e[4] = ergebnis;
    e[5] = HoleGesamtzeit();
    int& index = bloecke.b9000[0];
    // The count stops at kMaxLog. From then on each new entry overwrites the record just after the
    // counted ones, so b9000 needs room for kMaxLog + 1 records.
    if (index < ParameterBloecke::kMaxLog)
        ++index;
}

// Selects the version before the stage runs, so that the stage works with the parameters of v.
// Numbers outside the table are logged as well, with result -1, and run nothing.
int BildEntwicklungInterface1::FuehreFunktionAus(int n, int v, int a)
{
    int* e = BeginneLogEintrag(n, v, a);
    if (n < 0 || n >= kFunktionen) {
        e[3] = 0;
        BeendeLogEintrag(e, -1);
        return -1;
    }
    if (!WaehleVersionWennNoetig(n, v))
        e[3] = 0;
    const Zeile& z = kTabelle[n];
    const bool streifen = streifenAnzahl >= 2;
    // Stands when the row has no stage: number 9 still gets its version selected and returns 0,
    // number 41 returns -1.
    int ergebnis = z.ohneStufe;
    if (z.seriell)
        ergebnis = (this->*(streifen && z.parallel ? z.parallel : z.seriell))(a);
    else if (z.hfSeriell)
        ergebnis = (this->*(streifen ? z.hfParallel : z.hfSeriell))(n, a);
    BeendeLogEintrag(e, ergebnis);
    return ergebnis;
}

// Selects the version without running a stage. The argument -2 marks such entries in the log, and
// the result is 0 even for a number outside the table.
int BildEntwicklungInterface1::BereiteFunktionVor(int n, int v)
{
    int* e = BeginneLogEintrag(n, v, -2);
    if (!WaehleVersionWennNoetig(n, v))
        e[3] = 0;
    BeendeLogEintrag(e, 0);
    return 0;
}

// Logs a result that did not come through the dispatcher, with version, argument and selection
// flag all 0. It returns 0, not the result passed in.
int BildEntwicklungInterface1::ProtokolliereErgebnis(int nummer, int ergebnis)
{
    int* e = BeginneLogEintrag(nummer, 0, 0);
    e[3] = 0;
    BeendeLogEintrag(e, ergebnis);
    return 0;
}

// Gives 0 until the time table holds at least two entries. Fractions are cut off, so 12.9 ms
// becomes 12.
int BildEntwicklungInterface1::HoleGesamtzeit()
{
    double ms = 0.0;
    if (timeTable->count >= 2)
        timeTable->Gesamtzeit(&ms);
    return static_cast<int>(ms);
}

// Runs the stages of one block in stored order and adds up their results. A failing stage does not
// stop the later ones: two unlisted functions simply contribute -2 to the sum.
int BildEntwicklungInterface1::FuehrePipelineAus(int id, bool iso)
{
    const int isoWert = bloecke.b4000[4];
    Stufen s;
    HolePipelineStufen(bloecke.pipelines[parameterbloecke::PipelineIndex(id)], &s.anzahl, s.funktionen, s.versionen,
                       s.argumente, s.abschaltungen);
    int summe = 0;
    for (int i = 0; i < s.anzahl; ++i) {
        // Switched-off stages are neither run nor logged, but they still count in the position i.
        if (s.abschaltungen[i] != 0)
            continue;
        int n = s.funktionen[i];
        int v = s.versionen[i];
        // Both number and version go in by pointer because the ISO value can replace either. They
        // are local copies, so the stored block keeps its own values.
        if (iso)
            BestimmeStufenVersion(&n, isoWert, &v);
        // True only while the chosen stage of block 2000 runs. It is cleared straight after the
        // call so that no later stage sees it.
        lutVerbindung.jetzt = id == 2000 && i == lutVerbindung.stufe;
        summe += FuehreFunktionAus(n, v, s.argumente[i]);
        lutVerbindung.jetzt = false;
    }
    return summe;
}

namespace {

// False for parameter-only functions, which have a row but no stage, and for numbers outside the
// table.
bool HatBildStufe(int n)
{
    return n >= 0 && n < kFunktionen && (kTabelle[n].seriell || kTabelle[n].hfSeriell);
}

// Index of the first or last active stage of a block that works on an image; -1 when none.
int BildStufenIndex(const int* block, bool letzte)
{
    const int n = std::min(block[0], ParameterBloecke::kMaxStufen);
    int gefunden = -1;
    for (int i = 0; i < n; ++i) {
        // Each stage takes four ints: function, version, argument and skip flag. Stage 2, for
        // instance, has its function at 9 and its skip flag at 12.
        if (block[4 + 4 * i] != 0 || !HatBildStufe(block[1 + 4 * i]))
            continue;
        gefunden = i;
        if (!letzte)
            break;
    }
    return gefunden;
}

}  // namespace

// The ISO choice renames only the colour stages 115 and 116, never into 14 or 57.
int BildEntwicklungInterface1::VerbindbareLutStufe()
{
    const int* rgb = bloecke.pipelines[parameterbloecke::PipelineIndex(2000)];
    const int* ci1 = bloecke.pipelines[parameterbloecke::PipelineIndex(14000)];
    // The last image stage of block 2000 must be 14, and 57 must be the only image stage of block
    // 14000, which holds when its first and last index agree. Parameter-only and switched-off
    // stages do not get in the way.
    const int lut = BildStufenIndex(rgb, true);
    const int wandlung = BildStufenIndex(ci1, false);
    // A later stage of block 14000 could read the 16-bit image, which keeps its values before the LUT.
    if (lut < 0 || wandlung < 0 || wandlung != BildStufenIndex(ci1, true) || rgb[1 + 4 * lut] != 14
        || ci1[1 + 4 * wandlung] != 57)
        return -1;
    // Position within the block with switched-off stages included, the same counting that
    // FuehrePipelineAus uses for i.
    return lut;
}

// Selects versions for every stage of the block, including switched-off ones, which
// FuehrePipelineAus would skip. The ISO choice is always applied. The sum is always 0 because
// BereiteFunktionVor returns nothing else.
int BildEntwicklungInterface1::BereitePipelineVor(int id)
{
    const int isoWert = bloecke.b4000[4];
    Stufen s;
    HolePipelineStufen(bloecke.pipelines[parameterbloecke::PipelineIndex(id)], &s.anzahl, s.funktionen, s.versionen,
                       s.argumente, s.abschaltungen);
    int summe = 0;
    for (int i = 0; i < s.anzahl; ++i) {
        int n = s.funktionen[i];
        int v = s.versionen[i];
        BestimmeStufenVersion(&n, isoWert, &v);
        summe += BereiteFunktionVor(n, v);
    }
    return summe;
}

namespace {

// Any value other than 1 or 2, including 0 and negative ones, leads to block 3000.
int UmwandlungsBlock(int art)
{
    return art == 1 ? 12000 : art == 2 ? 13000 : 3000;
}

}  // namespace

int BildEntwicklungInterface1::FuehrePipelineBMI1Aus() { return FuehrePipelineAus(1002, true); }
int BildEntwicklungInterface1::FuehrePipelineBMI1I2Aus() { return FuehrePipelineAus(1001, true); }
int BildEntwicklungInterface1::FuehrePipelineBMI2Aus() { return FuehrePipelineAus(1000, true); }
int BildEntwicklungInterface1::FuehrePipelineBMI2I1Aus() { return FuehrePipelineAus(1003, true); }
int BildEntwicklungInterface1::FuehreBMRGBUmwandlungAus(int art) { return FuehrePipelineAus(UmwandlungsBlock(art), true); }
int BildEntwicklungInterface1::FuehrePipelineRGBI2Aus() { return FuehrePipelineAus(2000, true); }
// Runs without the ISO choice, so functions and versions are used exactly as stored in block
// 14000.
int BildEntwicklungInterface1::FuehrePipelineRGBI2CI1Aus() { return FuehrePipelineAus(14000, false); }
int BildEntwicklungInterface1::FuehrePipelineRGBCI1Aus() { return FuehrePipelineAus(2001, true); }
int BildEntwicklungInterface1::FuehrePipelineScanAus() { return FuehrePipelineAus(10000, true); }
// The Prm variants only select versions ahead of time; no image stage runs.
int BildEntwicklungInterface1::FuehrePipelineBMI2PrmAus() { return BereitePipelineVor(1000); }
int BildEntwicklungInterface1::FuehrePipelineBMI1PrmAus() { return BereitePipelineVor(1002); }
int BildEntwicklungInterface1::FuehreBMRGBUmwandlungPrmAus(int art) { return BereitePipelineVor(UmwandlungsBlock(art)); }
int BildEntwicklungInterface1::FuehrePipelineRGBI2PrmAus() { return BereitePipelineVor(2000); }

// Stage helpers.

int BildEntwicklungInterface1::HolePipelineStufen(const int* block, int* anzahl, int* funktionen, int* versionen,
                                                  int* argumente, int* abschaltungen)
{
    // The storage holds at most kMaxStufen stages: nothing is read or written past it.
    *anzahl = std::min(block[0], ParameterBloecke::kMaxStufen);
    // A negative stored count is passed on unchanged, but neither this loop nor those of the
    // callers then run.
    for (int i = 0; i < *anzahl; ++i) {
        funktionen[i] = block[1 + 4 * i];
        versionen[i] = block[2 + 4 * i];
        argumente[i] = block[3 + 4 * i];
        abschaltungen[i] = block[4 + 4 * i];
    }
    return 0;
}

// Counterpart of HolePipelineStufen with the same layout. A count of -3 is stored as 0, and stages
// beyond kMaxStufen are dropped while the return value stays 0.
int BildEntwicklungInterface1::SetzePipelineStufen(int* block, int anzahl, const int* funktionen, const int* versionen,
                                                   const int* argumente, const int* abschaltungen)
{
    anzahl = std::clamp(anzahl, 0, ParameterBloecke::kMaxStufen);
    block[0] = anzahl;
    // Entries behind the new count keep their old values; the smaller count is what hides them.
    for (int i = 0; i < anzahl; ++i) {
        block[1 + 4 * i] = funktionen[i];
        block[2 + 4 * i] = versionen[i];
        block[3 + 4 * i] = argumente[i];
        block[4 + 4 * i] = abschaltungen[i];
    }
    return 0;
}

namespace {

// Active stages (skip flag 0) of a block whose function passes the test.
template <class Test>
int ZaehleAktive(const int* block, Test test)
{
    // Limits the scan to the storage even if the stored count is larger. A function that appears
    // twice is counted twice.
    const int n = std::min(block[0], ParameterBloecke::kMaxStufen);
    int anzahl = 0;
    for (int i = 0; i < n; ++i)
        anzahl += block[4 + 4 * i] == 0 && test(block[1 + 4 * i]);
    return anzahl;
}

// Covers the noise and sharpening filters and the HDRI stages of the table. The list is separate
// from the table, so a new stage of this kind has to be entered here as well.
bool InZweitbild(int n)
{
    switch (n) {
    case 6: case 7: case 74: case 75: case 76: case 77: case 78: case 79: case 81: case 84:
        return true;
    default:
        return false;
    }
}

bool IstZoom(int n)
{
    return n >= 99 && n <= 103;
}

}  // namespace

// The answer, 1 or 0, goes out through the pointer; the return value is always 0 and says nothing
// about it.
int BildEntwicklungInterface1::SchreibtInZweitbild(int* antwort, int n)
{
    *antwort = InZweitbild(n) ? 1 : 0;
    return 0;
}

int BildEntwicklungInterface1::ZaehleZweitbildStufen(int* anzahl, const int* block)
{
    *anzahl = ZaehleAktive(block, InZweitbild);
    return 0;
}

int BildEntwicklungInterface1::IstZoomFunktion(int* antwort, int n)
{
    *antwort = IstZoom(n) ? 1 : 0;
    return 0;
}

int BildEntwicklungInterface1::ZaehleZoomStufen(int* anzahl, const int* block)
{
    *anzahl = ZaehleAktive(block, IstZoom);
    return 0;
}

// Hands out the stored count as it is, with switched-off stages included and without the limit to
// kMaxStufen that the other readers apply.
int BildEntwicklungInterface1::HoleStufenAnzahl(int* anzahl, const int* block)
{
    *anzahl = block[0];
    return 0;
}

// Counts parameter-only and unlisted functions too, as long as their skip flag is 0.
int BildEntwicklungInterface1::ZaehleAktiveStufen(int* anzahl, const int* block)
{
    *anzahl = ZaehleAktive(block, [](int) { return true; });
    return 0;
}

// The index counts switched-off stages as well. Outside the stored stages the answer is -1, a
// number the dispatcher rejects.
int BildEntwicklungInterface1::HoleStufenFunktion(int* funktion, int index, const int* block)
{
    const bool da = index >= 0 && index < std::min(block[0], ParameterBloecke::kMaxStufen);
    *funktion = da ? block[1 + 4 * index] : -1;
    return 0;
}
