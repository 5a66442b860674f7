/*
 * The colour-difference group runs as a whole several times, while the green group stays as
 * inherited. The count comes in through SetzeParameter, which caps it at kMaxIterationen;
 * Wiederholungen raises it to at least 1 where it is used, for the runs and for the step count
 * alike.
 */
#include "rauschfilterlm003a.h"

#include <algorithm>

int RauschfilterLM003A::NormierteZeilenWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n,
                                                 I2Matrix* v, int schwelle1, int schwelle2, int typ3, int laenge3,
                                                 int typ4, int laenge4)
{
    NormierteGruppe({true, x, y, w, k, n, v, schwelle1, schwelle2, typ3, laenge3, typ4, laenge4},
                    Wiederholungen(IterationenB), false);
    return 0;
}

int RauschfilterLM003A::AnzahlSchritteFarbDifferenzen()
{
    // A count of 3 gives 145 steps; a stored 0 counts as one run and gives 65.
    return 40 * Wiederholungen(IterationenB) + 25;
}

int RauschfilterLM003A::AnzahlSchritte()
{
    return 21;
}

int RauschfilterLM003A::SetzeParameter(const RauschfilterPrm* prm)
{
    if (RauschfilterLM003::SetzeParameter(prm) == 0)
        return 0;
    // Only the upper end is cut: 50 is stored as 32, but 0 or a negative count is kept and handed
    // back unchanged by HoleParameter.
    IterationenB = std::min(prm->iterationenFarbDifferenzen, kMaxIterationen);
    return 1;
}

int RauschfilterLM003A::HoleParameter(RauschfilterPrm* prm)
{
    RauschfilterLM003::HoleParameter(prm);
    prm->iterationenFarbDifferenzen = IterationenB;
    return 1;
}

int RauschfilterLM003A::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungDerLinie(kapazitaet, laenge, text, "RauschfilterLM003A::",
                                "Glaettung + Wichtung( Original, Glaettung) Zeilenvaiante");
}
