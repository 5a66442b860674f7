#pragma once
// Cluster defect search with a linear-trend row model (facade default): per phase a level
// and a slope from a least-squares window of 20 pixels, updated with weights that damp
// outliers, and absolute thresholds for dark rows.

#include "blemishclustersuche4.h"

class BlemishClusterSuche5 : public BlemishClusterSuche4
{
public:
    explicit BlemishClusterSuche5(AblaufUeberwachung* monitor);

    PhasenZustand phasen[2];
    Schwellen absolut;
    double minimum = 100;

protected:
    int Initialisierung(const I2Matrix* bild, CBlemishPixel2* defekte) override;
    int MarkiereZeile(const std::uint16_t* zeile, std::uint8_t* marker) override;
    void HistogrammZeile(const std::uint16_t* zeile, int bins, int* histogramm) override;
    std::int32_t FensterLaenge() const override { return kTrendFenster; }

private:
    TrendModell Modell() const;
    // Trend window of a pass: the phases' levels, slopes, thresholds; the start offset.
    std::int32_t Fenster(const ZeilenPass<const std::uint16_t>& z);
    void SetzeAbsolut();
};
