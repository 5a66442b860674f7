#include "bilddwt01.h"

#include "dwt00.h"

#include <cmath>
#include <cstddef>
#include <new>

int ZeileNachDouble(int anzahl, double wert, const std::uint16_t* pixel, double* ziel)
{
    for (int i = 0; i < anzahl; ++i)
        ziel[i] = pixel[i] - wert;
    return 0;
}

int MittelwertI2Zeile(int anzahl, const std::uint16_t* pixel, double* ergebnis)
{
    double summe = 0;
    for (int i = 0; i < anzahl; ++i)
        summe += pixel[i];
    *ergebnis = summe / anzahl;
    return 0;
}

int MinMaxDouble(int anzahl, const double* werte, double* minimum, double* maximum)
{
    double lo = anzahl > 0 ? werte[0] : 0, hi = lo;
    for (int i = 1; i < anzahl; ++i)
    {
        if (werte[i] < lo)
            lo = werte[i];
        if (werte[i] > hi)
            hi = werte[i];
    }
    *minimum = lo;
    *maximum = hi;
    return 0;
}

int SkaliereNachI2(int anzahl, double m, double t, const double* werte, std::uint16_t* ziel)
{
    for (int i = 0; i < anzahl; ++i)
    {
        if (m == 0)
        {
            ziel[i] = 0;
            continue;
        }
        const double v = std::trunc(t / m * werte[i] + 0.5);
        // Out-of-range doubles have no integer value; keep the conversion defined.
        const std::int64_t ganz = std::isfinite(v) && std::fabs(v) < 9.0e18 ? static_cast<std::int64_t>(v) : 0;
        ziel[i] = static_cast<std::uint16_t>(static_cast<std::uint64_t>(ganz) & 0xffffu);
    }
    return 0;
}

int TransponiereDoubleMatrix(int spalten, int zeilen, const double* quelle, double* ziel)
{
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            ziel[static_cast<std::size_t>(c) * zeilen + r] = quelle[static_cast<std::size_t>(r) * spalten + c];
    return 0;
}

int KoeffizientBetrag(BildDWT01*, int anzahl, double* werte)
{
    for (int i = 0; i < anzahl; ++i)
        if (!(werte[i] >= 0))
            werte[i] = -werte[i];
    return 0;
}

int KoeffizientPositivteil(BildDWT01*, int anzahl, double* werte)
{
    for (int i = 0; i < anzahl; ++i)
        if (werte[i] < 0)
            werte[i] = 0;
    return 0;
}

int KoeffizientNegativteil(BildDWT01*, int anzahl, double* werte)
{
    for (int i = 0; i < anzahl; ++i)
        werte[i] = werte[i] >= 0 ? 0.0 : -werte[i];
    return 0;
}

BildDWT01::BildDWT01() : wavelet(new (std::nothrow) DWT01), operation(KoeffizientBetrag) {}

BildDWT01::~BildDWT01()
{
    delete wavelet;
}

int BildDWT01::SetzeParameter(const int* prm)
{
    SetzeTyp(prm[0]);
    SetzeModus(prm[1]);
    return 0;
}

int BildDWT01::SetzeTyp(int neuerTyp)
{
    if (neuerTyp != 1)
        neuerTyp = 0;
    if (neuerTyp == typ && wavelet)
        return 0;
    typ = neuerTyp;
    delete wavelet;
    wavelet = typ == 1 ? static_cast<DWT00*>(new (std::nothrow) DWT02) : new (std::nothrow) DWT01;
    return 0;
}

int BildDWT01::SetzeModus(int neuerModus)
{
    modus = neuerModus == 1 || neuerModus == 2 ? neuerModus : 0;
    operation = modus == 1 ? KoeffizientPositivteil : modus == 2 ? KoeffizientNegativteil : KoeffizientBetrag;
    return 0;
}

int BildDWT01::Pruefe(const I2Matrix& ein, const I2Matrix& aus, bool spaltenAuch) const
{
    if (ein.rows != aus.rows || ein.columns != aus.columns || ein.rows < 0)
        return 1;
    if (ein.columns < 4 || ein.columns > DWT00::kMaxLaenge)
        return 1;
    if (spaltenAuch && (ein.rows < 4 || ein.rows > DWT00::kMaxLaenge))
        return 1;
    if (!wavelet || !wavelet->Bereit())
        return 2;
    return 0;
}

namespace
{
// Owned double array that reports a failed allocation instead of throwing.
struct DoubleFeld
{
    explicit DoubleFeld(std::size_t n) : daten(new (std::nothrow) double[n ? n : 1]) {}
    ~DoubleFeld() { delete[] daten; }
    DoubleFeld(const DoubleFeld&) = delete;
    DoubleFeld& operator=(const DoubleFeld&) = delete;
    double* daten;
};

double Groesster(std::size_t n, const double* werte)
{
    double lo, hi;
    MinMaxDouble(static_cast<int>(n), werte, &lo, &hi);
    return hi;
}
} // namespace

void BildDWT01::Spalten(double* bild, double* quer, int zeilen, int spalten, bool rueckwaerts)
{
    TransponiereDoubleMatrix(spalten, zeilen, bild, quer);
    for (int c = 0; c < spalten; ++c)
    {
        double* zeile = quer + static_cast<std::size_t>(c) * zeilen;
        double* ziel = bild + static_cast<std::size_t>(c) * zeilen;
        rueckwaerts ? wavelet->Rueckwaerts(zeilen, zeile, ziel) : wavelet->Vorwaerts(zeilen, zeile, ziel);
    }
    // bild now holds the transformed columns as rows; turn them back.
    TransponiereDoubleMatrix(zeilen, spalten, bild, quer);
    const std::size_t n = static_cast<std::size_t>(zeilen) * spalten;
    for (std::size_t i = 0; i < n; ++i)
        bild[i] = quer[i];
}

void BildDWT01::Vorwaerts2D(const I2Matrix& ein, double mittel, double* zeile, double* bild, double* quer)
{
    const int c = ein.columns, z = ein.rows;
    for (int r = 0; r < z; ++r)
    {
        const std::size_t basis = static_cast<std::size_t>(r) * c;
        ZeileNachDouble(c, mittel, ein.pixels + basis, zeile);
        wavelet->Vorwaerts(c, zeile, bild + basis);
    }
    Spalten(bild, quer, z, c, false);
}

int BildDWT01::ZeilenRekonstruktion(const I2Matrix& ein, I2Matrix& aus)
{
    if (const int code = Pruefe(ein, aus, false))
        return code;
    const int c = ein.columns;
    DoubleFeld zeile(static_cast<std::size_t>(c)), koeff(static_cast<std::size_t>(c));
    if (!zeile.daten || !koeff.daten)
        return 2;
    for (int r = 0; r < ein.rows; ++r)
    {
        const std::size_t basis = static_cast<std::size_t>(r) * c;
        ZeileNachDouble(c, 0.0, ein.pixels + basis, zeile.daten);
        wavelet->Vorwaerts(c, zeile.daten, koeff.daten);
        wavelet->Rueckwaerts(c, koeff.daten, zeile.daten);
        const double m = Groesster(static_cast<std::size_t>(c), zeile.daten);
        SkaliereNachI2(c, m, std::trunc(m), zeile.daten, aus.pixels + basis);
    }
    return 0;
}

int BildDWT01::ZeilenKoeffizienten(const I2Matrix& ein, I2Matrix& aus)
{
    if (const int code = Pruefe(ein, aus, false))
        return code;
    const int c = ein.columns;
    DoubleFeld zeile(static_cast<std::size_t>(c)), koeff(static_cast<std::size_t>(c));
    if (!zeile.daten || !koeff.daten)
        return 2;
    for (int r = 0; r < ein.rows; ++r)
    {
        const std::size_t basis = static_cast<std::size_t>(r) * c;
        double mittel;
        MittelwertI2Zeile(c, ein.pixels + basis, &mittel);
        ZeileNachDouble(c, mittel, ein.pixels + basis, zeile.daten);
        wavelet->Vorwaerts(c, zeile.daten, koeff.daten);
        operation(this, c, koeff.daten);
        SkaliereNachI2(c, Groesster(static_cast<std::size_t>(c), koeff.daten), 16383.0, koeff.daten, aus.pixels + basis);
    }
    return 0;
}

int BildDWT01::ZeilenKoeffizientenGesamt(const I2Matrix& ein, I2Matrix& aus)
{
    if (const int code = Pruefe(ein, aus, false))
        return code;
    const int c = ein.columns;
    const std::size_t n = static_cast<std::size_t>(ein.rows) * c;
    DoubleFeld zeile(static_cast<std::size_t>(c)), bild(n);
    if (!zeile.daten || !bild.daten)
        return 2;
    for (int r = 0; r < ein.rows; ++r)
    {
        const std::size_t basis = static_cast<std::size_t>(r) * c;
        double mittel;
        MittelwertI2Zeile(c, ein.pixels + basis, &mittel);
        ZeileNachDouble(c, mittel, ein.pixels + basis, zeile.daten);
        wavelet->Vorwaerts(c, zeile.daten, bild.daten + basis);
    }
    operation(this, static_cast<int>(n), bild.daten);
    SkaliereNachI2(static_cast<int>(n), Groesster(n, bild.daten), 16383.0, bild.daten, aus.pixels);
    return 0;
}

int BildDWT01::Koeffizienten2D(const I2Matrix& ein, I2Matrix& aus)
{
    if (const int code = Pruefe(ein, aus, true))
        return code;
    const int c = ein.columns, z = ein.rows;
    const std::size_t n = static_cast<std::size_t>(z) * c;
    DoubleFeld zeile(static_cast<std::size_t>(c)), bild(n), quer(n);
    if (!zeile.daten || !bild.daten || !quer.daten)
        return 2;
    double mittel;
    MittelwertI2Zeile(static_cast<int>(n), ein.pixels, &mittel);
    Vorwaerts2D(ein, mittel, zeile.daten, bild.daten, quer.daten);
    operation(this, static_cast<int>(n), bild.daten);
    SkaliereNachI2(static_cast<int>(n), Groesster(n, bild.daten), 16383.0, bild.daten, aus.pixels);
    return 0;
}

int BildDWT01::Rekonstruktion2D(const I2Matrix& ein, I2Matrix& aus)
{
    if (const int code = Pruefe(ein, aus, true))
        return code;
    const int c = ein.columns, z = ein.rows;
    const std::size_t n = static_cast<std::size_t>(z) * c;
    DoubleFeld zeile(static_cast<std::size_t>(c)), bild(n), quer(n);
    if (!zeile.daten || !bild.daten || !quer.daten)
        return 2;
    Vorwaerts2D(ein, 0.0, zeile.daten, bild.daten, quer.daten);
    for (int r = 0; r < z; ++r)
    {
        double* basis = bild.daten + static_cast<std::size_t>(r) * c;
        for (int i = 0; i < c; ++i)
            zeile.daten[i] = basis[i];
        wavelet->Rueckwaerts(c, zeile.daten, basis);
    }
    Spalten(bild.daten, quer.daten, z, c, true);
    const double m = Groesster(n, bild.daten);
    SkaliereNachI2(static_cast<int>(n), m, std::trunc(m), bild.daten, aus.pixels);
    return 0;
}
