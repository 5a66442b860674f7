/*
 * Computes scaled spectra of 16-bit images and int vectors, transforms them back, and convolves or
 * deconvolves an image with a kernel. The public methods mostly forward to shared workers that
 * check the sizes, allocate double arrays in a Felder, run the engine and scale one result array
 * into the output. Spektrum2D also leaves the mean and the maximum of its quantity in members, and
 * Ruecktransformation needs them to undo that scaling. The non-centred amplitude and phase spectra
 * of one image must therefore be computed, or their parameters restored, before that call.
 */
#include "filters/bildfft01.h"

#include "filters/fourierhilfen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

constexpr double kSpektrumBereich = 0x3fff;
constexpr double kZweiPi = 6.283185307179586;
constexpr double kPhasenBereich = 2000.0;

bool LaengeGueltig(int n) { return n >= 2 && n <= FFT01::kMaxLaenge; }

// The pointers are tested before the sizes are read, so a null matrix or null pixels count as a
// mismatch and end as return code 1 in the callers.
bool GleicheGroesse(const I2Matrix* a, const I2Matrix* b)
{
    return a && b && a->pixels && b->pixels && a->rows == b->rows && a->columns == b->columns;
}

// 1 unless both sizes are transform lengths and the output matches.
int Pruefe2D(const I2Matrix* ein, const I2Matrix* aus)
{
    return GleicheGroesse(ein, aus) && LaengeGueltig(ein->rows) && LaengeGueltig(ein->columns) ? 0 : 1;
}

// Only the width has to be a transform length here: a 1 x 512 image passes, while Pruefe2D refuses
// it because of its single row.
int PruefeZeilen(const I2Matrix* ein, const I2Matrix* aus)
{
    return GleicheGroesse(ein, aus) && ein->rows >= 1 && LaengeGueltig(ein->columns) ? 0 : 1;
}

int PruefeVektor(const IVektor* ein, const IVektor* aus)
{
    return ein && aus && ein->elements && aus->elements && LaengeGueltig(ein->n) && aus->n == ein->n ? 0 : 1;
}

// Owned double arrays of one operation, freed on every return.
class Felder
{
public:
    // `anzahl` arrays of n values and one row of `zeile` values; false when out of memory.
    bool Anlegen(int anzahl, std::size_t n, std::size_t zeile)
    {
        // anzahl must not exceed the six slots of feld. After a failed malloc the remaining slots
        // are still null, and free ignores null, so the destructor can clean up a half-built set.
        for (int i = 0; i < anzahl; ++i)
            if (!(feld[i] = static_cast<double*>(std::malloc(n * sizeof(double)))))
                return false;
        // None of the arrays is cleared, so each caller has to fill an array before reading from
        // it.
        puffer = static_cast<double*>(std::malloc(zeile * sizeof(double)));
        return puffer != nullptr;
    }
    ~Felder()
    {
        for (double* f : feld)
            std::free(f);
        std::free(puffer);
    }
    double* operator[](int i) const { return feld[i]; }
    double* Zeile() const { return puffer; }

private:
    double* feld[6] = {};
    double* puffer = nullptr;
};

// The two overloads let Vorwaerts2D take either pixels or doubles as its source; the type of
// quelle selects the one that is called.
void Zeilenabzug(const std::uint16_t* q, std::size_t n, double mu, double* aus) { SubtrahiereVonU16(q, n, mu, aus); }
void Zeilenabzug(const double* q, std::size_t n, double mu, double* aus)
{
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = q[i] - mu;
}

double Maximum(const double* werte, std::size_t n)
{
    double mn, mx;
    MinMax(werte, n, &mn, &mx);
    return mx;
}

// Natural range: lo, hi = the maximum, range = its integer part.
void NatuerlichNachI2(const double* werte, std::size_t n, double lo, std::uint16_t* aus)
{
    // A maximum of 200.7 is passed on with a range of 200, which keeps the output near the values
    // themselves instead of stretching it to a fixed full scale.
    const double mx = Maximum(werte, n);
    SkaliereNachI2(werte, n, lo, mx, std::trunc(mx), aus);
}

}  // namespace

// The slot order must stay the same as in SetzeParameter. Besides the settings the slots carry the
// mean and maxima of earlier spectra, so a saved set lets another object run Ruecktransformation
// on stored spectra.
int BildFFT01::HoleParameter(std::int32_t* ints, double* doubles) const
{
    ints[0] = glaettung;
    ints[1] = ausgabeModus;
    doubles[0] = reserve;
    doubles[1] = regularisierung;
    doubles[2] = mittelwert;
    doubles[3] = amplitudenMaximum;
    doubles[4] = phasenMaximum;
    doubles[5] = leistungsMaximum;
    return 0;
}

int BildFFT01::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    glaettung = ints[0] != 0 ? 1 : 0;
    ausgabeModus = ints[1];
    reserve = doubles[0];
    regularisierung = doubles[1];
    mittelwert = doubles[2];
    amplitudenMaximum = doubles[3];
    phasenMaximum = doubles[4];
    leistungsMaximum = doubles[5];
    return 0;
}

template <class T>
void BildFFT01::Vorwaerts2D(const T* quelle, int zeilen, int spalten, double mu, double* re, double* im, double* tre,
                            double* tim, double* zeile)
{
    const std::size_t c = static_cast<std::size_t>(spalten), r = static_cast<std::size_t>(zeilen);
    for (std::size_t y = 0; y < r; ++y) {
        // The row is copied into zeile before re and im are written, so quelle may be the same
        // array as re. Autokorrelation relies on this.
        Zeilenabzug(quelle + y * c, c, mu, zeile);
        engine.TransformiereReellGespiegelt(spalten, zeile, re + y * c, im + y * c);
    }
    // Transposing puts each column into r consecutive values, which the engine can process like a
    // row. In a 2 x 4 image the value at row 1, column 2 moves from index 6 to index 5.
    TransponiereDouble(re, zeilen, spalten, tre);
    TransponiereDouble(im, zeilen, spalten, tim);
    for (std::size_t x = 0; x < c; ++x)
        engine.TransformiereKomplexGespiegelt(zeilen, tre + x * r, tim + x * r, tre + x * r, tim + x * r);
    // The sizes are swapped in these calls because the source now has spalten rows of zeilen
    // values.
    TransponiereDouble(tre, spalten, zeilen, re);
    TransponiereDouble(tim, spalten, zeilen, im);
}

// The template body is in this source file, so other source files can link only against the
// element types instantiated here.
template void BildFFT01::Vorwaerts2D<std::uint16_t>(const std::uint16_t*, int, int, double, double*, double*, double*,
                                                    double*, double*);
template void BildFFT01::Vorwaerts2D<double>(const double*, int, int, double, double*, double*, double*, double*,
                                             double*);

// The inverse is built from the forward transform: negate the imaginary part, transform forward,
// negate again and divide by the number of values, 32 for a 4 x 8 image. re and im are overwritten
// with the result, and tre and tim are scratch.
void BildFFT01::Rueckwaerts2D(double* re, double* im, double* tre, double* tim, int zeilen, int spalten,
                              bool zweiteNegation)
{
    const std::size_t c = static_cast<std::size_t>(spalten), r = static_cast<std::size_t>(zeilen);
    NegiereWerte(im, r * c);
    for (std::size_t y = 0; y < r; ++y)
        engine.TransformiereKomplexGespiegelt(spalten, re + y * c, im + y * c, re + y * c, im + y * c);
    TransponiereDouble(re, zeilen, spalten, tre);
    TransponiereDouble(im, zeilen, spalten, tim);
    for (std::size_t x = 0; x < c; ++x)
        engine.TransformiereKomplexGespiegelt(zeilen, tre + x * r, tim + x * r, tre + x * r, tim + x * r);
    TransponiereDouble(tre, spalten, zeilen, re);
    TransponiereDouble(tim, spalten, zeilen, im);
    // Leaving this step out changes only the sign of im. The real part and the magnitude stay the
    // same, but a phase taken afterwards has the opposite sign.
    if (zweiteNegation)
        NegiereWerte(im, r * c);
    TeileDurchAnzahl(re, im, r * c, static_cast<double>(r * c));
}

// Same negate, transform, negate and divide scheme as Rueckwaerts2D, without the transpositions.
void BildFFT01::RueckwaertsZeile(double* re, double* im, int n)
{
    NegiereWerte(im, static_cast<std::size_t>(n));
    engine.TransformiereKomplexGespiegelt(n, re, im, re, im);
    NegiereWerte(im, static_cast<std::size_t>(n));
    TeileDurchAnzahl(re, im, static_cast<std::size_t>(n), n);
}

// The input is read completely before aus is written, and the members change only at the end, so a
// failed call keeps the mean and maximum of the previous spectrum.
int BildFFT01::Spektrum2D(const I2Matrix* ein, I2Matrix* aus, Groesse groesse, bool zentriert, double* maximum)
{
    if (Pruefe2D(ein, aus))
        return 1;
    const int zeilen = ein->rows, spalten = ein->columns;
    const std::size_t n = static_cast<std::size_t>(zeilen) * spalten;
    Felder f;
    if (!engine.Bereit() || !f.Anlegen(4, n, static_cast<std::size_t>(std::max(zeilen, spalten))))
        return 2;
    // Without the subtraction the zero frequency would dwarf the rest and set the scale alone: a
    // constant 100 over 64 x 64 pixels adds 100 * 4096 = 409600 to that one value.
    const double mu = MittelwertU16(ein->pixels, n);
    Vorwaerts2D(ein->pixels, zeilen, spalten, mu, f[0], f[1], f[2], f[3], f.Zeile());
    // Real and imaginary parts have to be rearranged alike, since the next step combines them
    // index by index.
    if (zentriert) {
        TauscheQuadranten(f[0], zeilen, spalten);
        TauscheQuadranten(f[1], zeilen, spalten);
    }
    if (groesse == Groesse::Amplitude)
        BetragInPlace(f[0], f[1], n);
    else if (groesse == Groesse::Phase)
        PhaseInPlace(f[0], f[1], n);
    else
        LeistungInPlace(f[0], f[1], n);
    const double mx = Maximum(f[0], n);
    SkaliereNachI2(f[0], n, 0.0, mx, kSpektrumBereich, aus->pixels);
    // The mean is replaced by each successful spectrum, whichever quantity was asked for, while
    // the maximum goes to the member the caller chose. Spectra of another image in between would
    // leave values that no longer belong together.
    mittelwert = mu;
    *maximum = mx;
    return 0;
}

int BildFFT01::AmplitudenSpektrum(const I2Matrix* ein, I2Matrix* aus)
{
    return Spektrum2D(ein, aus, Groesse::Amplitude, false, &amplitudenMaximum);
}

int BildFFT01::AmplitudenSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus)
{
    return Spektrum2D(ein, aus, Groesse::Amplitude, true, &amplitudenMaximum);
}

int BildFFT01::PhasenSpektrum(const I2Matrix* ein, I2Matrix* aus)
{
    return Spektrum2D(ein, aus, Groesse::Phase, false, &phasenMaximum);
}

int BildFFT01::PhasenSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus)
{
    return Spektrum2D(ein, aus, Groesse::Phase, true, &phasenMaximum);
}

int BildFFT01::LeistungsSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus)
{
    return Spektrum2D(ein, aus, Groesse::Leistung, true, &leistungsMaximum);
}

// Transforms the power spectrum a second time, which gives the autocorrelation. The forward
// transform can stand in for the inverse because a power spectrum is real and symmetric, and the
// missing divisor disappears when the result is scaled to its maximum. The stored mean and maxima
// are not touched.
int BildFFT01::Autokorrelation(const I2Matrix* ein, I2Matrix* aus)
{
    if (Pruefe2D(ein, aus))
        return 1;
    const int zeilen = ein->rows, spalten = ein->columns;
    const std::size_t n = static_cast<std::size_t>(zeilen) * spalten;
    Felder f;
    if (!engine.Bereit() || !f.Anlegen(4, n, static_cast<std::size_t>(std::max(zeilen, spalten))))
        return 2;
    Vorwaerts2D(ein->pixels, zeilen, spalten, MittelwertU16(ein->pixels, n), f[0], f[1], f[2], f[3], f.Zeile());
    TauscheQuadranten(f[0], zeilen, spalten);
    TauscheQuadranten(f[1], zeilen, spalten);
    LeistungInPlace(f[0], f[1], n);
    // Source and target are the same array f[0], and nothing is subtracted this time because the
    // power values are wanted as they are.
    Vorwaerts2D<double>(f[0], zeilen, spalten, 0.0, f[0], f[1], f[2], f[3], f.Zeile());
    TauscheQuadranten(f[0], zeilen, spalten);
    TauscheQuadranten(f[1], zeilen, spalten);
    // The magnitude drops the alternating signs that come from transforming a centred spectrum. It
    // also turns negative correlations into positive values.
    BetragInPlace(f[0], f[1], n);
    SkaliereNachI2(f[0], n, 0.0, Maximum(f[0], n), kSpektrumBereich, aus->pixels);
    return 0;
}

// Each row is transformed on its own, without the column pass, so two arrays are enough. The
// stored mean and maxima stay as they were, so these results do not prepare a Ruecktransformation.
int BildFFT01::ZeilenSpektren(const I2Matrix* ein, I2Matrix* aus, Groesse groesse, bool einzeln)
{
    if (PruefeZeilen(ein, aus))
        return 1;
    const int zeilen = ein->rows, spalten = ein->columns;
    const std::size_t c = static_cast<std::size_t>(spalten), n = static_cast<std::size_t>(zeilen) * c;
    Felder f;
    if (!engine.Bereit() || !f.Anlegen(2, n, c))
        return 2;
    for (std::size_t y = 0; y < static_cast<std::size_t>(zeilen); ++y) {
        const std::uint16_t* q = ein->pixels + y * c;
        double summe = 0.0;
        for (std::size_t x = 0; x < c; ++x)
            summe += q[x];
        // Each row loses its own mean, so brightness differences between rows do not show up. A
        // row 10, 20, 30, 40 has the mean 100 * 0.25 = 25 and becomes -15, -5, 5, 15.
        SubtrahiereVonU16(q, c, summe * (1.0 / spalten), f.Zeile());
        engine.TransformiereReellGespiegelt(spalten, f.Zeile(), f[0] + y * c, f[1] + y * c);
        if (groesse == Groesse::Amplitude)
            BetragInPlace(f[0] + y * c, f[1] + y * c, c);
        else
            PhaseInPlace(f[0] + y * c, f[1] + y * c, c);
    }
    // With row maxima of 100 and 50, the shared scale lets the second row reach about half of
    // 16383, while scaling row by row lifts both to the full range and gives up the comparison
    // between them. The shared maximum is known only after all rows are done.
    if (einzeln)
        for (std::size_t y = 0; y < static_cast<std::size_t>(zeilen); ++y)
            SkaliereNachI2(f[0] + y * c, c, 0.0, Maximum(f[0] + y * c, c), kSpektrumBereich, aus->pixels + y * c);
    else
        SkaliereNachI2(f[0], n, 0.0, Maximum(f[0], n), kSpektrumBereich, aus->pixels);
    return 0;
}

int BildFFT01::ZeilenAmplitudenSpektren(const I2Matrix* ein, I2Matrix* aus)
{
    return ZeilenSpektren(ein, aus, Groesse::Amplitude, false);
}

int BildFFT01::ZeilenAmplitudenSpektrenEinzeln(const I2Matrix* ein, I2Matrix* aus)
{
    return ZeilenSpektren(ein, aus, Groesse::Amplitude, true);
}

int BildFFT01::ZeilenPhasenSpektren(const I2Matrix* ein, I2Matrix* aus)
{
    return ZeilenSpektren(ein, aus, Groesse::Phase, false);
}

int BildFFT01::ZeilenPhasenSpektrenEinzeln(const I2Matrix* ein, I2Matrix* aus)
{
    return ZeilenSpektren(ein, aus, Groesse::Phase, true);
}

int BildFFT01::VektorSpektrum(const IVektor* ein, IVektor* aus, Groesse groesse, bool zentriert)
{
    if (PruefeVektor(ein, aus))
        return 1;
    const int n = ein->n;
    Felder f;
    if (!engine.Bereit() || !f.Anlegen(2, static_cast<std::size_t>(n), static_cast<std::size_t>(n)))
        return 2;
    double summe = 0.0;
    for (int i = 0; i < n; ++i)
        summe += ein->elements[i];
    SubtrahiereVonInt(ein->elements, static_cast<std::size_t>(n), summe * (1.0 / n), f.Zeile());
    engine.TransformiereReellGespiegelt(n, f.Zeile(), f[0], f[1]);
    if (groesse == Groesse::Amplitude)
        BetragInPlace(f[0], f[1], static_cast<std::size_t>(n));
    else
        PhaseInPlace(f[0], f[1], static_cast<std::size_t>(n));
    // Here the swap follows the magnitude or phase step, so the one result array is enough;
    // Spektrum2D swaps earlier and has to move both parts.
    if (zentriert)
        TauscheHaelften(f[0], n);
    // Amplitudes are stretched to their own maximum, so heights from different vectors cannot be
    // compared. Phases use the fixed full turn instead, so equal phases give equal output in every
    // vector.
    if (groesse == Groesse::Amplitude)
        SkaliereNachInt(f[0], static_cast<std::size_t>(n), Maximum(f[0], static_cast<std::size_t>(n)), kSpektrumBereich,
                        aus->elements);
    else
        SkaliereNachInt(f[0], static_cast<std::size_t>(n), kZweiPi, kPhasenBereich, aus->elements);
    return 0;
}

int BildFFT01::VektorAmplitudenSpektrum(const IVektor* ein, IVektor* aus)
{
    return VektorSpektrum(ein, aus, Groesse::Amplitude, false);
}

// Makes the same call as VektorAmplitudenSpektrum and gives the same output.
int BildFFT01::VektorAmplitudenSpektrum2(const IVektor* ein, IVektor* aus)
{
    return VektorSpektrum(ein, aus, Groesse::Amplitude, false);
}

int BildFFT01::VektorAmplitudenSpektrumZentriert(const IVektor* ein, IVektor* aus)
{
    return VektorSpektrum(ein, aus, Groesse::Amplitude, true);
}

int BildFFT01::VektorPhasenSpektrum(const IVektor* ein, IVektor* aus)
{
    return VektorSpektrum(ein, aus, Groesse::Phase, false);
}

int BildFFT01::VektorPhasenSpektrum2(const IVektor* ein, IVektor* aus)
{
    return VektorSpektrum(ein, aus, Groesse::Phase, false);
}

int BildFFT01::VektorPhasenSpektrumZentriert(const IVektor* ein, IVektor* aus)
{
    return VektorSpektrum(ein, aus, Groesse::Phase, true);
}

int BildFFT01::HinUndRuecktransformation(const I2Matrix* ein, I2Matrix* aus)
{
    if (Pruefe2D(ein, aus))
        return 1;
    const int zeilen = ein->rows, spalten = ein->columns;
    const std::size_t n = static_cast<std::size_t>(zeilen) * spalten;
    Felder f;
    if (!engine.Bereit() || !f.Anlegen(4, n, static_cast<std::size_t>(std::max(zeilen, spalten))))
        return 2;
    // A mean of 0.0 makes this a plain conversion to double, so nothing has to be added back after
    // the inverse.
    Vorwaerts2D(ein->pixels, zeilen, spalten, 0.0, f[0], f[1], f[2], f[3], f.Zeile());
    Rueckwaerts2D(f[0], f[1], f[2], f[3], zeilen, spalten, true);
    BetragInPlace(f[0], f[1], n);
    NatuerlichNachI2(f[0], n, 0.0, aus->pixels);
    return 0;
}

// Two arrays of one row are reused for all rows. Each row is scaled by its own maximum, and row y
// is written before row y + 1 is read.
int BildFFT01::ZeilenHinUndRuecktransformation(const I2Matrix* ein, I2Matrix* aus)
{
    if (PruefeZeilen(ein, aus))
        return 1;
    const int spalten = ein->columns;
    const std::size_t c = static_cast<std::size_t>(spalten);
    Felder f;
    if (!engine.Bereit() || !f.Anlegen(2, c, c))
        return 2;
    for (std::size_t y = 0; y < static_cast<std::size_t>(ein->rows); ++y) {
        SubtrahiereVonU16(ein->pixels + y * c, c, 0.0, f.Zeile());
        engine.TransformiereReellGespiegelt(spalten, f.Zeile(), f[0], f[1]);
        RueckwaertsZeile(f[0], f[1], spalten);
        BetragInPlace(f[0], f[1], c);
        NatuerlichNachI2(f[0], c, 0.0, aus->pixels + y * c);
    }
    return 0;
}

int BildFFT01::VektorHinUndRuecktransformation(const IVektor* ein, IVektor* aus)
{
    if (PruefeVektor(ein, aus))
        return 1;
    const int n = ein->n;
    const std::size_t m = static_cast<std::size_t>(n);
    Felder f;
    if (!engine.Bereit() || !f.Anlegen(2, m, m))
        return 2;
    SubtrahiereVonInt(ein->elements, m, 0.0, f.Zeile());
    engine.TransformiereReellGespiegelt(n, f.Zeile(), f[0], f[1]);
    RueckwaertsZeile(f[0], f[1], n);
    BetragInPlace(f[0], f[1], m);
    // The largest magnitude is stretched to 16383 here, whereas the image versions scale to the
    // integer part of the maximum. Negative elements come out positive because of the magnitude.
    SkaliereNachInt(f[0], m, Maximum(f[0], m), kSpektrumBereich, aus->elements);
    return 0;
}

int BildFFT01::Ruecktransformation(const I2Matrix* amplitude, const I2Matrix* phase, I2Matrix* aus)
{
    if (Pruefe2D(amplitude, aus) || !GleicheGroesse(amplitude, phase))
        return 1;
    const int zeilen = amplitude->rows, spalten = amplitude->columns;
    const std::size_t n = static_cast<std::size_t>(zeilen) * spalten;
    Felder f;
    // Rueckwaerts2D needs no row buffer. The length is 1 rather than 0 because malloc(0) may
    // return null, which Anlegen would report as out of memory.
    if (!engine.Bereit() || !f.Anlegen(4, n, 1))
        return 2;
    // The stored maxima turn the integer values back into amplitudes and phases, so both must stem
    // from the spectra passed in.
    SkaliereI2NachDouble(amplitude->pixels, n, amplitudenMaximum, f[0]);
    SkaliereI2NachDouble(phase->pixels, n, phasenMaximum, f[1]);
    PolarNachKartesischInPlace(f[0], f[1], n);
    Rueckwaerts2D(f[0], f[1], f[2], f[3], zeilen, spalten, true);
    // Subtracting the negated mean adds it: with a mean of 120 each value rises by 120. This
    // restores the brightness that Spektrum2D removed before its transform.
    SubtrahiereKonstante(f[0], n, -mittelwert);
    NatuerlichNachI2(f[0], n, 0.0, aus->pixels);
    return 0;
}

int BildFFT01::FaltungOderEntfaltung(const I2Matrix* ein, const I2Matrix* kern, I2Matrix* aus, bool wiener)
{
    if (Pruefe2D(ein, aus) || !GleicheGroesse(ein, kern))
        return 1;
    const int zeilen = ein->rows, spalten = ein->columns;
    const std::size_t n = static_cast<std::size_t>(zeilen) * spalten;
    // A 16384 x 16384 kernel of 65535s sums to about 1.76e13, far beyond 32 bits. As pixels are
    // unsigned, the sum is 0 only for an all-zero kernel, which must be refused before the
    // division below.
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < n; ++i)
        summe += kern->pixels[i];
    if (summe == 0)
        return 1;
    Felder f;
    if (!engine.Bereit() || !f.Anlegen(6, n, static_cast<std::size_t>(std::max(zeilen, spalten))))
        return 2;
    double* gr = f[0];
    double* gi = f[1];
    double* hr = f[2];
    double* hi = f[3];
    double* t1 = f[4];
    double* t2 = f[5];
    Vorwaerts2D(ein->pixels, zeilen, spalten, 0.0, gr, gi, t1, t2, f.Zeile());
    Vorwaerts2D(kern->pixels, zeilen, spalten, 0.0, hr, hi, t1, t2, f.Zeile());
    // Dividing the spectrum by the kernel sum equals normalising the kernel itself, so a flat
    // image of 100 stays at 100 after a convolution.
    TeileKomplex(hr, hi, n, static_cast<double>(summe));
    if (!wiener) {
        MultipliziereSpektren(gr, gi, hr, hi, zeilen, spalten);
    } else {
        // Smooths the magnitudes of the image spectrum and keeps its phases. Both are saved in t1
        // and t2 first, because gr then serves as the transposed scratch array for averaging along
        // the columns.
        if (glaettung) {
            Betrag(gr, gi, n, t1);
            Phase(gr, gi, n, t2);
            MittleNachbarnInZeilen(t1, zeilen, spalten);
            TransponiereDouble(t1, zeilen, spalten, gr);
            MittleNachbarnInZeilen(gr, spalten, zeilen);
            TransponiereDouble(gr, spalten, zeilen, t1);
            PolarNachKartesisch(t1, t2, n, gr, gi);
        }
        // The constant grows with the pixel count: 255 on a 512 x 512 image gives 255 * 262144 =
        // 66846720, and a regularisation of 0 or less counts as 1. The leading cast keeps the
        // products in double.
        double k0 = regularisierung > 0.0 ? static_cast<double>(spalten) * regularisierung * zeilen
                                          : static_cast<double>(spalten) * zeilen;
        if (!(k0 > 0.0))
            k0 = 1.0;
        WienerGewichtung(gr, gi, hr, hi, zeilen, spalten, k0);
    }
    Rueckwaerts2D(gr, gi, t1, t2, zeilen, spalten, false);
    // The output mode applies to the deconvolution only; a convolution delivers the magnitude
    // whatever ausgabeModus holds.
    const int modus = wiener ? ausgabeModus : 0;
    double lo = 0.0;
    if (modus == 0) {
        BetragInPlace(gr, gi, n);
    } else {
        // Modes other than 0 and 1 leave the real part in gr. It can fall below zero, so the lower
        // end is measured instead of being taken as 0.
        if (modus == 1)
            PhaseInPlace(gr, gi, n);
        double mx;
        MinMax(gr, n, &lo, &mx);
    }
    NatuerlichNachI2(gr, n, lo, aus->pixels);
    return 0;
}

int BildFFT01::Faltung(const I2Matrix* ein, const I2Matrix* kern, I2Matrix* aus)
{
    return FaltungOderEntfaltung(ein, kern, aus, false);
}

int BildFFT01::WienerEntfaltung(const I2Matrix* ein, const I2Matrix* psf, I2Matrix* aus)
{
    return FaltungOderEntfaltung(ein, psf, aus, true);
}
