/*
 * The group's difference step is replaced by one that also multiplies each difference by a gain
 * looked up at the pixel's own value. The gain table stays in the borrowed WurzelLuts object, and
 * only a raw pointer to it is kept here. That pointer is fetched again when the object, the
 * parameters or the maximum change, and once more in Vorpruefung ahead of a run.
 */
#include "rauschfilterlm003b.h"

#include <algorithm>
#include <cstdlib>

template <class Index>
void RauschfilterLM003B::Gewichte(const I2Matrix* a, I2Matrix* b, Index index)
{
    // With unequal sizes or no table b stays as it was, and the two callers still return 0.
    if (!GleicheGroesse(a, b) || !VerstaerkungsLut || !WurzelLuts)
        return;
    // Indices stay inside the table and at most GwMax.
    const std::int32_t grenze = std::min(GwMax, WurzelLuts->Maximum());
    const std::uint16_t* lut = VerstaerkungsLut;
    const int shift = LutShift2;
    const std::uint16_t* x = a->pixels;
    std::uint16_t* y = b->pixels;
    const std::int64_t anzahl = static_cast<std::int64_t>(a->rows) * a->columns;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        // b is input and output at once, so its old value must be read before the result replaces
        // it.
        const std::int32_t c = y[i];
        // Only the upper end is capped, so index must not return a negative value; both callers
        // keep to that.
        const std::int32_t stelle = std::min(index(c), grenze);
        // With a pixel of 1100, c = 1000, gain 32 and LutShift2 = 6 the result is 100 x 32 >> 6 =
        // 50. The product is formed unsigned because 65535 x 65535 fits 32 unsigned bits but not a
        // signed int.
        y[i] = static_cast<std::uint16_t>((static_cast<std::uint32_t>(std::abs(x[i] - c)) * lut[stelle]) >> shift);
    }
}

int RauschfilterLM003B::WichtungsBerechnungA(const I2Matrix* a, I2Matrix* b)
{
    Gewichte(a, b, [](std::int32_t c) { return c; });
    return 0;
}

int RauschfilterLM003B::WichtungsBerechnungB(const I2Matrix* a, I2Matrix* b)
{
    const std::int32_t gwMax = GwMax;
    // A value equal to GwMax stands for difference zero and reads entry 0. With GwMax = 4095, 4000
    // and 4190 lie equally far away and both read entry 95.
    Gewichte(a, b, [gwMax](std::int32_t c) { return std::abs(c - gwMax); });
    return 0;
}

void RauschfilterLM003B::DifferenzSchritt(const Gruppe& g)
{
    if (g.farbe)
        WichtungsBerechnungB(g.v, g.y);
    else
        WichtungsBerechnungA(g.v, g.y);
    ProtokolliereSchritt("WichtungsBerechnung", 0, 0);
}

int RauschfilterLM003B::Vorpruefung(bool mosaik)
{
    // Other holders of the object may have had it rebuilt since the last refresh, so the pointer
    // is taken anew before it is tested.
    if (WurzelLuts)
        VerstaerkungsLut = WurzelLuts->VerstaerkungsTabelle();
    if (!WurzelLuts || !VerstaerkungsLut || GwMax < 0 || WurzelLuts->Maximum() < GwMax)
        return 7;
    return RauschfilterLM003A::Vorpruefung(mosaik);
}

int RauschfilterLM003B::SetzeWurzelLuts(WurzelLuts000* luts)
{
    WurzelLuts = luts;
    // The old object's table must be forgotten first: with luts null, AktualisiereLuts returns
    // early and would leave the pointer standing.
    VerstaerkungsLut = nullptr;
    AktualisiereLuts();
    return 0;
}

int RauschfilterLM003B::AktualisiereLuts()
{
    if (!WurzelLuts)
        return 1;
    WurzelLuts->Aktualisiere(LutSchwelle, LutShift1, LutShift2, GwMax);
    VerstaerkungsLut = WurzelLuts->VerstaerkungsTabelle();
    return 0;
}

void RauschfilterLM003B::NeuesMaximum(int alt)
{
    if (GwMax != alt)
        AktualisiereLuts();
}

int RauschfilterLM003B::SetzeMaximalwert(const int* wert)
{
    // The old maximum is kept so that NeuesMaximum can tell whether the base call changed it and
    // skip the refresh otherwise.
    const int alt = GwMax;
    RauschfilterLM003A::SetzeMaximalwert(wert);
    NeuesMaximum(alt);
    return 1;
}

int RauschfilterLM003B::SetzeParameter(const RauschfilterPrm* prm)
{
    if (RauschfilterLM003A::SetzeParameter(prm) == 0)
        return 0;
    // An out-of-range value does not refuse the record, the former one simply stays. Zero is out
    // of range for the threshold but valid for both shifts, so an all-zero record sets the shifts
    // to 0.
    if (prm->lutSchwelle >= 1)
        LutSchwelle = prm->lutSchwelle;
    if (prm->lutShift1 >= 0 && prm->lutShift1 <= 15)
        LutShift1 = prm->lutShift1;
    if (prm->lutShift2 >= 0 && prm->lutShift2 <= 15)
        LutShift2 = prm->lutShift2;
    AktualisiereLuts();
    return 1;
}

int RauschfilterLM003B::HoleParameter(RauschfilterPrm* prm)
{
    RauschfilterLM003A::HoleParameter(prm);
    prm->lutSchwelle = LutSchwelle;
    prm->lutShift1 = LutShift1;
    prm->lutShift2 = LutShift2;
    return 1;
}

int RauschfilterLM003B::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return BeschreibungDerLinie(kapazitaet, laenge, text, "RauschfilterLM003B::",
                                "Glaettung + Wichtung( Original, Glaettung) Zeilenvaiante + DaempfungsLUT");
}
