// Anti-moire runs after demosaicing: the sieve filters (members), the band-pass filters (built
// per call from their block) and the sigma filters (members).
#include "interpolation/quirminterpolationsinterface1.h"

#include "interpolation/fortschrittsadapter.h"
#include "multishot/bpmoirefilter.h"

namespace {

// Progress ticks the band-pass run is given.
constexpr int kBandpassSchritte = 25;

} // namespace

// An int thrown while the filter is prepared or run becomes the return value, so callers see one
// kind of result code.
int QuirmInterpolationsInterface1::FuehreSiebmoireFilterAus(int version, CBereich_Offset* bereich, I2Matrix* ein1,
                                                           I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                                           I2Matrix* aus2, I2Matrix* aus3)
{
    // Built outside the try, so it stays in place until the function returns, on the catch path
    // too.
    AktiveFassade aktiv(this);
    try {
        // Inside a chain the enclosing operation has set the progress count already.
        if (!protokoll.kette)
            SetzeFortschrittsStand(version, 0, 0, 0, HoleFortschrittsSchritte(version, bereich, ein1));
        // moireFilter006 is the fallback: a version without a case below, such as 4005 or 4007,
        // runs it and is not rejected.
        RGBMoireFilter000* filter = &moireFilter006;
        switch (version) {
        case 4003: filter = &moireFilter002; break;
        case 4004: filter = &moireFilter003; break;
        case 4006: filter = &moireFilter005; break;
        case 4008: filter = &moireFilter007; break;
        default: break;
        }
        // The filters are members and outlive the call, so the maximum is set again on the chosen
        // one before each Start.
        filter->SetzeMaxWert(Maximalwert());
        return filter->Start(bereich, ein1, ein2, ein3, aus1, aus2, aus3);
    } catch (int e) {
        return e;
    }
}

int QuirmInterpolationsInterface1::FuehreBPMoireFilterAus(int version, CBereich_Offset* bereich, I2Matrix* ein1,
                                                         I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                                         I2Matrix* aus2, I2Matrix* aus3)
{
    return protokoll.Bereich(*bereich, true, [&] {
        // A negative version means the stored choice. It is resolved before the filter is picked:
        // with ints[3] equal to 7002 a call with -1 runs BPMoireFilter011, with another value
        // BPMoireFilter013.
        if (version < 0)
            version = bloecke.Block(18001)->ints[3];
        try {
            protokoll.monitor.Reset();
            // Taking the base class by reference lets one body set up and start both filter types.
            // The settings have to be in place before Start.
            auto lauf = [&](BPMoireFilter011& f) {
                // A fresh filter carries the fixed settings: mode 0, K2 10, dilations 2 and 3.
                f.SetzeParameter(bloecke.Block(7001)->ints);
                const std::int32_t maximum = Maximalwert();
                // The filter gets an address, and the local lives in the same body as the Start
                // call, so it is still there during the run.
                f.SetzeMaxWert(&maximum);
                f.SetzeAblaufUeberwachung(&protokoll.monitor);
                f.SetzeTimeTable(protokoll.algorithmen.get());
                protokoll.monitor.total = kBandpassSchritte;
                const int r = f.Start(bereich, ein1, ein2, ein3, aus1, aus2, aus3);
                // The monitor moves on by the full 25 steps once Start returns, whatever result r
                // holds.
                protokoll.monitor.Weiter(kBandpassSchritte);
                return r;
            };
            if (version == 7002) {
                BPMoireFilter011 f;
                return lauf(f);
            }
            BPMoireFilter013 f;
            return lauf(f);
        } catch (int e) {
            return e;
        }
    });
}

// The region has no name because it is not used: Start gets the planes alone. Version 8004 selects
// sigmaFilter003, and other values select sigmaFilter004.
int QuirmInterpolationsInterface1::FuehreSigmaMoireFilterAus(int version, CBereich_Offset*, I2Matrix* ein1,
                                                            I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                                            I2Matrix* aus2, I2Matrix* aus3)
{
    try {
        protokoll.monitor.Reset();
        // The casts give both branches the same base type, so f refers to the member itself with
        // its stored parameters.
        SigmaMoireFilter000& f = version == 8004 ? static_cast<SigmaMoireFilter000&>(sigmaFilter003)
                                                 : static_cast<SigmaMoireFilter000&>(sigmaFilter004);
        const int schritte = f.Schrittzahl();
        protokoll.monitor.total = schritte;
        const int r = f.Start(ein1, ein2, ein3, aus1, aus2, aus3);
        protokoll.monitor.Weiter(schritte);
        return r;
    } catch (int e) {
        return e;
    }
}
