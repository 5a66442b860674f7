/*
 * The three colour thresholds are scaled inversely to the channel gains: the channel with the
 * largest gain keeps its threshold and weaker ones get a higher one. The gains are also stored for
 * reading back, and a changed maximum goes through the inherited table refresh.
 */
#include "rauschfilterlm003c.h"

#include <algorithm>

int RauschfilterLM003C::SetzeKanalVerstaerkung(const int* maximum, const double* verstaerkung)
{
    const int alt = GwMax;
    GwMax = *maximum;
    std::copy(verstaerkung, verstaerkung + 3, KanalVerstaerkung);
    NeuesMaximum(alt);
    const double g = *std::max_element(KanalVerstaerkung, KanalVerstaerkung + 3);
    // Written as a negation so that a NaN maximum also ends here; the gains are stored by then,
    // the thresholds untouched.
    if (!(g > 0.0))
        return 0;
    std::int32_t* schwellen[3] = {&SchwelleRot, &SchwelleGruen, &SchwelleBlau};
    // Gains 2.0, 1.0, 1.5 on thresholds of 100 give 100, 200 and 133. The same call again starts
    // from these and takes green to 400.
    for (int i = 0; i < 3; ++i)
        if (KanalVerstaerkung[i] > 0.0)
            *schwellen[i] = static_cast<std::int32_t>(*schwellen[i] * g / KanalVerstaerkung[i] + 0.5);
    return 0;
}

int RauschfilterLM003C::HoleKanalVerstaerkung(int* maximum, double* verstaerkung)
{
    *maximum = GwMax;
    std::copy(KanalVerstaerkung, KanalVerstaerkung + 3, verstaerkung);
    return 0;
}

int RauschfilterLM003C::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungDerLinie(kapazitaet, laenge, text, "RauschfilterLM003C::",
                                "Glaettung + Wichtung( Original, Glaettung) Zeilenvaiante + DaempfungsLUT");
}
