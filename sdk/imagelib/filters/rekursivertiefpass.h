#pragma once
// Recursive temporal low-pass: each new frame is blended with a reference (the filtered past)
// where the two differ by less than a threshold that grows with the square root of the
// brightness. The object holds the parameters and tables; the kernels below do the steps.

#include "core/i2matrix.h"

#include <cstdint>

class DaempfungsLut000;

class RekursiverTiefpass
{
public:
    RekursiverTiefpass();
    RekursiverTiefpass(const RekursiverTiefpass&) = delete;
    RekursiverTiefpass& operator=(const RekursiverTiefpass&) = delete;
    virtual ~RekursiverTiefpass();

    // N 14, B 10, C 1, D 10, S 8, D2 4 and their 16384-entry tables (replaced by Init before
    // any step). 0; 2 when the tables cannot be allocated (old ones kept).
    int SetzeStandardwerte();
    // Threshold table T and slope table W for bit depth n, threshold shift b, knee factor c,
    // knee shift d, blend shift s. 1 (nothing changed) unless 1 <= n <= 16, 0 <= b <= n,
    // 0 <= d <= 16, 1 <= s <= 15, the knee (2^n c) >> d >= 1 and n - b + d <= 20; 2 (nothing
    // changed) when out of memory; 0.
    int Init(int n, int b, int c, int d, int s);
    // Weight sequence, then every pixel of the weight image = R[0]. 0; 2 when out of memory.
    int InitGewichtsbild(I2Matrix& gewicht);
    // R[i] = A^2 / (2A - i), moved off i and off A. 0; 2 when out of memory (old kept).
    int ErzeugeGewichtsfolge();
    // Damping table of F + 1 entries (object created on first use). 0; 2 when out of memory.
    int ErzeugeDaempfungsLut();

    std::int32_t N = 0;
    std::int32_t B = 0;
    std::int32_t C = 0;
    std::int32_t D = 0;
    std::int32_t S = 0;
    std::int32_t D2 = 0;
    std::int32_t* T = nullptr;
    std::int32_t* W = nullptr;
    std::uint16_t* R = nullptr;
    DaempfungsLut000* daempfung = nullptr;
    const std::uint16_t* daempfungsTabelle = nullptr;

    // Entries of R (2^S of the S it was built for).
    std::int32_t RAnzahl() const { return rAnzahl; }

private:
    std::int32_t rAnzahl = 0;
    // Replaces T and W by fresh tables of 2^n entries from the two rules.
    template <class TRegel, class WRegel>
    int NeueTabellen(int n, TRegel t, WRegel w);
};

// The step kernels: variant (table index / weight) x form. The plain name writes the blend
// into the input (other pixels untouched); ...InReferenz writes it into the reference (other
// pixels: the clamped input); ...InBeide into both (other pixels: reference = clamped input).
// The adaptive kernels also write the weight image. -1 (nothing changed) when the images
// differ in size, when no tables exist, for the adaptive ones without a weight sequence (of the current S) and
// for the damped one without a damping table (for the current F); 0.
#define KESTRIX_TIEFPASS_FORMEN(name, zweites)                                                           \
    int name(RekursiverTiefpass* tp, zweites, I2Matrix* referenz, I2Matrix* eingang);                    \
    int name##InReferenz(RekursiverTiefpass* tp, zweites, I2Matrix* referenz, I2Matrix* eingang);        \
    int name##InBeide(RekursiverTiefpass* tp, zweites, I2Matrix* referenz, I2Matrix* eingang);
KESTRIX_TIEFPASS_FORMEN(TiefpassSchrittReferenzwert, int a)
KESTRIX_TIEFPASS_FORMEN(TiefpassSchrittEingangswert, int a)
KESTRIX_TIEFPASS_FORMEN(TiefpassSchrittMittelwert, int a)
KESTRIX_TIEFPASS_FORMEN(TiefpassSchrittZweistufig, int a)
KESTRIX_TIEFPASS_FORMEN(TiefpassSchrittAdaptiv, I2Matrix* gewicht)
KESTRIX_TIEFPASS_FORMEN(TiefpassSchrittAdaptivGedaempft, I2Matrix* gewicht)
#undef KESTRIX_TIEFPASS_FORMEN
