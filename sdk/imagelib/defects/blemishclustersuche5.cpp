/*
 * Checks each image row in a forward and a backward pass against a level and slope kept separately
 * for alternating pixels. Fenster seeds both phases at the start of a pass, overwriting what the
 * previous pass left in them. Modell bundles the current factors with the absolute thresholds, so
 * SetzeAbsolut has to run after a change of the factors.
 */
#include "blemishclustersuche5.h"

BlemishClusterSuche5::BlemishClusterSuche5(AblaufUeberwachung* monitor) : BlemishClusterSuche4(monitor)
{
    SetzeAbsolut();
}

void BlemishClusterSuche5::SetzeAbsolut()
{
    // The factors are evaluated at the same value that minimum gets, so the two 100s belong
    // together.
    minimum = 100;
    absolut = SchwellenAus(faktoren, 100.0);
}

int BlemishClusterSuche5::Initialisierung(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    if (const int rc = BlemishClusterSuche4::Initialisierung(bild, defekte))
        return rc;
    SetzeAbsolut();
    return 0;
}

TrendModell BlemishClusterSuche5::Modell() const
{
    TrendModell t;
    t.faktoren = faktoren;
    t.absolut = absolut;
    t.minimum = minimum;
    t.w = w;
    return t;
}

std::int32_t BlemishClusterSuche5::Fenster(const ZeilenPass<const std::uint16_t>& z)
{
    const TrendGrenzen g{faktoren.obenUpdate, faktoren.untenUpdate, minimum, absolut.obenUpdate, absolut.untenUpdate};
    double level[2], steigung[2];
    const std::int32_t s = TrendFenster(z, g, level, steigung);
    const TrendModell t = Modell();
    for (int k = 0; k < 2; ++k) {
        phasen[k].level = level[k];
        phasen[k].steigung = steigung[k];
        phasen[k].zaehler = 0;
        phasen[k].schwellen = t.SchwellenFuer(level[k]);
    }
    return s;
}

int BlemishClusterSuche5::MarkiereZeile(const std::uint16_t* zeile, std::uint8_t* marker)
{
    if (spalten_ < kTrendFenster)
        return 6;
    const TrendModell t = Modell();
    const auto vor = Pass(zeile, spalten_, true);
    const std::int32_t s = Fenster(vor);
    TrendMarkierung(vor, Pass(marker, spalten_, true), s, phasen, t);
    const auto rueck = Pass(zeile, spalten_, false);
    const std::int32_t e = Fenster(rueck);
    // If the two start offsets add up to more than the width, a middle part is reached by neither
    // pass: with width 100, s = 60 and e = 50, columns 50 to 59 stay unchecked. The forward marks
    // are already written by then.
    if (s + e > spalten_)
        return 6;
    TrendMarkierung(rueck, Pass(marker, spalten_, false), e, phasen, t);
    return 0;
}

void BlemishClusterSuche5::HistogrammZeile(const std::uint16_t* zeile, int bins, int* histogramm)
{
    // The histogram runs without the search's initialisation: the absolute thresholds
    // follow the current factors.
    SetzeAbsolut();
    const TrendModell t = Modell();
    const auto vor = Pass(zeile, spalten_, true);
    const std::int32_t s = Fenster(vor);
    for (std::int32_t j = s; j < spalten_; ++j) {
        PhasenZustand& ph = phasen[(j - s) & 1];
        const double p = vor[j];
        // The deviation is counted against the level before this pixel updates it.
        const double d = p - ph.level;
        HistogrammZaehlen(d, ph.level, bins, histogramm);
        const double g = TrendGewicht(d, ph.schwellen, ph.zaehler);
        // A weight g of 1 passes w itself, a weight of 0 passes 1.0.
        TrendSchritt(p, ph.level, ph.steigung, 1.0 - (1.0 - w) * g);
        ph.schwellen = t.SchwellenFuer(ph.level);
    }
}
