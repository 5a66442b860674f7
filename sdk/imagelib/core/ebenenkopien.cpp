#include "ebenenkopien.h"

#include "pixelhilfen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace pixelhilfen;

int HoleBayerEbene(int phase, const I2Matrix& mosaik, I2Matrix& ebene)
{
    const int zeilen = mosaik.rows / 2;
    const int spalten = mosaik.columns / 2;
    if (ebene.rows < zeilen || ebene.columns < spalten)
        return -1;
    const int z0 = PhasenZeile(phase);
    const int s0 = PhasenSpalte(phase);
    for (int r = 0; r < zeilen; ++r)
    {
        const std::uint16_t* quelle = Zeile(mosaik, 2 * r + z0) + s0;
        std::uint16_t* ziel = Zeile(ebene, r);
        for (int c = 0; c < spalten; ++c)
            ziel[c] = quelle[2 * c];
    }
    return 0;
}

int SetzeBayerEbene(int phase, const I2Matrix& ebene, I2Matrix& mosaik)
{
    const int z0 = PhasenZeile(phase);
    const int s0 = PhasenSpalte(phase);
    const int zeilen = (mosaik.rows - z0) / 2;
    const int spalten = (mosaik.columns - s0) / 2;
    if (ebene.rows < zeilen || ebene.columns < spalten)
        return -1;
    // The phase's last row and column in an even mosaic are written too, as far as the plane
    // holds them: a plane taken out with HoleBayerEbene goes back whole.
    const int alleZeilen = std::min((mosaik.rows - z0 + 1) / 2, ebene.rows);
    const int alleSpalten = std::min((mosaik.columns - s0 + 1) / 2, ebene.columns);
    for (int r = 0; r < alleZeilen; ++r)
    {
        const std::uint16_t* quelle = Zeile(ebene, r);
        std::uint16_t* ziel = Zeile(mosaik, 2 * r + z0) + s0;
        for (int c = 0; c < alleSpalten; ++c)
            ziel[2 * c] = quelle[c];
    }
    return 0;
}

int BayerMosaikAusFarbebenen(int typ, const I2Matrix& ebene0, const I2Matrix& ebene1, const I2Matrix& ebene2,
                             I2Matrix& mosaik)
{
    // Plane of each cell position: top-left, top-right, bottom-left, bottom-right.
    static const int kZellen[4][4] = {{0, 1, 1, 2}, {1, 0, 2, 1}, {1, 2, 0, 1}, {2, 1, 1, 0}};
    const int* zelle = kZellen[(typ >= 1 && typ <= 3) ? typ : 0];
    const I2Matrix* ebenen[3] = {&ebene0, &ebene1, &ebene2};
    // Only where all four images have pixels.
    int zeilen = mosaik.rows;
    int spalten = mosaik.columns;
    for (const I2Matrix* ebene : ebenen)
    {
        zeilen = std::min(zeilen, ebene->rows);
        spalten = std::min(spalten, ebene->columns);
    }
    for (int r = 0; r + 1 < zeilen; r += 2)
    {
        for (int dy = 0; dy < 2; ++dy)
        {
            const std::uint16_t* quelle[2] = {Zeile(*ebenen[zelle[2 * dy]], r + dy),
                                              Zeile(*ebenen[zelle[2 * dy + 1]], r + dy)};
            std::uint16_t* ziel = Zeile(mosaik, r + dy);
            for (int c = 0; c + 1 < spalten; c += 2)
            {
                ziel[c] = quelle[0][c];
                ziel[c + 1] = quelle[1][c + 1];
            }
        }
    }
    return 1;
}

int I2Matrix::BildSpiegelung(I2Matrix& aus) const
{
    if (aus.rows != columns || aus.columns != rows)
        return -1;
    // Tiles keep both the reads and the writes within a few cache lines.
    constexpr int kKachel = 32;
    for (int r0 = 0; r0 < rows; r0 += kKachel)
        for (int c0 = 0; c0 < columns; c0 += kKachel)
        {
            const int r1 = std::min(rows, r0 + kKachel);
            const int c1 = std::min(columns, c0 + kKachel);
            for (int r = r0; r < r1; ++r)
            {
                const std::uint16_t* quelle = Zeile(*this, r);
                for (int c = c0; c < c1; ++c)
                    Zeile(aus, c)[r] = quelle[c];
            }
        }
    return 0;
}

namespace
{

void KopiereFlaeche(const void* ein, void* aus, std::size_t bytes)
{
    if (ein != aus && bytes > 0)
        std::memcpy(aus, ein, bytes);
}

} // namespace

int KopiereI2(const I2Matrix& ein, I2Matrix& aus)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    KopiereFlaeche(ein.pixels, aus.pixels, PixelAnzahl(ein) * sizeof(std::uint16_t));
    return 0;
}

int KopiereI1(const I1Matrix& ein, I1Matrix& aus)
{
    if (ein.rows != aus.rows || ein.columns != aus.columns)
        return -1;
    if (ein.rows > 0 && ein.columns > 0)
        KopiereFlaeche(ein.pixels, aus.pixels, static_cast<std::size_t>(ein.rows) * static_cast<std::size_t>(ein.columns));
    return 0;
}

I2Matrix EbeneVon(const C3I2Matrizen& ebenen, int k)
{
    I2Matrix e;
    e.rows = ebenen.planeRows;
    e.columns = ebenen.planeColumns;
    e.pixels = ebenen.planes[k];
    return e;
}

int KopiereI2x3(const C3I2Matrizen& ein, C3I2Matrizen& aus)
{
    if (ein.planeRows != aus.planeRows || ein.planeColumns != aus.planeColumns)
        return -1;
    if (ein.planeRows <= 0 || ein.planeColumns <= 0)
        return 0;
    const std::size_t bytes =
        static_cast<std::size_t>(ein.planeRows) * static_cast<std::size_t>(ein.planeColumns) * sizeof(std::uint16_t);
    for (int k = 0; k < 3; ++k)
        KopiereFlaeche(ein.planes[k], aus.planes[k], bytes);
    return 0;
}

int KopiereC3I1(const C3I1Matrix& ein, C3I1Matrix& aus)
{
    aus.format = ein.format;
    if (ein.rows != aus.rows || ein.columns != aus.columns)
        return -1;
    int bytes;
    if (ein.format == 0)
        bytes = 3;
    else if (ein.format == 11)
        bytes = 2;
    else
        return 1;
    if (ein.rows > 0 && ein.columns > 0)
        KopiereFlaeche(ein.pixels, aus.pixels,
                       static_cast<std::size_t>(ein.rows) * static_cast<std::size_t>(ein.columns) * bytes);
    return 0;
}

int GewichteteBildMittelung(int a, int b, const I2Matrix& erstes, I2Matrix& zweites)
{
    if (a < 1)
        return 1;
    if (b < 1)
        return 2;
    if (!GleicheGroesse(erstes, zweites))
        return 3;
    const std::int64_t wa = a;
    const std::int64_t wb = b;
    const std::int64_t summe = wa + wb;
    const std::size_t anzahl = PixelAnzahl(erstes);
    const std::uint16_t* p = erstes.pixels;
    std::uint16_t* q = zweites.pixels;
    for (std::size_t i = 0; i < anzahl; ++i)
        q[i] = static_cast<std::uint16_t>((wa * p[i] + wb * q[i]) / summe);
    return 0;
}

int I2Matrix::DifferenzBetrag(I2Matrix& anderes, int spalten) const
{
    if (rows != anderes.rows)
        return -1;
    if (rows <= 0 || spalten <= 0)
        return 0;
    const std::size_t anzahl = static_cast<std::size_t>(rows) * static_cast<std::size_t>(spalten);
    for (std::size_t i = 0; i < anzahl; ++i)
        anderes.pixels[i] = static_cast<std::uint16_t>(std::abs(pixels[i] - anderes.pixels[i]));
    return 0;
}

int I2Matrix::DifferenzBetragNach(const I2Matrix& anderes, I2Matrix& aus, int spalten) const
{
    if (rows != anderes.rows || aus.rows != rows || aus.columns != spalten)
        return -1;
    if (rows <= 0 || spalten <= 0)
        return 0;
    const std::size_t anzahl = static_cast<std::size_t>(rows) * static_cast<std::size_t>(spalten);
    for (std::size_t i = 0; i < anzahl; ++i)
        aus.pixels[i] = static_cast<std::uint16_t>(std::abs(pixels[i] - anderes.pixels[i]));
    return 0;
}
