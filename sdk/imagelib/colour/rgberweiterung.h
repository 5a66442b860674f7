#pragma once

#include <cstdint>
#include <vector>

class DMatrix;
class XYZGewichtVektor;
class DVektor;
class FarbTripel;

// Term vector of one sensor colour: the count and up to 50 terms. A plain value record.
class RGBErweiterung000
{
public:
    static constexpr std::int32_t kMaxTerme = 50;

    RGBErweiterung000();
    RGBErweiterung000(const RGBErweiterung000&) = default;
    RGBErweiterung000& operator=(const RGBErweiterung000&) = default;
    virtual ~RGBErweiterung000() = default;

    std::int32_t termAnzahl;
    double terme[kMaxTerme];
};

// An expansion of (R, G, B) into the terms of one calibration model.
class RGBErweiterung001 : public RGBErweiterung000
{
public:
    RGBErweiterung001() { termAnzahl = 0; }
    ~RGBErweiterung001() override = default;

    // Writes exactly termAnzahl terms. 1.
    virtual int Erweitere(double r, double g, double b, double* aus) const = 0;
    virtual int ErweitereInt(int r, int g, int b, double* aus) const;
    // The vector must hold at least termAnzahl elements.
    virtual int ErweitereInDVektor(int r, int g, int b, DVektor* aus) const;
    // Into this object's own terms.
    virtual int ErweitereFarbwert(const FarbTripel& wert);
};

#define KESTRIX_RGB_ERWEITERUNG(Name)                                            \
    class Name : public RGBErweiterung001                                        \
    {                                                                            \
    public:                                                                      \
        Name();                                                                  \
        int Erweitere(double r, double g, double b, double* aus) const override; \
    };

KESTRIX_RGB_ERWEITERUNG(RGBErweiterung002)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung003)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung004)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung005)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung006)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung007)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung008)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung009)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung010)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung011)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung012)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung013)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung014)
KESTRIX_RGB_ERWEITERUNG(RGBErweiterung015)

#undef KESTRIX_RGB_ERWEITERUNG

// The variant 2-15 of a calibration model number (0-78); unknown numbers 2.
int RGBErweiterungsVariante(int modell);

// The expansion of a calibration model number (0-78); unknown numbers get RGBErweiterung002.
// The caller owns the result.
RGBErweiterung001* ErzeugeRGBErweiterungFuerModell(int modell);

// The expansions of a calibration set, one full record per sample; grows by 250.
class RGBErweiterungVektor
{
public:
    explicit RGBErweiterungVektor(std::int32_t n);
    RGBErweiterungVektor(const RGBErweiterungVektor&) = delete;
    RGBErweiterungVektor& operator=(const RGBErweiterungVektor&) = delete;
    virtual ~RGBErweiterungVektor();

    // Appends a record of anzahl (at most 50) terms; the new number of records in use.
    std::int32_t Hinzufuegen(std::int32_t anzahl, const double* terme);
    // Allocated number n (0 for a negative n, returned as 0); records in use stay within it.
    std::int32_t Erzeuge(std::int32_t n);
    // The record at i; outside 0..count-1 the first one (a default record when empty).
    RGBErweiterung000& HoleElement(std::int32_t i);
    std::int32_t HoleTermAnzahl() const;
    // G(i, j) = sum over records k of w(k) t_i(k) t_j(k); -1 when G is not square, -2 when its
    // size is not the term count, else 1.
    // N(i, j) = sum over records k of w_k[kanal] t_k[i] t_k[j]; -1 when N is not square, -2
    // when its size is not the term count, else 1.
    int BerechneNormalmatrix(const XYZGewichtVektor& gewichte, int kanal, DMatrix& n) const;
    int GewichteteGramMatrix(const DVektor* w, DMatrix* g) const;

    // n records; surplus ones destroyed, new ones default.
    void Resize(std::int32_t n);
    // Destroys and frees every record.
    void Clear();

    std::int32_t allokiert = 0;
    std::int32_t anzahl = 0;
    std::vector<RGBErweiterung000> records;

private:
    RGBErweiterung000 leer_;
};
