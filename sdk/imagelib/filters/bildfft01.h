#pragma once
// Frequency-domain operations on 16-bit images and int vectors through the radix-2 engine:
// spectra (scaled to 0..0x3fff, vector phases to 0..2000), transform pairs, reconstruction
// from amplitude and phase, FFT convolution and a Wiener deconvolution. The last 2-D
// spectrum's mean and maxima are kept for the reconstruction.
//
// Every operation returns 0; 1 (nothing written) when a transform length (the vector length,
// the width for the row operations, both sizes for the 2-D ones) lies outside 2..16384, when
// the output's (or a second input's) size differs from the input's, or when a kernel sums to
// 0; 2 (nothing written) when its arrays or the engine's could not be allocated.

#include "core/i2matrix.h"
#include "core/ivektor.h"
#include "filters/fft01.h"

#include <cstdint>

class BildFFT01
{
public:
    BildFFT01() = default;
    BildFFT01(const BildFFT01&) = delete;
    BildFFT01& operator=(const BildFFT01&) = delete;
    virtual ~BildFFT01() = default;

    // ints: smoothing flag, output mode; doubles: spare, regularisation, mean, amplitude,
    // phase and power maximum. The flag is stored as 0 or 1. 0.
    int HoleParameter(std::int32_t* ints, double* doubles) const;
    int SetzeParameter(const std::int32_t* ints, const double* doubles);

    int AmplitudenSpektrum(const I2Matrix* ein, I2Matrix* aus);
    int AmplitudenSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus);
    int PhasenSpektrum(const I2Matrix* ein, I2Matrix* aus);
    int PhasenSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus);
    int LeistungsSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus);
    int Autokorrelation(const I2Matrix* ein, I2Matrix* aus);
    // Row by row; one maximum for all rows, or each row by its own (Einzeln).
    int ZeilenAmplitudenSpektren(const I2Matrix* ein, I2Matrix* aus);
    int ZeilenAmplitudenSpektrenEinzeln(const I2Matrix* ein, I2Matrix* aus);
    int ZeilenPhasenSpektren(const I2Matrix* ein, I2Matrix* aus);
    int ZeilenPhasenSpektrenEinzeln(const I2Matrix* ein, I2Matrix* aus);
    int VektorAmplitudenSpektrum(const IVektor* ein, IVektor* aus);
    int VektorAmplitudenSpektrum2(const IVektor* ein, IVektor* aus);
    int VektorAmplitudenSpektrumZentriert(const IVektor* ein, IVektor* aus);
    int VektorPhasenSpektrum(const IVektor* ein, IVektor* aus);
    int VektorPhasenSpektrum2(const IVektor* ein, IVektor* aus);
    int VektorPhasenSpektrumZentriert(const IVektor* ein, IVektor* aus);

    // Magnitude of the inverse of the forward transform, in its natural range.
    int HinUndRuecktransformation(const I2Matrix* ein, I2Matrix* aus);
    int ZeilenHinUndRuecktransformation(const I2Matrix* ein, I2Matrix* aus);
    int VektorHinUndRuecktransformation(const IVektor* ein, IVektor* aus);
    // From the non-centred amplitude and phase spectra of one image, the stored mean added.
    int Ruecktransformation(const I2Matrix* amplitude, const I2Matrix* phase, I2Matrix* aus);
    // With the sum-normalised kernel centred at (R/2, C/2).
    int Faltung(const I2Matrix* ein, const I2Matrix* kern, I2Matrix* aus);
    // Output by the output mode: 0 magnitude, 1 phase, other real part.
    int WienerEntfaltung(const I2Matrix* ein, const I2Matrix* psf, I2Matrix* aus);

    // The forward 2-D transform of an R x C image minus mu into re, im (tre, tim and zeile are
    // scratch of R x C and max(R, C)): rows, transpose, columns, transpose back.
    template <class T>
    void Vorwaerts2D(const T* quelle, int zeilen, int spalten, double mu, double* re, double* im, double* tre,
                     double* tim, double* zeile);

    FFT01 engine;
    std::int32_t glaettung = 1;
    double reserve = 1.0 / 16383.0;
    double regularisierung = 255.0;
    std::int32_t ausgabeModus = 0;
    double mittelwert = 0.0;
    double amplitudenMaximum = 0.0;
    double phasenMaximum = 0.0;
    double leistungsMaximum = 0.0;

private:
    enum class Groesse { Amplitude, Phase, Leistung };
    int Spektrum2D(const I2Matrix* ein, I2Matrix* aus, Groesse groesse, bool zentriert, double* maximum);
    int ZeilenSpektren(const I2Matrix* ein, I2Matrix* aus, Groesse groesse, bool einzeln);
    int VektorSpektrum(const IVektor* ein, IVektor* aus, Groesse groesse, bool zentriert);
    // Inverse 2-D transform; the convolutions skip the second negation.
    void Rueckwaerts2D(double* re, double* im, double* tre, double* tim, int zeilen, int spalten,
                       bool zweiteNegation);
    // The one-row inverse of n values in place.
    void RueckwaertsZeile(double* re, double* im, int n);
    int FaltungOderEntfaltung(const I2Matrix* ein, const I2Matrix* kern, I2Matrix* aus, bool wiener);
};
