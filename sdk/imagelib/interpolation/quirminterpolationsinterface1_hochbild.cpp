// Multi-shot (high-frame) runs: entry operations that set the shot mode and start a frame,
// the core runs choosing the object by version, the stack C000 and HFCreate runs, and the
// facade's own reduction loops of 006 and 007.
#include "interpolation/quirminterpolationsinterface1.h"

#include "multishot/hfcreate.h"
#include "multishot/hffarbinterpolationc000.h"

#include <cstdint>
#include <initializer_list>

namespace {

// The shot count that makes 3002 and 3008 choose their 12-shot objects.
constexpr int kZwoelfSchuss = 12;

// One output row of the reductions: pairs of 2x2 means of one column parity each, from rows a
// and b of the input.
void Viermittelzeile(const std::uint16_t* a, const std::uint16_t* b, std::uint16_t* aus, int x0, int spalten)
{
    // Each step takes four columns and writes one even-column and one odd-column mean, so the two
    // column parities of the input are kept apart. The last step stays more than four columns
    // before the end: with x0 = 0 and spalten = 16, x runs 0, 4, 8 and six values are written.
    // Four columns or fewer write nothing. Output starts at aus[0] whatever x0 is.
    for (int x = x0, j = 0; x < x0 + spalten - 4; x += 4, ++j) {
        // The sum is formed in 32 bits because four 16-bit samples can reach 262140. The shift
        // truncates: 10 + 11 + 10 + 12 = 43 gives 10.
        aus[2 * j] = static_cast<std::uint16_t>(
            (std::int32_t{a[x]} + a[x + 2] + b[x] + b[x + 2]) >> 2);
        aus[2 * j + 1] = static_cast<std::uint16_t>(
            (std::int32_t{a[x + 1]} + a[x + 3] + b[x + 1] + b[x + 3]) >> 2);
    }
}

// Shared last step of the three-plane core runs. All pointers are dereferenced without a test, so
// callers must pass real matrices. The 0 returned here is fixed; a failure can leave this function
// only as an exception.
template <class Objekt>
int Dreiebenen(Objekt& o, int maximum, CBereich_Offset* b, I2Matrix* ein, I2Matrix* a1, I2Matrix* a2, I2Matrix* a3)
{
    // The objects answer only constant success values.
    o.SetzeMaximum(maximum);
    // The maximum is set anew before each start because the objects are members and keep their
    // settings between runs.
    o.Start(*b, *ein, *a1, *a2, *a3);
    return 0;
}

} // namespace

// Relies on schussmodus[0], which HochbildEintritt fills before the frame runs. Version 3002 uses
// hf001 at 12 shots and hfA001 at any other count, for example 8.
int QuirmInterpolationsInterface1::HighFrameAKernbereich(int version, CBereich_Offset* b, I2Matrix* ein,
                                                        I2Matrix* a1, I2Matrix* a2, I2Matrix* a3)
{
    const int m = Maximalwert();
    if (version == 3002 && schussmodus[0] == kZwoelfSchuss)
        return Dreiebenen(hf001, m, b, ein, a1, a2, a3);
    // The 12-shot case of 3002 has already returned above, so the order of these two tests
    // matters.
    if (version == 3002 || version == 3003)
        return Dreiebenen(hfA001, m, b, ein, a1, a2, a3);
    if (version == 3004)
        return Dreiebenen(hfA002, m, b, ein, a1, a2, a3);
    // Every version not named above ends here; there is no error for an unknown number.
    return Dreiebenen(hfA003, m, b, ein, a1, a2, a3);
}

// Same scheme as the A line: the 12-shot test must come before the switch, as case 3008 would
// otherwise take hfB001 for every shot count.
int QuirmInterpolationsInterface1::HighFrameBKernbereich(int version, CBereich_Offset* b, I2Matrix* ein,
                                                        I2Matrix* a1, I2Matrix* a2, I2Matrix* a3)
{
    const int m = Maximalwert();
    if (version == 3008 && schussmodus[0] == kZwoelfSchuss)
        return Dreiebenen(hf007, m, b, ein, a1, a2, a3);
    switch (version) {
    case 3008:
    case 3009: return Dreiebenen(hfB001, m, b, ein, a1, a2, a3);
    case 3010: return Dreiebenen(hfB002, m, b, ein, a1, a2, a3);
    case 3011: return Dreiebenen(hfB004, m, b, ein, a1, a2, a3);
    case 3012: return Dreiebenen(hfB006, m, b, ein, a1, a2, a3);
    case 3013: return Dreiebenen(hfB007, m, b, ein, a1, a2, a3);
    case 3016: return Dreiebenen(hfB009, m, b, ein, a1, a2, a3);
    case 3018: return Dreiebenen(hfB010, m, b, ein, a1, a2, a3);
    case 3019: return Dreiebenen(hfB012, m, b, ein, a1, a2, a3);
    // hfB008 serves all versions without a case of their own, unknown ones included.
    default: return Dreiebenen(hfB008, m, b, ein, a1, a2, a3);
    }
}

// The version is ignored: this line has a single object, whose shot count FuehreHighFrameD10Aus
// sets beforehand.
int QuirmInterpolationsInterface1::HighFrameDKernbereich(int, CBereich_Offset* b, I2Matrix* ein, I2Matrix* a1,
                                                        I2Matrix* a2, I2Matrix* a3)
{
    return Dreiebenen(hfD002, Maximalwert(), b, ein, a1, a2, a3);
}

// Uses the same hfB001 object as versions 3008 and 3009 of the B line, but through StartMosaik,
// which fills one matrix instead of three planes. Both paths therefore share its shot count and
// maximum.
int QuirmInterpolationsInterface1::HighFrameB001Kernbereich(int, CBereich_Offset* b, I2Matrix* ein, I2Matrix* aus)
{
    hfB001.SetzeMaximum(Maximalwert());
    hfB001.StartMosaik(*b, *ein, *aus);
    return 0;
}

// Needs the lookup table from the fourth work pointer. Without it the result is 1 and the output
// is not touched.
int QuirmInterpolationsInterface1::HighFrameEKernbereich(int, CBereich_Offset* b, I2Matrix* ein, C3I1Matrix* aus)
{
    const auto* tabelle = static_cast<const std::uint16_t*>(kettenPuffer[3]);
    if (tabelle == nullptr)
        return 1;
    // The E line bounds its table index by this maximum.
    hfE001.SetzeMaximum(Maximalwert());
    hfE001.Start(*b, *ein, *aus, tabelle);
    return 0;
}

int QuirmInterpolationsInterface1::HighFrameFKernbereich(int version, CBereich_Offset* b, I2Matrix* ein,
                                                        C3I1Matrix* aus)
{
    const auto* tabelle = static_cast<const std::uint16_t*>(kettenPuffer[3]);
    if (tabelle == nullptr)
        return 1;
    // hfF002 is the preset, so versions without a case below run it.
    HFFarbinterpolationF001* o = &hfF002;
    switch (version) {
    case 3009: o = &hfF001; break;
    case 3017: o = &hfF003; break;
    case 3018: o = &hfF004; break;
    case 3019: o = &hfF005; break;
    default: break;
    }
    // The maximum goes only to the chosen object; the other F objects keep whatever they had from
    // an earlier run.
    o->SetzeMaximum(Maximalwert());
    o->Start(*b, *ein, *aus, tabelle);
    return 0;
}

// Common entry of the high-frame runs: stores the shot mode, restarts the step log and then calls
// the frame. The mode must be in place first because the A and B core runs read schussmodus[0] to
// choose their object.
template <class Rahmen>
int QuirmInterpolationsInterface1::HochbildEintritt(std::initializer_list<int> modus, Rahmen&& rahmen)
{
    int i = 0;
    // Only as many slots are written as the list has values. A run with three values leaves
    // schussmodus[3] and [4] as the previous run set them.
    for (int wert : modus)
        schussmodus[i++] = wert;
    protokoll.schritte->Clear();
    protokoll.schritte->AddEntry(0, "Start");
    // Lower layers may report an error by throwing an int, which becomes the return code here.
    // Exceptions of other types pass on to the caller.
    try {
        return rahmen();
    } catch (int e) {
        return e;
    }
}

// The count goes to all three A objects because the version that picks one of them is evaluated
// only later, in HighFrameAKernbereich.
void QuirmInterpolationsInterface1::SetzeSchussA(int n)
{
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from three different pointer types.
    for (HFFarbinterpolationA000* o : {static_cast<HFFarbinterpolationA000*>(&hfA001),
                                       static_cast<HFFarbinterpolationA000*>(&hfA002),
                                       static_cast<HFFarbinterpolationA000*>(&hfA003)})
        o->SetzeN(n);
}

void QuirmInterpolationsInterface1::SetzeSchussB(int n)
{
    // Naming the list type lets each pointer convert to the common base implicitly, so no casts
    // are needed as in SetzeSchussA.
    for (HFFarbinterpolationA000* o : std::initializer_list<HFFarbinterpolationA000*>{
             &hfB001, &hfB002, &hfB004, &hfB006, &hfB007, &hfB008, &hfB009, &hfB010, &hfB011, &hfB012})
        o->SetzeN(n);
}

// The entries below pass half the shot count as spaltenSchritt, for example 8 and 4, which gives
// the mode {8, 1, 4}.
int QuirmInterpolationsInterface1::HochbildA(int n, int spaltenSchritt, int version, CBereich_Offset* b,
                                            I2Matrix* ein, I2Matrix* a1, I2Matrix* a2, I2Matrix* a3)
{
    SetzeSchussA(n);
    // The lambda captures the parameters by reference, which holds because HochbildEintritt calls
    // it before returning and does not store it.
    return HochbildEintritt({n, 1, spaltenSchritt}, [&] { return HighFrameAMitRand(version, b, ein, a1, a2, a3); });
}

// The B entries pass a quarter of the shot count, for example 12 and 3, and fill five mode slots:
// {12, 1, 3, 2, 1}.
int QuirmInterpolationsInterface1::HochbildB(int n, int spaltenSchritt, int version, CBereich_Offset* b,
                                            I2Matrix* ein, I2Matrix* a1, I2Matrix* a2, I2Matrix* a3)
{
    SetzeSchussB(n);
    return HochbildEintritt({n, 1, spaltenSchritt, 2, 1},
                            [&] { return HighFrameBMitRand(version, b, ein, a1, a2, a3); });
}

int QuirmInterpolationsInterface1::FuehreHighFrameA4Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                       I2Matrix* a2, I2Matrix* a3)
{
    return HochbildA(4, 2, v, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameA8Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                       I2Matrix* a2, I2Matrix* a3)
{
    return HochbildA(8, 4, v, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameA10Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                        I2Matrix* a2, I2Matrix* a3)
{
    return HochbildA(10, 5, v, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameA12Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                        I2Matrix* a2, I2Matrix* a3)
{
    // This is the A entry that puts 12 into schussmodus[0], the value under which version 3002
    // takes hf001.
    return HochbildA(12, 6, v, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameA16Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                        I2Matrix* a2, I2Matrix* a3)
{
    return HochbildA(16, 8, v, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameB4Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                       I2Matrix* a2, I2Matrix* a3)
{
    return HochbildB(4, 1, v, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameB8Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                       I2Matrix* a2, I2Matrix* a3)
{
    return HochbildB(8, 2, v, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameB12Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                        I2Matrix* a2, I2Matrix* a3)
{
    // As with A12, the count of 12 is what lets version 3008 take hf007 instead of hfB001.
    return HochbildB(12, 3, v, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameB16Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                        I2Matrix* a2, I2Matrix* a3)
{
    return HochbildB(16, 4, v, b, e, a1, a2, a3);
}

// Sets the same mode as HochbildB(8, 2, ...), but delivers a single matrix through its own frame.
int QuirmInterpolationsInterface1::FuehreHighFrameB001Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    SetzeSchussB(8);
    return HochbildEintritt({8, 1, 2, 2, 1}, [&] { return HighFrameB001MitRand(v, b, e, aus); });
}

int QuirmInterpolationsInterface1::FuehreHighFrameD10Aus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                        I2Matrix* a2, I2Matrix* a3)
{
    // Only hfD002 is used on this line, so the count need not be spread over several objects.
    hfD002.SetzeN(10);
    return HochbildEintritt({10, 2, 10, 4, 4}, [&] { return HighFrameDMitRand(v, b, e, a1, a2, a3); });
}

int QuirmInterpolationsInterface1::FuehreHighFrameAus(int v, CBereich_Offset* b, I2Matrix* e, C3I1Matrix* aus)
{
    hfE001.SetzeN(4);
    // The table test sits inside the lambda, so a call without the table still stores the mode and
    // restarts the log before it returns 1.
    return HochbildEintritt({4, 1, 2}, [&] {
        // The 8-bit table is read through the fourth work pointer.
        return kettenPuffer[3] == nullptr ? 1 : HighFrameEMitRand(v, b, e, aus);
    });
}

int QuirmInterpolationsInterface1::FuehreHighFrameAus2(int v, CBereich_Offset* b, I2Matrix* e, C3I1Matrix* aus)
{
    // All five F objects get the count, as HighFrameFKernbereich selects one by version only
    // later.
    for (HFFarbinterpolationE000* o : std::initializer_list<HFFarbinterpolationE000*>{
             &hfF001, &hfF002, &hfF003, &hfF004, &hfF005})
        o->SetzeN(4);
    return HochbildEintritt({4, 1, 1, 2, 1},
                            [&] { return kettenPuffer[3] == nullptr ? 1 : HighFrameFMitRand(v, b, e, aus); });
}

// Runs one of the four starts of a C000 object that lives only for this call, so no setting
// carries over from an earlier run. It leaves schussmodus alone, unlike the entries above. A lauf
// outside 0 to 2 means Start4.
int QuirmInterpolationsInterface1::HochbildC000(int lauf, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                               I2Matrix* a2, I2Matrix* a3)
{
    protokoll.schritte->Clear();
    protokoll.schritte->AddEntry(0, "Start");
    try {
        HFFarbinterpolationC000 c;
        c.zeilenGlaettung = true;
        c.vertikalGlaettung = true;
        c.untereGrenze = 1;
        c.obereGrenze = Maximalwert();
        // The border setting is read from block 3001 on each call; any nonzero value switches it
        // on.
        c.randErgaenzung = bloecke.Block(3001)->ints[0] != 0;
        // 0 after a run; the object's refusal (1, nothing written) is passed on.
        int r = 0;
        switch (lauf) {
        case 0: r = c.Start1(*b, *e, *a1, *a2, *a3); break;
        case 1: r = c.Start2(*b, *e, *a1, *a2, *a3); break;
        case 2: r = c.Start3(*b, *e, *a1, *a2, *a3); break;
        default: r = c.Start4(*b, *e, *a1, *a2, *a3); break;
        }
        // The entry is also written when the object refuses with 1, but not when an int is thrown.
        // The log alone therefore does not prove success.
        protokoll.schritte->AddEntry(1, "Kernbereich");
        return r;
    } catch (int fehler) {
        return fehler;
    }
}

int QuirmInterpolationsInterface1::FuehreHighFrameC000Aus1(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                          I2Matrix* a2, I2Matrix* a3)
{
    return HochbildC000(0, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameC000Aus2(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                          I2Matrix* a2, I2Matrix* a3)
{
    return HochbildC000(1, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameC000Aus3(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                          I2Matrix* a2, I2Matrix* a3)
{
    return HochbildC000(2, b, e, a1, a2, a3);
}

int QuirmInterpolationsInterface1::FuehreHighFrameC000Aus4(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1,
                                                          I2Matrix* a2, I2Matrix* a3)
{
    return HochbildC000(3, b, e, a1, a2, a3);
}

// Frame for the reductions: the callable returns nothing and can report failure only by throwing
// an int, which becomes the result. "Ende" appears in the log only after a run that went through.
// The shot mode is not changed.
template <class Lauf>
int QuirmInterpolationsInterface1::ReduktionsLauf(Lauf&& lauf)
{
    protokoll.schritte->Clear();
    protokoll.schritte->AddEntry(0, "Start");
    try {
        lauf();
    } catch (int fehler) {
        return fehler;
    }
    protokoll.schritte->AddEntry(1, "Ende");
    return 0;
}

// Builds a fresh object per run inside the callable, so an int thrown by its constructor is also
// caught by ReduktionsLauf.
template <class Objekt>
static void HFCreateLauf(CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    Objekt o;
    o.Start(*b, *e, *aus, b->offset);
}

int QuirmInterpolationsInterface1::FuehreHFCreate000Aus(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return ReduktionsLauf([&] { HFCreateLauf<HFCreate000>(b, e, aus); });
}

int QuirmInterpolationsInterface1::FuehreHFCreate001Aus(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return ReduktionsLauf([&] { HFCreateLauf<HFCreate001>(b, e, aus); });
}

int QuirmInterpolationsInterface1::FuehreHFCreate002Aus(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return ReduktionsLauf([&] { HFCreateLauf<HFCreate002>(b, e, aus); });
}

int QuirmInterpolationsInterface1::FuehreHFCreate003Aus(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return ReduktionsLauf([&] { HFCreateLauf<HFCreate003>(b, e, aus); });
}

int QuirmInterpolationsInterface1::FuehreHFCreate005Aus(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return ReduktionsLauf([&] { HFCreateLauf<HFCreate005>(b, e, aus); });
}

int QuirmInterpolationsInterface1::FuehreHFCreate008Aus(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return ReduktionsLauf([&] { HFCreateLauf<HFCreate008>(b, e, aus); });
}

// Takes only the geometry from the HFCreate006 object and does the averaging itself. Setze and
// BereichInit come before the start positions and sizes are read.
int QuirmInterpolationsInterface1::FuehreHFCreate006Aus(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return ReduktionsLauf([&] {
        HFCreate006 o;
        o.Setze(*b, *e, *aus);
        o.BereichInit(b->offset);
        const int y0 = o.ErsteZeile(), x0 = o.ErsteSpalte(), r = o.Zeilen(), c = o.Spalten();
        // Each group of five rows gives one output row from its rows y and y + 2. With y0 = 0 and
        // r = 30, y runs 0, 5, 10, 15 and fills output rows 0 to 3; r of 10 or less writes
        // nothing. Row offsets are multiplied as ptrdiff_t so that large images do not overflow an
        // int.
        for (int y = y0, k = 0; y < y0 + r - 10; y += 5, ++k)
            Viermittelzeile(e->pixels + std::ptrdiff_t(y) * e->columns,
                            e->pixels + std::ptrdiff_t(y + 2) * e->columns,
                            aus->pixels + std::ptrdiff_t(k) * aus->columns, x0, c);
    });
}

// Works like 006, but with a pattern that repeats every 20 rows and yields two output rows per
// period.
int QuirmInterpolationsInterface1::FuehreHFCreate007Aus(int, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return ReduktionsLauf([&] {
        HFCreate007 o;
        o.Setze(*b, *e, *aus);
        o.BereichInit(b->offset);
        const int y0 = o.ErsteZeile(), x0 = o.ErsteSpalte(), r = o.Zeilen(), c = o.Spalten();
        auto zeile = [&](int y, int abstand, int k) {
            Viermittelzeile(e->pixels + std::ptrdiff_t(y) * e->columns,
                            e->pixels + std::ptrdiff_t(y + abstand) * e->columns,
                            aus->pixels + std::ptrdiff_t(k) * aus->columns, x0, c);
        };
        // The body advances y by 11 and then 9, while the header advances only k. With y0 = 0 and
        // r = 60, rows 2 and 8, 13 and 17, 22 and 28, 33 and 37 give output rows 0 to 3, and y =
        // 42 ends the loop. The bound keeps the farthest row read, 15 below y, inside the range.
        for (int y = y0 + 2, k = 0; y < y0 + r - 20; k += 2) {
            zeile(y, 6, k);
            y += 11;
            zeile(y, 4, k + 1);
            y += 9;
        }
    });
}

// Same reduction as FuehreHFCreate007Aus; the version passed along has no effect there.
int QuirmInterpolationsInterface1::FuehreHFCreate007Aus2(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return FuehreHFCreate007Aus(v, b, e, aus);
}

int QuirmInterpolationsInterface1::FuehreHFCreate007Aus3(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* aus)
{
    return FuehreHFCreate007Aus(v, b, e, aus);
}
