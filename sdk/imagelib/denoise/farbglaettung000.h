#pragma once
// Colour smoothing of a demosaiced image (interpolation facade, colour smoothing 9002 with
// FarbGlaettung001, 9003 with FarbGlaettung002): red and blue become shares of R + G + B,
// the shares at the odd sites (row + column odd) are interpolated from their four neighbours
// guided by green, and red and blue are computed back. FarbGlaettung001 first smooths share
// outliers at the even sites; FarbGlaettung002 interpolates in integers. Kept by the facade
// between runs; one thread at a time. The outputs of a run are written in place of the
// shares, so a run allocates nothing.

#include "core/ablaufueberwachung.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <memory>

class FarbGlaettung000
{
public:
    FarbGlaettung000();
    virtual ~FarbGlaettung000();
    FarbGlaettung000(const FarbGlaettung000&) = delete;
    FarbGlaettung000& operator=(const FarbGlaettung000&) = delete;

    // 0; 8 before writing when an image differs in size from the red input (001, 002: or the
    // green output shares the green input's pixels); the monitor's id on a cancel.
    virtual int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                      I2Matrix* gruenAus, I2Matrix* blauAus);
    virtual int Vorbereiten();
    // Shares K R / s into the red output and K B / s into the blue output. 1.
    virtual int FarbtonBerechnung();
    // The shares of the odd sites from their neighbours (floating-point kernel). 1.
    virtual int FarbtonInterpolation();
    // Red and blue from the shares and the green output. 1.
    virtual int FarbBerechnung();
    virtual int AnzahlSchritte();
    // A timing entry "text : rows columns 0 0 " with the next tag. 1.
    virtual int Protokolliere(const char* text);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung);
    // p[4] iterations, p[6] threshold (001 and 002; no effect here). 1.
    virtual int SetzeParameter(const int* p);
    virtual int HoleParameter(int* p);
    // The table of the last run's steps.
    const CTimeTable* HoleZeitTabelle() const { return ZeitTabelle.get(); }

protected:
    // The per-pixel kernels are plain members: the steps call them for every odd site.
    int InterpoliereFarbton(const std::uint16_t* s, std::ptrdiff_t i) const;
    int InterpoliereFarbtonGanzzahlig(const std::uint16_t* s, std::ptrdiff_t i) const;
    // The odd sites of both share planes through the kernel.
    template <class Kern>
    void Interpolation(Kern kern);
    // Outlier smoothing between the shares and the green copy (001).
    virtual void Glaettungsschritte() {}
    virtual void InterpolationsSchritt() { FarbtonInterpolation(); }
    virtual bool GruenGetrennt() const { return false; }
    void Schritt(const char* text);

    I2Matrix* RotEin = nullptr;
    I2Matrix* GruenEin = nullptr;
    I2Matrix* BlauEin = nullptr;
    I2Matrix* RotAus = nullptr;
    I2Matrix* GruenAus = nullptr;
    I2Matrix* BlauAus = nullptr;
    std::int32_t Zeilen = 0;
    std::int32_t Spalten = 0;
    std::int32_t DreiSpalten = 0;
    std::int32_t VierSpalten = 0;
    std::int32_t K = 32767;
    std::int32_t Maximum = 16383;
    AblaufUeberwachung* Ueberwachung = nullptr;
    std::int32_t Schrittzaehler = 0;
    std::unique_ptr<CTimeTable> ZeitTabelle;
};

class FarbGlaettung001 : public FarbGlaettung000
{
public:
    int Vorbereiten() override;
    int AnzahlSchritte() override;
    int SetzeParameter(const int* p) override;
    int HoleParameter(int* p) override;
    // Marks and stores the outlier result of every marked even site at (r, c + 1). 1.
    virtual int GlaettungsMarkierung();
    // Applies the stored results. 1.
    virtual int GlaettungsIteration();

protected:
    void Glaettungsschritte() override;
    bool GruenGetrennt() const override { return true; }
    // The result of an even site in share plane `ebene` (0 or 1), clearing its mark when it is
    // no outlier.
    int Markiere(std::uint16_t* s, int ebene, std::ptrdiff_t i);
    void Glaette(std::uint16_t* s, int ebene, std::ptrdiff_t i, int x);
    static int Intervallabstand(int v, int a, int b);
    int DiagonalInterpolation(const std::uint16_t* s, std::ptrdiff_t i, std::ptrdiff_t o) const;
    // Recomputes the shares of the cells in column columns - 4 that held results.
    void RandZellenNeu();

    std::int32_t AntiDiagonale = 0;
    std::int32_t HauptDiagonale = 0;
    std::int32_t Iterationen = 2;
    std::int32_t Schwelle = 100;
};

class FarbGlaettung002 : public FarbGlaettung001
{
public:
    // The odd sites through the integer kernel. 1.
    virtual int FarbtonInterpolationGanzzahlig();

protected:
    void InterpolationsSchritt() override;
};
