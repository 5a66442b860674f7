#pragma once
// Drivers of the tone-mapping steps: each applies the thread-count rule and runs the strips
// 0 .. T-1 of its step in one OpenMP region (static schedule), or strip 0 of 1 on the calling
// thread when the count is 0 or less. Images are row tables; results never depend on the count.
#include "filters/tonemappingkerne.h"

#include <cstdint>

// 0 or less stays (serial); below 10000 pixels 1; else min(requested, max(height / 5, 1)).
int BegrenzeThreadAnzahl(int angefordert, int breite, int hoehe);
// Mean of all samples (16-bit for sample size 2, else 8-bit); 0 for an empty image.
double BildMittelwertZeilen(ZeilenTabelle zeilen, int breite, int hoehe, int samplegroesse);

// Luminance into `lum` and its mean (0 for no pixels) into *mittelwert; partial sums per strip,
// added in strip order.
void LuminanzRGBParallel(ZeilenTabelle ein, ZeilenTabelle lum, int breite, int hoehe, int samplegroesse, int threads,
                         double* mittelwert);
void LuminanzEbenenParallel(ZeilenTabelle r, ZeilenTabelle g, ZeilenTabelle b, ZeilenTabelle lum, int breite,
                            int hoehe, int samplegroesse, int threads, double* mittelwert);
// Half-size luminance of the Bayer cells; breite and hoehe are the mosaic's.
void LuminanzBayerParallel(ZeilenTabelle ein, ZeilenTabelle lum, int breite, int hoehe, int phase, int samplegroesse,
                           int threads, double* mittelwert);

// The trailing arguments of every mapping driver.
struct ToneMappingWerte
{
    int breite;
    int hoehe;
    int samplegroesse;
    int maximum;
    double mittelwert;
    double schluessel;
    double exponent;
    int threads;
};

void ToneMappingGrauParallel(ZeilenTabelle ein, ZeilenTabelle aus, const ToneMappingWerte& w);
void ToneMappingGrauLokalParallel(ZeilenTabelle ein, ZeilenTabelle mittel, ZeilenTabelle aus, const ToneMappingWerte& w);
void ToneMappingBayerParallel(ZeilenTabelle ein, ZeilenTabelle lum, ZeilenTabelle aus, const ToneMappingWerte& w);
void ToneMappingBayerLokalParallel(ZeilenTabelle ein, ZeilenTabelle lum, ZeilenTabelle mittel, ZeilenTabelle aus,
                                   const ToneMappingWerte& w);
void ToneMappingRGBParallel(ZeilenTabelle ein, ZeilenTabelle lum, ZeilenTabelle aus, const ToneMappingWerte& w);
void ToneMappingRGBLokalParallel(ZeilenTabelle ein, ZeilenTabelle lum, ZeilenTabelle mittel, ZeilenTabelle aus,
                                 const ToneMappingWerte& w);
// Output planes in the order 1, 2, 0; output plane k is mapped from input plane k.
void ToneMappingEbenenParallel(ZeilenTabelle e0, ZeilenTabelle e1, ZeilenTabelle e2, ZeilenTabelle lum,
                               ZeilenTabelle a1, ZeilenTabelle a2, ZeilenTabelle a0, const ToneMappingWerte& w);
void ToneMappingEbenenLokalParallel(ZeilenTabelle e0, ZeilenTabelle e1, ZeilenTabelle e2, ZeilenTabelle lum,
                                    ZeilenTabelle mittel, ZeilenTabelle a1, ZeilenTabelle a2, ZeilenTabelle a0,
                                    const ToneMappingWerte& w);

// Window mean with repeated border rows and columns: a x h window (each at least 1), a/2 columns
// left and h/2 rows above the pixel, sum / (a h) truncated; 1 x 1 copies.
void ToneMappingFilterParallel(int a, int h, ZeilenTabelle ein, ZeilenTabelle aus, int breite, int hoehe,
                               int samplegroesse, int threads);
// Strip s of T of that filter. `spalten` holds breite + a' - 1 column sums; each strip starts its
// sums afresh.
void KastenMittelwertZeilen16(int a, int h, ZeilenTabelle ein, ZeilenTabelle aus, int breite, int hoehe, int s, int T,
                              std::uint32_t* spalten);
void KastenMittelwertZeilen8(int a, int h, ZeilenTabelle ein, ZeilenTabelle aus, int breite, int hoehe, int s, int T,
                             std::uint32_t* spalten);
