#pragma once
// Defect classification searches (facade versions 3 and 5): every pixel is classified as a
// point, column or row defect by how well it agrees with its horizontal and vertical
// neighbourhood of three pixels each way; column and row hits join into runs, and a
// result too big for the camera's defect table keeps only its strongest entries. 2 takes
// its thresholds from 99.5 % quantiles, 4 from multiples of standard deviations.

#include "core/punktwertliste.h"
#include "core/spaltendefektliste.h"
#include "core/zeilendefektliste.h"

#include <cstdint>

class CBlemishPixel2;
struct I2Matrix;

class BlemishSuche1
{
public:
    static constexpr std::int32_t kRand = 3;

    BlemishSuche1() = default;
    BlemishSuche1(const BlemishSuche1&) = delete;
    BlemishSuche1& operator=(const BlemishSuche1&) = delete;
    virtual ~BlemishSuche1() = default;

    // 1; 8 for a null or inconsistent image or list (nothing touched).
    virtual int Start(const I2Matrix* bild, CBlemishPixel2* defekte) = 0;
    // Budget = ints[0]. 0.
    virtual int SetzeParameter(const std::int32_t* ints, const double* doubles);
    virtual int HoleParameter(std::int32_t* ints, double* doubles) const;

    // Neighbourhood measures of one pixel along one direction.
    struct Messung
    {
        std::int32_t glatt;      // |d1 - d2| + |a - b|
        std::int32_t abweichung;  // ((a + b) >> 1) + (d1 + d2) / 2 - q
        std::int32_t d12;         // |d1 - d2|
    };
    static Messung Messe(const std::uint16_t* q, std::ptrdiff_t schritt);

    std::int32_t budget = 10000;
    std::int32_t T1 = 200;
    std::int32_t T2 = 200;
    double w1 = 0;
    double w2 = 0;
    double summeGlatt = 0, summeGlatt2 = 0, summeAbw = 0, summeAbw2 = 0;
    std::int32_t n = 0;
    std::int32_t unklassifiziert = 0;
    PunktWertListe punkte{1};
    SpaltenDefektListe spalten{1};
    ZeilenDefektListe zeilen{1};

protected:
    virtual int Initialisierung(const I2Matrix* bild, CBlemishPixel2* defekte);
    virtual void Statistik();
    virtual void Schwellen() = 0;
    virtual void Klassifikation();
    virtual void Auswahl();
    // Standard deviations / 4 of the smoothness and deviation samples (1000 each for one
    // sample or none).
    void Streuung(double& g, double& e) const;
    // Visits every pixel of the inner region with its two measures.
    template <class F>
    void Durchlauf(F&& f) const;

    const I2Matrix* bild_ = nullptr;
    CBlemishPixel2* defekte_ = nullptr;
};

class BlemishSuche2 : public BlemishSuche1
{
public:
    static constexpr int kBins = 151;

    int Start(const I2Matrix* bild, CBlemishPixel2* defekte) override;

    std::int32_t histogramm1[kBins] = {};
    std::int32_t histogramm2[kBins] = {};

protected:
    int Initialisierung(const I2Matrix* bild, CBlemishPixel2* defekte) override;
    void Schwellen() override;
    void Histogramm();
};

class BlemishSuche4 : public BlemishSuche1
{
public:
    int Start(const I2Matrix* bild, CBlemishPixel2* defekte) override;
    // Budget = ints[0], k1 = doubles[0], k2 = doubles[1]. 0.
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;
    int HoleParameter(std::int32_t* ints, double* doubles) const override;

    double k1 = 20.0;
    double k2 = 20.0;

protected:
    void Schwellen() override;
};
