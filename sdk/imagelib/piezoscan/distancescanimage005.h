#pragma once
// Scan position calibration by axis displacements (facade versions 11002 and 11003): each pixel
// where the green plane is locally linear measures the intensity change between two shots over
// its dominant gradient component; the means over the x and the y pixels are the displacement.
// 006 selects its pixels against a threshold per direction.

#include "piezoscan/distancescanimage002.h"

class DistanceScanImage005 : public DistanceScanImage002
{
public:
    using DistanceScanImage002::DistanceScanImage002;

    // The scan chain with the axis estimate; positions into messungen, corrected commands
    // into befehle, shot means into mittelwerte.
    virtual int KorrigierePositionen(const CBereich* bereich, int nx, int ny, const I2Matrix* bilder,
                                     ScanPosition* befehle, ScanPosition* messungen, double* mittelwerte);
    // Displacement of b against a; writes no log lines.
    virtual int MesseVerschiebung(const CBereich* bereich, const I2Matrix* a, const I2Matrix* b, double* x,
                                  double* y);
    // Source plane against destination plane; throws 9 unless both directions count more pixels
    // than the minimum.
    virtual int BerechneAchsenVerschiebung();
};

class DistanceScanImage006 : public DistanceScanImage005
{
public:
    using DistanceScanImage005::DistanceScanImage005;

    // Mask of the pixels the estimate uses (maximum for x, half of it for y); their count.
    int MarkiereKantenrichtungen() override;
    int ZeigeKantenpixel(const CBereich* bereich, const I2Matrix* bild, I2Matrix* a, I2Matrix* b) override;
    // Thresholds per direction from the row-start plane; throws 9 or 2.
    int SchwellenKalibrierung() override;
    int BerechneAchsenVerschiebung() override;

    std::int32_t SchwelleX() const { return schwelleX; }
    std::int32_t SchwelleY() const { return schwelleY; }

private:
    // 0 unused, 1 counts for x, 2 counts for y.
    int Richtung(const std::uint16_t* p, std::int32_t zeile) const;

    std::int32_t schwelleX = 0;
    std::int32_t schwelleY = 0;
};
