/*
 * Both groups pass their repetition count to NormierteGruppe with the fixed-weights flag set, so
 * the weights are formed once and only the weighted mean and the blend repeat. Green counts with
 * IterationenA, set here, and the colour differences with IterationenB, set further up the
 * SetzeParameter chain.
 */
#include "rauschfilterlm003d.h"

#include <algorithm>

int RauschfilterLM003D::NormierteZeilenWichtungA(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                                 I2Matrix* v, int schwelle, int typ1, int laenge1, int typ2,
                                                 int laenge2)
{
    // Green has a single threshold; the second is passed as 0 and Komplement does not read it
    // while farbe is false.
    NormierteGruppe({false, x, y, w, k, n, v, schwelle, 0, typ1, laenge1, typ2, laenge2},
                    Wiederholungen(IterationenA), true);
    return 0;
}

int RauschfilterLM003D::NormierteZeilenWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                                 I2Matrix* v, int schwelle1, int schwelle2, int typ3, int laenge3,
                                                 int typ4, int laenge4)
{
    // The last argument is the whole difference from RauschfilterLM003A, which passes false and so
    // has the weights recomputed in each run.
    NormierteGruppe({true, x, y, w, k, n, v, schwelle1, schwelle2, typ3, laenge3, typ4, laenge4},
                    Wiederholungen(IterationenB), true);
    return 0;
}

int RauschfilterLM003D::SetzeParameter(const RauschfilterPrm* prm)
{
    // A refused record must end here, before IterationenA changes, so that the old settings stay
    // together.
    if (RauschfilterLM003C::SetzeParameter(prm) == 0)
        return 0;
    IterationenA = std::min(prm->iterationenGruen, kMaxIterationen);
    AktualisiereLuts();
    return 1;
}

int RauschfilterLM003D::HoleParameter(RauschfilterPrm* prm)
{
    RauschfilterLM003C::HoleParameter(prm);
    prm->iterationenGruen = IterationenA;
    return 1;
}

int RauschfilterLM003D::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungDerLinie(kapazitaet, laenge, text, "RauschfilterLM003D::",
                                "Glaettung + Wichtung( Original, Glaettung) Zeilenvaiante + DaempfungsLUT");
}
