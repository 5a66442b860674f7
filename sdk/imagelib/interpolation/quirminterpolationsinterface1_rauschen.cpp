// Noise-filter operations of the interpolation facade: three colour planes, one plane and one
// Bayer mosaic, the whole-image forms through the work planes, and the descriptions. The
// iterated filters are made for one run; SUSAN and the adaptive filter are members.
#include "interpolation/quirminterpolationsinterface1.h"

#include "denoise/rauschfilterkrmglt000.h"
#include "denoise/rauschfilterlm001.h"
#include "denoise/rauschfilterlm002.h"
#include "denoise/rauschfilterlm003.h"
#include "denoise/rauschfilterlm003a.h"
#include "denoise/rauschfilterlm003b.h"
#include "denoise/rauschfilterlm003c.h"
#include "denoise/rauschfilterlm003d.h"
#include "denoise/rauschfilterlm010.h"
#include "denoise/rauschfilterlm013.h"
#include "denoise/rauschfilterprm.h"
#include "development/adprocessing001.h"
#include "interpolation/laufergebnis.h"
#include "interpolation/quirminterpolationsinterface1_laufmuster.h"

#include <cstring>

namespace {

// Runs the facade's noise filters on three planes, one plane or a Bayer mosaic, with one central
// function choosing the algorithm from the version number. The public methods check their
// pointers, some replace a negative version by the configured one, and they hand over arrays of
// input and output planes. The central function reads block 6001, takes the progress total for the
// version and form, and then either uses a filter member, filters the output in place, or builds a
// fresh filter that is configured and started through a generic lambda. A version that finds no
// case ends in SUSAN. The whole-image methods go through the region methods.
enum class Form { Drei, Eins, Bayer };

// The progress total of a version's iterated filter in one form; -1 when the form has no
// case for the version (SUSAN then runs as for 6003).
int Schritte(int version, Form form, const int* ints)
{
    // Zero and negative entries count as 1. With ints[31] = 2, ints[32] = 3 and ints[33] = 0,
    // three planes give 4 + 3 + 1 = 8 steps, one plane gives 3 and a mosaic 4 * 3 = 12.
    const int b = ints[32] > 0 ? ints[32] : 1;
    if (version >= 6016 && version <= 6018) {
        if (form == Form::Eins)
            return b;
        if (form == Form::Bayer)
            return 4 * b;
        const int a = ints[31] > 0 ? ints[31] + 2 : 3;
        return a + b + (ints[33] > 0 ? ints[33] : 1);
    }
    // The columns follow the order of Form, so a new enumerator needs a new column. Entries of -2
    // and -3 mark totals computed from the block below, while -1 is returned as it stands and
    // means no case.
    static const int kTabelle[][4] = {
        // version, three planes, one plane, Bayer
        {6005, 15, 4, 16},  {6006, -2, -1, -2}, {6007, 18, 5, 20},  {6008, 47, 15, 60},
        {6009, 65, 21, 84}, {6010, 15, 4, 16},  {6011, 65, 21, 84}, {6019, -3, 21, 84},
        {6020, -3, 21, 84}, {6021, -3, 21, 84}, {6022, -3, -1, -1},
    };
    for (const auto& z : kTabelle) {
        if (z[0] != version)
            continue;
        const int s = z[1 + static_cast<int>(form)];
        // These totals depend on the settings: ints[21] = 4 gives 12 steps for 6006, and ints[19]
        // = 1 gives 65 for 6019 to 6021 on three planes.
        if (s == -2)
            return 3 * ints[21];
        if (s == -3)
            return 40 * ints[19] + 25;
        return s;
    }
    return -1;
}

// Calls f with a fresh filter of the version's class; false for a version without one.
template <class F>
bool MitFilter(int version, F&& f)
{
    // Each case has its own filter type, so f must be callable with all of them, and what it does
    // must compile for each. The filter dies at the end of its case, so f must not keep a
    // reference to it.
    switch (version) {
    case 6005: { RauschfilterLM000 x; f(x); return true; }
    case 6007: { RauschfilterLM001 x; f(x); return true; }
    case 6008: { RauschfilterLM002 x; f(x); return true; }
    case 6009: { RauschfilterLM003 x; f(x); return true; }
    case 6010: { RauschfilterLM010 x; f(x); return true; }
    case 6011: { RauschfilterLM013 x; f(x); return true; }
    case 6016: { RauschfilterKrmGlt000 x; f(x); return true; }
    case 6017: { RauschfilterKrmGlt001 x; f(x); return true; }
    case 6018: { RauschfilterKrmGlt002 x; f(x); return true; }
    case 6019: { RauschfilterLM003A x; f(x); return true; }
    case 6020: { RauschfilterLM003B x; f(x); return true; }
    case 6021: { RauschfilterLM003C x; f(x); return true; }
    case 6022: { RauschfilterLM003D x; f(x); return true; }
    default: return false;
    }
}

// What a per-run filter is configured from.
struct Einstellung {
    // Filled by a raw copy from the start of the noise block's ints, so its fields must keep the
    // order and size of those entries.
    RauschfilterPrm prm;
    int maximum;
    const double* verstaerkung;  // the three doubles of the general block
    // This pointer and the two after it are borrowed from the facade and are not released here.
    AblaufUeberwachung* monitor;
    CTimeTable* protokoll;
    WurzelLuts000* luts;
};

// Overload resolution picks the closest Konfiguriere for the filter's static type, so this one
// serves the classes derived from RauschfilterLM000 that have no nearer overload. The settings
// outlive the filter, which keeps the passed addresses valid for the whole run.
void Konfiguriere(RauschfilterLM000& f, const Einstellung& e)
{
    f.SetzeParameter(&e.prm);
    f.SetzeMaximalwert(&e.maximum);
    f.SetzeAblaufUeberwachung(e.monitor);
    f.SetzeZeitTabelle(e.protokoll);
}

void Konfiguriere(RauschfilterLM003B& f, const Einstellung& e)
{
    // The cast selects the base overload. Without it the call would resolve to this same function
    // and recurse without end.
    Konfiguriere(static_cast<RauschfilterLM000&>(f), e);
    // The shared LUT pair is rebuilt only when threshold, shifts or maximum changed.
    f.SetzeWurzelLuts(e.luts);
}

void Konfiguriere(RauschfilterLM003C& f, const Einstellung& e)
{
    // Cast for the same reason as in the overload above: the common settings come from the base
    // version, then the channel gains and the shared tables are added.
    Konfiguriere(static_cast<RauschfilterLM000&>(f), e);
    f.SetzeKanalVerstaerkung(&e.maximum, e.verstaerkung);
    f.SetzeWurzelLuts(e.luts);
}

// The KrmGlt family keeps its own maximum 16383 whatever the facade's is.
void Konfiguriere(RauschfilterKrmGlt000& f, const Einstellung& e)
{
    f.SetzeParameter(&e.prm);
    f.SetzeAblaufUeberwachung(e.monitor);
    f.SetzeZeitTabelle(e.protokoll);
}

// Adapts the monitor's callback to the form ADProcessing001 takes. The lambda holds a copy of the
// callback pointer and not the monitor, and with no callback set an empty Fortschritt is returned.
ADProcessing001::Fortschritt Rueckruf(const AblaufUeberwachung& m)
{
    if (m.callback1 == nullptr)
        return {};
    return [cb = m.callback1](int fertig, int gesamt) { return static_cast<int>(cb(fertig, gesamt)); };
}


// Declared ahead because RauschLauf calls it before its definition. Both arrays need three valid
// planes, with green at index 1.
int GruenDifferenzLauf(QuirmInterpolationsInterface1& f, const CBereich_Offset& bereich, I2Matrix* const* ein,
                       I2Matrix* const* aus);

// One run of the version's filter in one form, read afresh from the noise block.
int RauschLauf(QuirmInterpolationsInterface1& f, int version, Form form, const CBereich_Offset& bereich,
               I2Matrix* const* ein, I2Matrix* const* aus)
{
    const ParameterBlock& b = *f.bloecke.Block(6001);
    const int max = f.Maximalwert();
    // The single-plane callers fill only index 0 and leave the rest null, so the loops below must
    // stop at this count.
    const int anzahl = form == Form::Drei ? 3 : 1;
    return OhneWurf([&] {
        int ergebnis = 0;
        // The adaptive filter is a member that lives on between runs, so Init comes first each
        // time to bring in the current maximum and settings. The planes are filtered
        // independently, and the result is 0 once the loop is through.
        if (version == 6002) {
            f.rauschfilterAdaptiv.Init(max, b.doubles[0], b.ints[0], b.ints[1] != 0, b.doubles[1]);
            for (int i = 0; i < anzahl; ++i) {
                if (form == Form::Bayer)
                    f.rauschfilterAdaptiv.FilterBereichBayer(bereich, *ein[i], *aus[i]);
                else
                    f.rauschfilterAdaptiv.FilterBereich(bereich, *ein[i], *aus[i]);
            }
            return 0;
        }
        // The difference method needs all three planes. In the other forms 6004 goes on, gets -1
        // from Schritte and ends in SUSAN.
        if (version == 6004 && form == Form::Drei)
            return GruenDifferenzLauf(f, bereich, ein, aus);
        const int schritte = Schritte(version, form, b.ints);
        // The one-plane total of 6006 is -1, so that form goes on to SUSAN. Only three planes and
        // the mosaic enter here, which means the FiltereBild call below handles the mosaic.
        if (version == 6006 && schritte >= 0) {
            ADProcessing001 ad;
            // ADProcessing001 is given only the output planes and works on them in place, so the
            // input region has to be copied there first.
            for (int i = 0; i < anzahl; ++i)
                bereich.BereichCopyI2(*ein[i], *aus[i]);
            ad.SetzeParameter(b.ints, b.doubles);
            ad.SetzeBildart(bereich.offset, max);
            return f.protokoll.Ueberwacht(schritte, [&] {
                return form == Form::Drei ? ad.FiltereDreiEbenen(*aus[0], *aus[1], *aus[2], Rueckruf(f.protokoll.monitor))
                                          : ad.FiltereBild(*aus[0], Rueckruf(f.protokoll.monitor));
            });
        }
        Einstellung e{{}, max, f.bloecke.Block(1999)->doubles, &f.protokoll.monitor, f.protokoll.algorithmen.get(),
                      &f.wurzelLuts};
        // The bytes are taken over unconverted, so RauschfilterPrm must stay trivially copyable
        // and no larger than the block's int array.
        std::memcpy(&e.prm, b.ints, sizeof e.prm);
        // MitFilter only reports whether a class exists, so the status leaves this lambda through
        // the captured ergebnis. Configuring comes before the start, as the filter is newly built
        // and knows no settings yet.
        auto lauf = [&](auto& filter) {
            Konfiguriere(filter, e);
            // The filter reads the planes that BereichsMuster hands in as q, not ein, but writes
            // straight to aus. The region passed along with q is not needed.
            ergebnis = f.BereichsMuster(bereich, ein, aus, anzahl, [&](I2Matrix* const* q, const CBereich_Offset&) {
                return f.protokoll.Ueberwacht(schritte, [&] {
                    switch (form) {
                    case Form::Drei: return filter.StartFarbDifferenzen(q[0], q[1], q[2], aus[0], aus[1], aus[2]);
                    case Form::Eins: return filter.Start(q[0], aus[0]);
                    default: return filter.StartBM(q[0], aus[0]);
                    }
                });
            });
        };
        // The step test must come first, since a class may exist without supporting the form. For
        // 6022 on a mosaic the table gives -1, so && stops before MitFilter would start
        // RauschfilterLM003D.
        if (schritte >= 0 && MitFilter(version, lauf))
            return ergebnis;
        // Every version without a case of its own filters with SUSAN.
        f.rauschfilterSUSAN.Init(max, b.ints[2], b.doubles[2], b.ints[3]);
        // The loop does not stop at a failing plane: the remaining ones are still filtered, and
        // Merke gathers their answers in one result.
        for (int i = 0; i < anzahl; ++i)
            Merke(ergebnis, form == Form::Bayer ? f.rauschfilterSUSAN.FilterBayer(bereich, *ein[i], *aus[i])
                                                : f.rauschfilterSUSAN.Filter(bereich, *ein[i], *aus[i]));
        return ergebnis;
    });
}

// Version 6004 on three planes: SUSAN on green, red and blue carried as differences to it.
int GruenDifferenzLauf(QuirmInterpolationsInterface1& f, const CBereich_Offset& bereich, I2Matrix* const* ein,
                       I2Matrix* const* aus)
{
    const ParameterBlock& b = *f.bloecke.Block(6001);
    const int max = f.Maximalwert();
    // Only green needs a work plane, because its filtered version goes to aus[1] while SUSAN still
    // reads the unfiltered one. A failure returns 2 before an output has been touched.
    if (f.arbeitsbilder.PasseArbeitsebene2AnBereich(&bereich) != 0)
        return 2;
    I2Matrix& gruen = f.arbeitsbilder.ebenen[1];
    bereich.BereichCopyI2(*ein[0], *aus[0]);
    bereich.BereichCopyI2(*ein[1], gruen);
    bereich.BereichCopyI2(*ein[2], *aus[2]);
    // The copies hold just the region, so from here on coordinates start at 0 and the caller's
    // bereich no longer applies. A work plane of 200 columns and 100 rows gives 0, 0, 199, 99.
    CBereich innen;
    innen.Set(0, 0, gruen.columns - 1, gruen.rows - 1);
    // Red and blue travel as differences to green while green alone is filtered.
    innen.FarbDifferenzenPur(*aus[0], gruen, *aus[2], max);
    f.rauschfilterSUSAN.Init(max, b.ints[2], b.doubles[2], b.ints[3]);
    int ergebnis = f.rauschfilterSUSAN.Filter(innen, gruen, *aus[1]);
    // The differences were taken to unfiltered green but are added to the filtered green in
    // aus[1], so a change SUSAN makes to green carries over to red and blue. This step must
    // therefore follow the filter.
    innen.FarbSummenPurMitGrenze(*aus[0], *aus[1], *aus[2], max);
    f.arbeitsbilder.GibArbeitsebenenFrei();
    return ergebnis;
}

} // namespace

int QuirmInterpolationsInterface1::FuehreRauschfilterAus(int version, CBereich_Offset* bereich, I2Matrix* ein1,
                                                         I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                                         I2Matrix* aus2, I2Matrix* aus3)
{
    if (bereich == nullptr || !ein1 || !ein2 || !ein3 || !aus1 || !aus2 || !aus3)
        return 8;
    // Resolved before the run, because RauschLauf takes the number as it stands and would treat a
    // negative one as a version without a case.
    if (version < 0)
        version = bloecke.Block(18001)->ints[1];
    I2Matrix* ein[3] = {ein1, ein2, ein3};
    I2Matrix* aus[3] = {aus1, aus2, aus3};
    return protokoll.Bereich(*bereich, true, [&] { return RauschLauf(*this, version, Form::Drei, *bereich, ein, aus); });
}

int QuirmInterpolationsInterface1::FuehreRauschfilterKanalAus(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                              I2Matrix* aus)
{
    if (bereich == nullptr || ein == nullptr || aus == nullptr)
        return 8;
    // The null entries only bring the array to the common shape; with Form::Eins the run touches
    // index 0 alone.
    I2Matrix* e[3] = {ein, nullptr, nullptr};
    I2Matrix* a[3] = {aus, nullptr, nullptr};
    return protokoll.Bereich(*bereich, false, [&] { return RauschLauf(*this, version, Form::Eins, *bereich, e, a); });
}

int QuirmInterpolationsInterface1::FuehreRauschfilterBMAus(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                           I2Matrix* aus)
{
    if (bereich == nullptr || ein == nullptr || aus == nullptr)
        return 8;
    I2Matrix* e[3] = {ein, nullptr, nullptr};
    I2Matrix* a[3] = {aus, nullptr, nullptr};
    return protokoll.Bereich(*bereich, false, [&] { return RauschLauf(*this, version, Form::Bayer, *bereich, e, a); });
}

int QuirmInterpolationsInterface1::FuehreRauschfilterBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2,
                                                             I2Matrix* ebene3)
{
    if (ebene1 == nullptr || ebene2 == nullptr || ebene3 == nullptr)
        return 8;
    // Replacing a negative version here lets the log text below carry the version that really
    // runs, and the region method then finds nothing left to replace.
    if (version < 0)
        version = bloecke.Block(18001)->ints[1];
    I2Matrix* bilder[3] = {ebene1, ebene2, ebene3};
    // The caller's planes are both source and destination, and the pattern supplies the lambda
    // with the planes to read as q and those to write as z.
    return GanzesBildMuster("RauschFilter %d : %d %d %d %d", version, bilder, 3,
                            [&](CBereich_Offset* b, I2Matrix* const* q, I2Matrix* const* z) {
                                return FuehreRauschfilterAus(version, b, q[0], q[1], q[2], z[0], z[1], z[2]);
                            });
}

int QuirmInterpolationsInterface1::FuehreRauschfilterKanalBildAus(int version, I2Matrix* ebene)
{
    if (ebene == nullptr)
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[1];
    I2Matrix* bilder[1] = {ebene};
    return GanzesBildMuster("RauschFilter %d : %d %d %d %d", version, bilder, 1,
                            [&](CBereich_Offset* b, I2Matrix* const* q, I2Matrix* const* z) {
                                return FuehreRauschfilterKanalAus(version, b, q[0], z[0]);
                            });
}

int QuirmInterpolationsInterface1::HoleRauschfilterBeschreibung(int version, int kapazitaet, int* laenge, char* text)
{
    return OhneWurf([&] {
        int r = 0;
        // The description is fetched inside the lambda, since the filter exists only there.
        // Versions without a class in MitFilter, such as 6002 or 6006, get the text of
        // RauschfilterLM000, the class of 6005.
        if (!MitFilter(version, [&](auto& f) { r = f.Beschreibung(kapazitaet, laenge, text); })) {
            RauschfilterLM000 f;
            r = f.Beschreibung(kapazitaet, laenge, text);
        }
        return r;
    });
}
