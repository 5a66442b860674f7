#pragma once
// Wavelet coefficient images and reconstructions of a 16-bit image along rows and columns.
// Owns one wavelet object (Daubechies or Haar) and the coefficient operation of its mode.

#include "core/i2matrix.h"

#include <cstdint>

class DWT00;
class BildDWT01;

using KoeffizientOperation = int (*)(BildDWT01*, int, double*);

// Helpers of the image operations.
int ZeileNachDouble(int anzahl, double wert, const std::uint16_t* pixel, double* ziel);
int MittelwertI2Zeile(int anzahl, const std::uint16_t* pixel, double* ergebnis);
int MinMaxDouble(int anzahl, const double* werte, double* minimum, double* maximum);
// Stores the low 16 bits of trunc(t / m * v + 0.5); m = 0 gives 0 everywhere.
int SkaliereNachI2(int anzahl, double m, double t, const double* werte, std::uint16_t* ziel);
// The destination receives the source (rows x columns) column by column.
int TransponiereDoubleMatrix(int spalten, int zeilen, const double* quelle, double* ziel);
int KoeffizientBetrag(BildDWT01*, int anzahl, double* werte);
int KoeffizientPositivteil(BildDWT01*, int anzahl, double* werte);
int KoeffizientNegativteil(BildDWT01*, int anzahl, double* werte);

class BildDWT01
{
public:
    BildDWT01();
    BildDWT01(const BildDWT01&) = delete;
    BildDWT01& operator=(const BildDWT01&) = delete;
    ~BildDWT01();

    // {type, mode}. 0.
    int SetzeParameter(const int* prm);
    // 0 Daubechies, 1 Haar, anything else stores 0. 0.
    int SetzeTyp(int typ);
    // 0 absolute value, 1 positive part, 2 negative part, anything else stores 0. 0.
    int SetzeModus(int modus);
    int Typ() const { return typ; }
    int Modus() const { return modus; }
    const DWT00* Wavelet() const { return wavelet; }

    // 0; 1 (nothing written) when the images differ in size or a transformed length lies
    // outside 4 .. 8192; 2 when the work arrays cannot be allocated.
    int ZeilenRekonstruktion(const I2Matrix& ein, I2Matrix& aus);
    int ZeilenKoeffizienten(const I2Matrix& ein, I2Matrix& aus);
    int ZeilenKoeffizientenGesamt(const I2Matrix& ein, I2Matrix& aus);
    int Koeffizienten2D(const I2Matrix& ein, I2Matrix& aus);
    int Rekonstruktion2D(const I2Matrix& ein, I2Matrix& aus);

private:
    int Pruefe(const I2Matrix& ein, const I2Matrix& aus, bool spaltenAuch) const;
    // Transforms every column of the rows x columns array through the transposed copy.
    void Spalten(double* bild, double* quer, int zeilen, int spalten, bool rueckwaerts);
    // Rows minus `mittel`, then rows and columns forward into bild.
    void Vorwaerts2D(const I2Matrix& ein, double mittel, double* zeile, double* bild, double* quer);

    std::int32_t typ = 0;
    std::int32_t modus = 0;
    DWT00* wavelet = nullptr;
    KoeffizientOperation operation = nullptr;
};
