#include "konvertierungen.h"

#include "core/c3i1matrix.h"
#include "core/c3i1matrizen.h"
#include "core/c3i2matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ci4matrix.h"
#include "filters/ebenenbytes.h"
#include "filters/tabellenbytes.h"

#include <algorithm>
#include <cstdint>

namespace
{

// Pixel count of two sizes that agree and are at least 1, else -1.
std::int64_t Anzahl(std::int32_t zeilen, std::int32_t spalten, std::int32_t zielZeilen, std::int32_t zielSpalten)
{
    if (zeilen != zielZeilen || spalten != zielSpalten || zeilen < 1 || spalten < 1)
        return -1;
    return static_cast<std::int64_t>(zeilen) * spalten;
}

// 8 -> 16 bits by bit replication: (v << s) | (v >> r), r = 8 - s up to 8, else v.
struct Replikation8
{
    explicit Replikation8(int shift) : s(shift & 31), r(s <= 8 ? 8 - s : 0) {}
    std::uint32_t operator()(std::uint32_t v) const { return (v << s) | (v >> r); }
    int s;
    int r;
};

// v >> s clipped at 255; kept in 16 bits so the loops use wide vector lanes.
inline std::uint8_t Byte(std::uint16_t v, int s)
{
    const std::uint16_t w = static_cast<std::uint16_t>(v >> s);
    return static_cast<std::uint8_t>(w > 255 ? 255 : w);
}

// The byte positions of the first and the third plane in a pixel of format 0 or 1.
bool PlanReihenfolge(std::int32_t format, int& erste, int& dritte)
{
    if (format != 0 && format != 1)
        return false;
    erste = format == 0 ? 0 : 2;
    dritte = 2 - erste;
    return true;
}

// Three planes into interleaved bytes, SCHRITT bytes a pixel, the first plane at byte ERSTE;
// wert(v) gives a byte. The layout is fixed at compile time so the loop stays branch-free. The
// reference of the vector lanes; a table look-up does not vectorise, and writing each byte
// straight into its place is the fastest scalar form.
template <int Schritt, int Erste, class Wert>
void EbenenNachBytesMit(const std::uint16_t* p0, const std::uint16_t* p1, const std::uint16_t* p2, std::uint8_t* b,
                        std::int64_t n, Wert wert)
{
    for (std::int64_t i = 0; i < n; ++i, b += Schritt)
    {
        b[Erste] = wert(p0[i]);
        b[1] = wert(p1[i]);
        b[2 - Erste] = wert(p2[i]);
        if (Schritt == 4)
            b[3] = 255;
    }
}

// vorne(byte 0's plane, byte 1's, byte 2's, b, n) writes the pixels of a leading part in vector
// lanes and returns how many; the scalar loop does the rest.
template <int Schritt, class Wert, class Vorne>
int EbenenNachBytes(const C3I2Matrizen& ein, C3I1Matrix& ziel, Wert wert, Vorne vorne)
{
    const std::int64_t n = Anzahl(ein.planeRows, ein.planeColumns, ziel.rows, ziel.columns);
    int erste = 0, dritte = 0;
    if (n < 0 || !PlanReihenfolge(ziel.format, erste, dritte))
        return 1;
    const std::uint16_t* const* p = ein.planes;
    const std::int64_t k = vorne(p[erste], p[1], p[dritte], ziel.pixels, n);
    std::uint8_t* b = ziel.pixels + k * Schritt;
    if (erste == 0)
        EbenenNachBytesMit<Schritt, 0>(p[0] + k, p[1] + k, p[2] + k, b, n - k, wert);
    else
        EbenenNachBytesMit<Schritt, 2>(p[0] + k, p[1] + k, p[2] + k, b, n - k, wert);
    return 0;
}

template <int Schritt, class Wert>
int EbenenNachBytes(const C3I2Matrizen& ein, C3I1Matrix& ziel, Wert wert)
{
    return EbenenNachBytes<Schritt>(ein, ziel, wert, [](auto...) { return std::int64_t{0}; });
}

// v >> shift held at 255, the whole groups in vector lanes.
template <int Schritt>
int GeschobenNachBytes(const C3I2Matrizen& ein, C3I1Matrix& ziel, int shift)
{
    const int s = shift & 31;
    return EbenenNachBytes<Schritt>(
        ein, ziel, [s](std::uint16_t v) { return Byte(v, s); },
        [s](const std::uint16_t* e, const std::uint16_t* z, const std::uint16_t* d, std::uint8_t* b, std::int64_t n) {
            return EbenenNachBytesSpuren(e, z, d, b, n, s, Schritt == 4);
        });
}

// Interleaved bytes (schritt a pixel) into three planes by bit replication.
int BytesNachEbenen(const C3I1Matrix& ein, C3I2Matrizen& ziel, int schritt, int shift)
{
    const std::int64_t n = Anzahl(ein.rows, ein.columns, ziel.planeRows, ziel.planeColumns);
    int erste = 0, dritte = 0;
    if (n < 0 || shift < 0 || !PlanReihenfolge(ein.format, erste, dritte))
        return 1;
    const Replikation8 rep(shift);
    const std::uint8_t* b = ein.pixels;
    for (std::int64_t i = 0; i < n; ++i, b += schritt)
    {
        ziel.planes[0][i] = static_cast<std::uint16_t>(rep(b[erste]));
        ziel.planes[1][i] = static_cast<std::uint16_t>(rep(b[1]));
        ziel.planes[2][i] = static_cast<std::uint16_t>(rep(b[dritte]));
    }
    return 0;
}

}  // namespace

int C3I2Matrizen::KonvertiereNachC3I1(C3I1Matrix& ziel, int shift) const
{
    return GeschobenNachBytes<3>(*this, ziel, shift);
}

int C3I2Matrizen::KonvertiereNachC3I1MitAlfa(C3I1Matrix& ziel, int shift) const
{
    return GeschobenNachBytes<4>(*this, ziel, shift);
}

int C3I2Matrizen::KonvertiereNachC3I1MitLut(C3I1Matrix& ziel, const std::uint16_t* tabelle, int hoechsterIndex) const
{
    if (!tabelle || hoechsterIndex < 0)
        return 1;
    // A table that covers every 16-bit sample needs no limit: a third fewer operations a sample.
    if (hoechsterIndex >= 65535)
        return EbenenNachBytes<3>(
            *this, ziel, [tabelle](std::uint16_t v) { return static_cast<std::uint8_t>(tabelle[v]); },
            [tabelle](const std::uint16_t* e, const std::uint16_t* z, const std::uint16_t* d, std::uint8_t* b,
                      std::int64_t n) {
                TabelleNachBytes(e, z, d, b, n, tabelle);
                return n;
            });
    return EbenenNachBytes<3>(*this, ziel, [tabelle, hoechsterIndex](std::int32_t v) {
        return static_cast<std::uint8_t>(tabelle[v > hoechsterIndex ? hoechsterIndex : v]);
    });
}

int C3I1Matrix::KonvertiereNachC3I2(C3I2Matrizen& ziel, int shift) const
{
    return BytesNachEbenen(*this, ziel, 3, shift);
}

int C3I1Matrix::KonvertiereMitAlfaNachC3I2(C3I2Matrizen& ziel, int shift) const
{
    return BytesNachEbenen(*this, ziel, 4, shift);
}

int C3I1Matrix::KonvertiereNachC3I2Matrix(C3I2Matrix& ziel, int shift) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.rows, ziel.columns);
    if (n < 0 || shift < 0 || format != ziel.format)
        return 1;
    const Replikation8 rep(shift);
    for (std::int64_t i = 0; i < 3 * n; ++i)
        ziel.pixels[i] = static_cast<std::uint16_t>(rep(pixels[i]));
    return 0;
}

int C3I1Matrix::ZerlegeInEbenen(C3I1Matrizen& ziel) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.rows, ziel.columns);
    if (n < 0 || (format != 0 && format != 1 && format != 10))
        return 1;
    const std::uint8_t* b = pixels;
    for (std::int64_t i = 0; i < n; ++i, b += 3)
    {
        ziel.planes[0][i] = b[0];
        ziel.planes[1][i] = b[1];
        ziel.planes[2][i] = b[2];
    }
    return 0;
}

int C3I1Matrix::ZerlegeUYVY(C3I1Matrizen& ziel) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.rows, ziel.columns);
    // Two pixels share their U and V: an odd width has no V for its last pixel.
    if (n < 0 || format != 11 || columns % 2 != 0)
        return 1;
    const std::uint8_t* b = pixels;
    for (std::int64_t i = 0; i < n; i += 2, b += 4)
    {
        ziel.planes[0][i] = ziel.planes[0][i + 1] = b[2];
        ziel.planes[1][i] = b[1];
        ziel.planes[1][i + 1] = b[3];
        ziel.planes[2][i] = ziel.planes[2][i + 1] = b[0];
    }
    return 0;
}

int C3I1Matrix::ZerlegeNachFormat(C3I1Matrizen& ziel) const
{
    return format == 11 ? ZerlegeUYVY(ziel) : ZerlegeInEbenen(ziel);
}

int C3I2Matrix::ZerlegeInEbenen(C3I2Matrizen& ziel) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.planeRows, ziel.planeColumns);
    if (n < 0 || format != 0)
        return 1;
    const std::uint16_t* p = pixels;
    for (std::int64_t i = 0; i < n; ++i, p += 3)
    {
        ziel.planes[0][i] = p[0];
        ziel.planes[1][i] = p[1];
        ziel.planes[2][i] = p[2];
    }
    return 0;
}

int C3I1Matrizen::KonvertiereNachC3I2Matrizen(C3I2Matrizen& ziel, int shift) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.planeRows, ziel.planeColumns);
    if (n < 0 || shift < 0)
        return 1;
    const Replikation8 rep(shift);
    for (int k = 0; k < 3; ++k)
        for (std::int64_t i = 0; i < n; ++i)
            ziel.planes[k][i] = static_cast<std::uint16_t>(rep(planes[k][i]));
    return 0;
}

int I2Matrix::KonvertiereNachI1(I1Matrix& ziel, int shift) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.rows, ziel.columns);
    if (n < 0)
        return 1;
    const int s = shift & 31;
    for (std::int64_t i = 0; i < n; ++i)
        ziel.pixels[i] = Byte(pixels[i], s);
    return 0;
}

int I2Matrix::KonvertiereNachCI4(CI4Matrix& ziel, int shift) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.rows, ziel.columns);
    if (n < 0 || shift < 0)
        return 1;
    const int s = shift & 31;
    const int r = s <= 16 ? 16 - s : 0;
    for (std::int64_t i = 0; i < n; ++i)
    {
        const std::uint32_t v = pixels[i];
        ziel.pixels[i] = (v << s) | (v >> r);
    }
    return 0;
}

int CI4Matrix::KonvertiereNachI2(I2Matrix& ziel, int shift) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.rows, ziel.columns);
    if (n < 0)
        return 1;
    const int s = shift & 31;
    for (std::int64_t i = 0; i < n; ++i)
    {
        const std::uint32_t w = pixels[i] >> s;
        ziel.pixels[i] = static_cast<std::uint16_t>(w > 65535 ? 65535 : w);
    }
    return 0;
}

int I1Matrix::KonvertiereNachI2(I2Matrix& ziel, int shift) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.rows, ziel.columns);
    if (n < 0 || shift < 0)
        return 1;
    const Replikation8 rep(shift);
    for (std::int64_t i = 0; i < n; ++i)
        ziel.pixels[i] = static_cast<std::uint16_t>(std::min<std::uint32_t>(rep(pixels[i]), 65535));
    return 0;
}

int I1Matrix::KonvertiereNachI2MitLut(I2Matrix& ziel, const std::uint16_t* tabelle) const
{
    const std::int64_t n = Anzahl(rows, columns, ziel.rows, ziel.columns);
    if (n < 0 || !tabelle)
        return 1;
    for (std::int64_t i = 0; i < n; ++i)
        ziel.pixels[i] = tabelle[pixels[i]];
    return 0;
}

int KonvertiereBereichI1NachI2(const CBereich& bereich, const I1Matrix& ein, I2Matrix& aus, int shift)
{
    const int y0 = bereich.firstRow, x0 = bereich.firstColumn;
    if (shift < 0 || y0 < 0 || x0 < 0)
        return 1;
    const std::int64_t breite = aus.columns - std::max<std::int64_t>(0, std::int64_t{x0} + aus.columns - ein.columns);
    const std::int64_t hoehe = aus.rows - std::max<std::int64_t>(0, std::int64_t{y0} + aus.rows - ein.rows);
    if (breite <= 0 || hoehe <= 0)
        return 0;
    const Replikation8 rep(shift);
    for (std::int64_t k = 0; k < hoehe; ++k)
    {
        const std::uint8_t* quelle = ein.pixels + (y0 + k) * ein.columns + x0;
        std::uint16_t* ziel = aus.pixels + k * aus.columns;
        for (std::int64_t x = 0; x < breite; ++x)
            ziel[x] = static_cast<std::uint16_t>(std::min<std::uint32_t>(rep(quelle[x]), 65535));
    }
    return 0;
}
