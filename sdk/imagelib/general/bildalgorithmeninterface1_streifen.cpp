// Strip division (slots 375 to 377) and the parallel strip runs of the facade.
#include "bildalgorithmeninterface1.h"

#include "binning.h"

#include <algorithm>
#include <cstdint>

namespace
{

// One strip: first row and row count of the input and of the output.
struct Streifen
{
    // Counted in rows, not in pixels or bytes; Beschreibe turns it into a pointer offset. 64 bits
    // keep the products of Teile and Beschreibe out of the int range.
    std::int64_t einStart;
    std::int64_t einZeilen;
    std::int64_t ausStart;
    std::int64_t ausZeilen;
};

// n strips of h input rows and h' = R / f / n output rows (h = f x h'); the last strip
// takes the rest of both. Strips are kept inside their images, so inconsistent sizes
// cannot reach beyond the caller's pixels.
Streifen Teile(int i, int n, int faktor, std::int64_t einZeilen, std::int64_t ausZeilen)
{
    // A factor below 1 counts as 1, which keeps the division in the next step defined.
    const std::int64_t f = std::max(faktor, 1);
    // For 100 input rows, 50 output rows, factor 2 and 3 strips this gives hAus = 100 / 2 / 3 = 16
    // and hEin = 32, so the strips start at input rows 0, 32 and 64. As hEin is a multiple of f,
    // no group of f rows is split between two strips.
    const std::int64_t hAus = std::max<std::int64_t>(einZeilen, 0) / f / n;
    const std::int64_t hEin = f * hAus;
    Streifen s{i * hEin, hEin, i * hAus, hAus};
    if (i == n - 1)
    {
        // In the example the last strip gets 32 + (100 - 96) = 36 input and 16 + (50 - 48) = 18
        // output rows. With fewer than f * n input rows hAus is 0, and the last strip takes the
        // whole image.
        s.einZeilen = hEin + (einZeilen - n * hEin);
        s.ausZeilen = hAus + (ausZeilen - n * hAus);
    }
    // The start is limited first, so the upper bound of the clamp that follows cannot become
    // negative. If the output had only 20 rows in the example, strip 1 would get rows 16 to 19 and
    // strip 2 none.
    s.einStart = std::min(s.einStart, std::max<std::int64_t>(einZeilen, 0));
    s.einZeilen = std::clamp<std::int64_t>(s.einZeilen, 0, std::max<std::int64_t>(einZeilen, 0) - s.einStart);
    s.ausStart = std::min(s.ausStart, std::max<std::int64_t>(ausZeilen, 0));
    s.ausZeilen = std::clamp<std::int64_t>(s.ausZeilen, 0, std::max<std::int64_t>(ausZeilen, 0) - s.ausStart);
    return s;
}

// The lower limit keeps Teile from dividing by 0, the upper one keeps the strip index below
// kMaxStreifen.
int Streifenzahl(int streifenAnzahl)
{
    return streifenAnzahl < 1 ? 1 : std::min(streifenAnzahl, BildAlgorithmenInterface1::kMaxStreifen);
}

// Makes streifen a view into the pixels of bild; nothing is copied. bytesProPixel counts elements
// of the pixel pointer: it is 1 for I2Matrix, whose elements are 16 bits wide, and 3 for colour
// bytes. Rows must follow each other without padding.
template <class Bild, class Zeiger>
void Beschreibe(Bild& streifen, const Bild& bild, Zeiger* pixels, std::int64_t start, std::int64_t zeilen,
                int bytesProPixel)
{
    streifen.rows = static_cast<std::int32_t>(zeilen);
    streifen.columns = bild.columns;
    streifen.pixels = pixels ? pixels + start * bild.columns * bytesProPixel : nullptr;
}

} // namespace

// Fills the first n entries of the member arrays and leaves later ones as they were, so a reader
// must stop at *anzahl. The views hold only as long as the caller's pixels do. ein and aus must
// not be null, anzahl may be.
int BildAlgorithmenInterface1::StreifenAufteilungI2(int faktor, const I2Matrix* ein, I2Matrix* aus, int* anzahl)
{
    const int n = Streifenzahl(streifenAnzahl);
    for (int i = 0; i < n; ++i)
    {
        const Streifen s = Teile(i, n, faktor, ein->rows, aus->rows);
        Beschreibe(streifenEinI2[i], *ein, ein->pixels, s.einStart, s.einZeilen, 1);
        Beschreibe(streifenAusI2[i], *aus, aus->pixels, s.ausStart, s.ausZeilen, 1);
    }
    if (anzahl)
        *anzahl = n;
    return 0;
}

int BildAlgorithmenInterface1::StreifenAufteilungI1(int faktor, const I1Matrix* ein, I1Matrix* aus, int* anzahl)
{
    const int n = Streifenzahl(streifenAnzahl);
    for (int i = 0; i < n; ++i)
    {
        const Streifen s = Teile(i, n, faktor, ein->rows, aus->rows);
        Beschreibe(streifenEinI1[i], *ein, ein->pixels, s.einStart, s.einZeilen, 1);
        Beschreibe(streifenAusI1[i], *aus, aus->pixels, s.ausStart, s.ausZeilen, 1);
    }
    if (anzahl)
        *anzahl = n;
    return 0;
}

int BildAlgorithmenInterface1::StreifenAufteilung(int faktor, const C3I1Matrix* ein, C3I1Matrix* aus, int* anzahl)
{
    const int n = Streifenzahl(streifenAnzahl);
    for (int i = 0; i < n; ++i)
    {
        const Streifen s = Teile(i, n, faktor, ein->rows, aus->rows);
        // Colour strips are format 0 without alpha: 3 bytes a pixel.
        Beschreibe(streifenEinC3I1[i], *ein, ein->pixels, s.einStart, s.einZeilen, 3);
        Beschreibe(streifenAusC3I1[i], *aus, aus->pixels, s.ausStart, s.ausZeilen, 3);
        // These fields are set on the views only. The format of ein and aus is not looked at, so
        // both must already hold 3 bytes a pixel.
        for (C3I1Matrix* streifen : {&streifenEinC3I1[i], &streifenAusC3I1[i]})
        {
            streifen->format = 0;
            streifen->alphaState = 0;
        }
    }
    if (anzahl)
        *anzahl = n;
    return 0;
}

// koerper 1 selects the mean and ignores modus. Otherwise modus 1 selects the sum limited to
// maxWert, and other values the plain sum.
void BildAlgorithmenInterface1::StreifenLaufBinningI2(int koerper, int faktor, const I2Matrix* ein, I2Matrix* aus,
                                                     int modus)
{
    const int f = faktor;
    if (koerper == 1)
    {
        StreifenLaufI2(f, ein, aus, [f](const I2Matrix& e, I2Matrix& a) { ::BinningMittelI2(f, f, 0, 0, e, a); });
    }
    else if (modus == 1)
    {
        // Read once before the run and captured by value, so all strips work with the same limit.
        const int grenze = maxWert;
        StreifenLaufI2(f, ein, aus,
                       [f, grenze](const I2Matrix& e, I2Matrix& a) { ::BinningSummeBegrenztI2(grenze, f, f, 0, 0, e, a); });
    }
    else
    {
        StreifenLaufI2(f, ein, aus, [f](const I2Matrix& e, I2Matrix& a) { ::BinningSummeI2(f, f, 0, 0, e, a); });
    }
}

// Here the mean is body 2, not 1 as for I2 images; every other value gives the sum.
void BildAlgorithmenInterface1::StreifenLaufBinningC3I1(int koerper, int faktor, const C3I1Matrix* ein,
                                                       C3I1Matrix* aus)
{
    const int f = faktor;
    if (koerper == 2)
        StreifenLaufC3I1(f, ein, aus,
                         [f](const C3I1Matrix& e, C3I1Matrix& a) { ::BinningMittelC3I1(f, f, 0, 0, e, a); });
    else
        StreifenLaufC3I1(f, ein, aus,
                         [f](const C3I1Matrix& e, C3I1Matrix& a) { ::BinningSummeC3I1(f, f, 0, 0, e, a); });
}
