#pragma once
// Hough space of straight lines: N angle rows over 225 degrees by R signed distance columns
// from the image centre. Fixed-point cosine and sine tables with s fraction bits; weighted
// votes carry 16-bit overflows in per-cell counts and are scaled back by Normiere. One
// object per facade and thread: tables and counts belong to it.

#include "core/i2matrix.h"

#include <cstdint>

class HoughTransformation000
{
public:
    HoughTransformation000() = default;
    HoughTransformation000(const HoughTransformation000&) = delete;
    HoughTransformation000& operator=(const HoughTransformation000&) = delete;
    virtual ~HoughTransformation000();

    // Every non-zero pixel (a < 0) or every pixel equal to a votes once. 0, 1 on failure.
    virtual int StartBinaer(int a, const I2Matrix& quelle, I2Matrix& akkumulator);
    // Pixels above a vote with v - a into the nearest bin, or shared between two bins. 0/1.
    virtual int StartGewichtet(int a, const I2Matrix& quelle, I2Matrix& akkumulator);
    virtual int StartGewichtetVerteilt(int a, const I2Matrix& quelle, I2Matrix& akkumulator);
    // 1 (nothing changes) for n < 1 or a shift outside 0 .. 24; 1 with no tables when out
    // of memory; 0.
    virtual int Init(int n, int s);
    virtual int Freigabe();
    virtual int SetzeAkkumulator(I2Matrix& akkumulator);
    virtual int SetzeAkkumulatorMitUeberlauf(I2Matrix& akkumulator);
    virtual int TrageEinGewichtet(int x, int y, int gewicht);
    virtual int TrageEin(int x, int y);
    virtual int TrageEinVerteilt(int x, int y, int gewicht);
    virtual int Normiere();
    // {N, s}: Init when either differs. 0.
    virtual int SetzeParameter(const int* prm);
    virtual int HoleParameter(int* prm) const;

    const std::int32_t* Kosinus() const { return kosinus; }
    const std::int32_t* Sinus() const { return sinus; }

private:
    int Vorbereiten(const I2Matrix& quelle, I2Matrix& akkumulator, bool ueberlauf);
    int Gewichtet(int a, const I2Matrix& quelle, I2Matrix& akkumulator, bool verteilt);
    // Bin and fraction of (x, y) at angle i.
    std::int64_t Abstand(int x, int y, int i) const;
    void Addiere(int i, std::int64_t bin, std::int64_t wert);

    std::int32_t winkel = 0;
    std::int32_t shift = 16;
    std::int32_t halb = 0;
    std::int32_t* kosinus = nullptr;
    std::int32_t* sinus = nullptr;
    std::int32_t mitteX = 0;
    std::int32_t mitteY = 0;
    std::int32_t abstandsVersatz = 0;
    std::uint16_t* akku = nullptr;
    std::uint16_t* ueberlaeufe = nullptr;
    std::int32_t breite = 0;
    std::int32_t hoehe = 0;
};
