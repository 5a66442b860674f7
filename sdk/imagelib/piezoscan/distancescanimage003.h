#pragma once
// Displacement estimate over direction bins: every straight edge pixel's normal displacement
// (brightness difference over gradient) is collected in one of four direction classes of N + 1
// bins; the bins are smoothed over a ring of the classes, opposite directions folded together, and
// a line or a circle through the origin is fitted. Also the scan position correction and the
// diagnostic pictures of the bins.

#include "piezoscan/distancescanimage002.h"

#include <vector>

class DistanceScanImage003 : public DistanceScanImage002
{
public:
    explicit DistanceScanImage003(QuirmInterpolationsInterface1* interpolation = nullptr);

    // Measures the scan chain into the measurement array and calibrates the commands.
    virtual int PositionsKorrektur(const CBereich* bereich, int nx, int ny, const I2Matrix* bilder,
                                   ScanPosition* befehle, ScanPosition* messungen, double* mittelwerte);
    virtual int ZeichneBinsBegrenzt(I2Matrix* bild);
    virtual int BerechneBildAbstandMitBegrenztemBild(const CBereich* bereich, const I2Matrix* a, const I2Matrix* b,
                                                     I2Matrix* bild);
    virtual int BerechneBildAbstandMitBild(I2Matrix* bild);
    // Measures the shot against itself over a region shrunk by |dx|, |dy| and then moved by
    // (dx, dy); the caller's region keeps both changes.
    virtual int BerechneBildAbstandVerschoben(CBereich* bereich, const I2Matrix* bild, int dx, int dy, I2Matrix* aus);
    virtual int BerechneBildAbstandZweierBilderMitBild(const CBereich* bereich, const I2Matrix* a, const I2Matrix* b,
                                                       I2Matrix* bild);
    // Displacement of b against a.
    virtual int BerechneBildAbstandZweierBilder(const CBereich* bereich, const I2Matrix* a, const I2Matrix* b,
                                                double* x, double* y);
    virtual int ErzeugeBins();
    virtual int LoescheBins();
    virtual int InterpoliereBild(int k, int p, double* mittelwerte);
    virtual int BerechneBildAbstand();
    virtual int ZeichneBins(I2Matrix* bild);
    virtual int BerechneAbstandProPixelMitBild(I2Matrix* bild);
    // Circle fit over the single pixels; returns the negated diameter.
    virtual int BerechneAbstandProPixel(double* x, double* y);
    virtual int SammleBins();
    virtual int KopiereBins();
    virtual int GlaetteBinSummen(const double* vorher, const double* klasse, const double* nachher, double* aus);
    virtual int GlaetteBinAnzahlen(const std::int32_t* vorher, const std::int32_t* klasse,
                                   const std::int32_t* nachher, std::int32_t* aus);
    virtual int GlaetteBins();
    virtual int TrageInBinEin(double s, double v, std::int32_t* anzahl, double* summe);
    virtual int PasseAn();
    virtual int PasseKreisAn();
    virtual int PasseLinearAn();
    virtual int FalteBins();

    // Bins of one direction class: counts and sums of N + 1 entries.
    struct Klasse {
        std::vector<std::int32_t> anzahl;
        std::vector<double> summe;
    };
    const Klasse& RohBins(int k) const { return roh[k]; }
    const Klasse& ArbeitsBins(int k) const { return arbeit[k]; }

protected:
    // Pixel and bin directions of one class index.
    static int KlasseVon(double ux, double uy);
    // (ux, uy) of bin i of class k.
    void BinRichtung(int k, int i, double* ux, double* uy) const;
    // Calls f(n, ux, uy, count) for every working bin above the minimum bin count.
    template <class F>
    void JedesBin(F f) const;
    // Circle fit sums; throws 9 unless the determinant is positive.
    struct Kreis {
        double xx = 0, xy = 0, yy = 0, rx = 0, ry = 0;
        void Punkt(double x, double y);
        // Centre of the circle through the origin; its diameter is the displacement.
        void Loese(double* mx, double* my) const;
    };
    // Circle of centre (cx, cy) through the picture's centre and its radius line, value 1000,
    // drawn only where the picture is 0 (nurLeer) or everywhere.
    static void ZeichneKreis(I2Matrix* bild, double cx, double cy, bool nurLeer);
    // The bins (count added, limited to the maximum when begrenzt) and the fitted circle.
    void ZeichneBinBild(I2Matrix* bild, bool begrenzt) const;

    std::int32_t C = 100;
    std::int32_t N = 200;
    Klasse roh[4];
    Klasse arbeit[4];
};

// The facade's instance of version 11004; it changes nothing.
class DistanceScanImage004 : public DistanceScanImage003
{
public:
    using DistanceScanImage003::DistanceScanImage003;
};
