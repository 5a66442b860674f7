/*
 * Smooths 16-bit Bayer images with binomial, box and trimmed-mean windows while reporting progress
 * to an optional monitor. Every filter splits a line into its even and odd samples and runs a
 * one-dimensional kernel on each sequence with a stride of two pixels or two rows. The full
 * filters run a row pass and then a column pass on its result; the Senkrecht forms run the column
 * pass alone. The box and trimmed kernels read input samples again after writing results, so their
 * source and target must be separate images.
 */
#include "schnellefilterbmmitabbruch.h"

#include "core/binomialzeile.h"
#include "core/pixelhilfen.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

using namespace pixelhilfen;

namespace
{

// Sample s(k) of a sequence of `laenge` samples mirrored at its end samples without
// repeating them: s(-j) = s(j), s(L-1+j) = s(L-1-j).
inline int Gespiegelt(int k, int laenge)
{
    // This reflects once, so k must lie in -(laenge - 1) .. 2 x (laenge - 1). For laenge = 5, k =
    // -2 gives 2 and k = 6 gives 8 - 6 = 2.
    if (k < 0)
        return -k;
    if (k >= laenge)
        return 2 * (laenge - 1) - k;
    return k;
}

// Box mean of 2n+1 samples along one sequence (n <= laenge - 1).
void KastenFolge(const std::uint16_t* ein, std::ptrdiff_t einSchritt, std::uint16_t* aus, std::ptrdiff_t ausSchritt,
                 int laenge, int n)
{
    const std::int64_t teiler = 2 * n + 1;
    std::int64_t summe = 0;
    for (int k = 0; k <= n; ++k)
        summe += ein[k * einSchritt];
    // The window around sample 0 holds samples 1..n twice and sample 0 once. For 10, 20, 30 and n
    // = 1 the sum is 2 x 30 - 10 = 50, and the mean 50 / 3 is cut to 16.
    summe = 2 * summe - ein[0];
    aus[0] = static_cast<std::uint16_t>(summe / teiler);
    for (int k = 1; k < laenge; ++k)
    {
        // Sliding by one adds the sample entering at k + n and drops the one leaving at k - n - 1,
        // so the cost per sample does not depend on n. In the example above k = 1 adds 30 and
        // drops the mirrored 20, giving 60 / 3 = 20.
        summe += ein[Gespiegelt(k + n, laenge) * einSchritt];
        summe -= ein[Gespiegelt(k - n - 1, laenge) * einSchritt];
        aus[k * ausSchritt] = static_cast<std::uint16_t>(summe / teiler);
    }
}

} // namespace

SchnelleFilterBMmitAbbruch::SchnelleFilterBMmitAbbruch(AblaufUeberwachung* ueberwachung)
    : Ueberwachung(ueberwachung)
{
}

namespace
{

// The last row of an odd height is in neither sequence of its columns: it passes on from
// the pass's input.
void LetzteZeileWeitergeben(const I2Matrix& ein, I2Matrix& aus)
{
    if (ein.rows % 2 != 0)
        std::copy(Zeile(ein, ein.rows - 1), Zeile(ein, ein.rows - 1) + ein.columns, Zeile(aus, ein.rows - 1));
}

} // namespace

void SchnelleFilterBMmitAbbruch::SetzeTeiler(std::int32_t teiler)
{
    // Without a monitor the filters run to their end unreported.
    if (Ueberwachung)
        Ueberwachung->SetzeTeiler(teiler);
}

void SchnelleFilterBMmitAbbruch::Weiter(std::int32_t schritte)
{
    if (Ueberwachung)
        Ueberwachung->Weiter(schritte);
}

int SchnelleFilterBMmitAbbruch::BinomialFilterBM(int n, const I2Matrix& ein, I2Matrix& aus)
{
    SetzeTeiler(TeilerBinomial);
    if (!GleicheGroesse(ein, aus))
        return -1;
    if (n < 1 || n > binomial::kMaxHalbeLaenge)
        return -2;
    // Each sequence has columns / 2 samples, so this demands at least 2n + 1 of them: n = 2 needs
    // 10 columns.
    if (ein.columns < 4 * n + 2)
        return -3;
    if (ein.rows < 4 * n + 2)
        return -4;
    for (int zeile = 0; zeile < ein.rows; ++zeile)
    {
        for (int folge = 0; folge < 2; ++folge)
            binomial::Zeile(Zeile(ein, zeile) + folge, 2, Zeile(aus, zeile) + folge, 2, ein.columns / 2, n);
        // A last pixel of an odd row is not filtered; it passes on unchanged.
        if (ein.columns % 2 != 0)
            Zeile(aus, zeile)[ein.columns - 1] = Zeile(ein, zeile)[ein.columns - 1];
        Weiter(ein.columns);
    }
    // Samples of one colour in a column lie two rows apart. The column pass works in place on the
    // row results, so binomial::Zeile must accept the same pointer as source and target. The last
    // row of an odd height is outside both sequences and keeps its row-filtered values.
    const std::ptrdiff_t schritt = 2 * static_cast<std::ptrdiff_t>(aus.columns);
    for (int spalte = 0; spalte < aus.columns; ++spalte)
    {
        for (int folge = 0; folge < 2; ++folge)
        {
            std::uint16_t* basis = Zeile(aus, folge) + spalte;
            binomial::Zeile(basis, schritt, basis, schritt, aus.rows / 2, n);
        }
        Weiter(aus.rows);
    }
    return 0;
}

int SchnelleFilterBMmitAbbruch::BinomialFilterBMSenkrecht(int n, const I2Matrix& ein, I2Matrix& aus)
{
    SetzeTeiler(TeilerBinomial);
    if (!GleicheGroesse(ein, aus))
        return -1;
    if (n < 1 || n > binomial::kMaxHalbeLaenge)
        return -2;
    if (ein.rows < 4 * n + 2)
        return -4;
    // Here the columns are read from ein, so the last row of an odd height has to be copied or aus
    // would keep its old content there.
    LetzteZeileWeitergeben(ein, aus);
    const std::ptrdiff_t schritt = 2 * static_cast<std::ptrdiff_t>(ein.columns);
    for (int spalte = 0; spalte < ein.columns; ++spalte)
    {
        for (int folge = 0; folge < 2; ++folge)
            binomial::Zeile(Zeile(ein, folge) + spalte, schritt, Zeile(aus, folge) + spalte, schritt, ein.rows / 2, n);
        Weiter(ein.rows);
    }
    return 0;
}

int SchnelleFilterBMmitAbbruch::SchritteBinomial(int zeilen, int spalten)
{
    // The product is formed in 64 bits, as 50000 x 50000 already exceeds an int; a remainder is
    // dropped. 3000 x 4000 pixels give 1200 steps at a divisor of 10000. Filters with a row and a
    // column pass report twice the pixel count.
    return static_cast<int>(static_cast<std::int64_t>(zeilen) * spalten / TeilerBinomial);
}

int SchnelleFilterBMmitAbbruch::SchritteKasten(int zeilen, int spalten)
{
    return static_cast<int>(static_cast<std::int64_t>(zeilen) * spalten / TeilerKasten);
}

void SchnelleFilterBMmitAbbruch::KastenSpalte(const I2Matrix& ein, I2Matrix& aus, int spalte, int n)
{
    // An odd last row is not reached from here; the callers pass it on before their column loop.
    const std::ptrdiff_t schritt = 2 * static_cast<std::ptrdiff_t>(ein.columns);
    for (int folge = 0; folge < 2; ++folge)
        KastenFolge(Zeile(ein, folge) + spalte, schritt, Zeile(aus, folge) + spalte, schritt, ein.rows / 2, n);
}

int SchnelleFilterBMmitAbbruch::KastenFilterBM(int n, const I2Matrix& ein, I2Matrix& aus)
{
    SetzeTeiler(TeilerKasten);
    if (!GleicheGroesse(ein, aus))
        return -1;
    if (n < 1)
        return -2;
    // The mirrored window must stay inside each sequence of columns / 2 samples.
    if (n > ein.columns - 2 || n > ein.columns / 2 - 1)
        return -3;
    // With 10 rows a sequence has 5 samples, so n may be at most 4; a larger n would make
    // Gespiegelt return an index outside the sequence.
    if (n > ein.rows - 2 || n > ein.rows / 2 - 1)
        return -4;
    // The column pass cannot overwrite its own input, so the row results go to a buffer. It starts
    // uninitialised, which is fine because the row pass writes every pixel, the odd last column
    // included, before any is read.
    const std::size_t anzahl = PixelAnzahl(ein);
    std::unique_ptr<std::uint16_t[]> puffer(new (std::nothrow) std::uint16_t[anzahl]);
    if (!puffer)
        throw 2;
    I2Matrix zwischen;
    zwischen.rows = ein.rows;
    zwischen.columns = ein.columns;
    zwischen.pixels = puffer.get();
    // The temporary image is freed on every path, also when the monitor aborts the run.
    const int laenge = ein.columns / 2;
    for (int zeile = 0; zeile < ein.rows; ++zeile)
    {
        const std::uint16_t* quelle = Zeile(ein, zeile);
        std::uint16_t* ziel = Zeile(zwischen, zeile);
        for (int folge = 0; folge < 2; ++folge)
            KastenFolge(quelle + folge, 2, ziel + folge, 2, laenge, n);
        // A last pixel of an odd row is not filtered; it passes on unchanged.
        if (ein.columns % 2 != 0)
            ziel[ein.columns - 1] = quelle[ein.columns - 1];
        Weiter(ein.columns);
    }
    // The source is zwischen, not ein, so an odd last row still receives its horizontal smoothing.
    LetzteZeileWeitergeben(zwischen, aus);
    for (int spalte = 0; spalte < ein.columns; ++spalte)
    {
        KastenSpalte(zwischen, aus, spalte, n);
        Weiter(ein.rows);
    }
    return 0;
}

int SchnelleFilterBMmitAbbruch::KastenFilterBMSenkrecht(int n, const I2Matrix& ein, I2Matrix& aus)
{
    SetzeTeiler(TeilerKasten);
    if (ein.columns != aus.columns || ein.rows != aus.rows)
        return -1;
    if (n < 1)
        return -2;
    // This limit is stricter than that of KastenFilterBM: n = 1 needs 20 rows. It also keeps the
    // window of 2n + 1 samples shorter than the sequence of rows / 2.
    if (n > ein.rows / 4 - 4)
        return -4;
    LetzteZeileWeitergeben(ein, aus);
    for (int spalte = 0; spalte < ein.columns; ++spalte)
    {
        KastenSpalte(ein, aus, spalte, n);
        Weiter(ein.rows);
    }
    return 0;
}

namespace
{

// Trimmed mean along one sequence with a histogram of the window's values. The histogram
// is empty on entry and is left empty again.
void GestutzteFolge(const std::uint16_t* ein, std::ptrdiff_t schritt, std::uint16_t* aus, int laenge, int n,
                    std::int32_t* histogramm)
{
    auto wert = [&](int k) -> int { return ein[Gespiegelt(k, laenge) * schritt]; };
    std::int64_t summe = 0;
    int mn = 65535;
    int mx = 0;
    for (int k = -n; k <= n; ++k)
    {
        const int v = wert(k);
        ++histogramm[v];
        summe += v;
        if (v < mn)
            mn = v;
        if (v > mx)
            mx = v;
    }
    const std::int64_t fenster = 2 * n + 1;
    for (int k = 0; k < laenge; ++k)
    {
        if (k > 0)
        {
            // The entering value is counted and may widen mn and mx before the scans below, so
            // both start at or outside the true extremes.
            const int rein = wert(k + n);
            const int raus = wert(k - n - 1);
            ++histogramm[rein];
            --histogramm[raus];
            summe += rein - raus;
            if (rein < mn)
                mn = rein;
            if (rein > mx)
                mx = rein;
            // If the last copy of an extreme has left, the scan moves inward to the next value
            // present. It stops because the window is never empty.
            while (histogramm[mn] == 0)
                ++mn;
            while (histogramm[mx] == 0)
                --mx;
        }
        std::int64_t ergebnis;
        if (k <= n || k >= laenge - n)
        {
            // Near the ends the mirrored window repeats samples: a repeated extreme goes
            // twice and the divisor shrinks by one for it.
            std::int64_t teiler = 2 * n - 1;
            std::int64_t mnAbzug = mn;
            std::int64_t mxAbzug = mx;
            if (histogramm[mn] >= 2)
            {
                mnAbzug = 2 * mn;
                --teiler;
            }
            if (histogramm[mx] >= 2)
            {
                mxAbzug = 2 * mx;
                --teiler;
            }
            // For 10, 20, 30, ... and n = 2 the first window is 30, 20, 10, 20, 30: (110 - 60 -
            // 10) / 2 = 20. With n = 1 a repeated extreme leaves no divisor, so the plain mean of
            // the window is taken.
            ergebnis = teiler > 0 ? (summe - mxAbzug - mnAbzug) / teiler : summe / fenster;
        }
        else
        {
            // One copy of each extreme goes, even when it is repeated: 10, 10, 20, 30, 40 gives
            // (110 - 40 - 10) / 3 = 20.
            ergebnis = (summe - mx - mn) / (2 * n - 1);
        }
        aus[k * schritt] = static_cast<std::uint16_t>(ergebnis);
    }
    // Taking out the window of the last sample brings every count back to zero, which the next
    // column relies on, without clearing all 65536 entries. It reads ein again, so those samples
    // must still be unchanged.
    for (int k = laenge - n - 1; k <= laenge - 1 + n; ++k)
        --histogramm[wert(k)];
}

} // namespace

int SchnelleFilterBMmitAbbruch::GestutzterMittelwertBMSenkrecht(int n, const I2Matrix& ein, I2Matrix& aus)
{
    SetzeTeiler(TeilerKasten);
    if (ein.columns != aus.columns || ein.rows != aus.rows)
        return -1;
    if (n < 1)
        return -2;
    if (n > ein.rows / 4 - 4)
        return -4;
    // The trailing parentheses zero the counts, as GestutzteFolge expects. 65536 entries cover
    // every 16-bit sample, so values index the table without a range check.
    std::unique_ptr<std::int32_t[]> histogramm0(new (std::nothrow) std::int32_t[65536]());
    if (!histogramm0)
        return -5;
    std::unique_ptr<std::int32_t[]> histogramm1(new (std::nothrow) std::int32_t[65536]());
    if (!histogramm1)
        return -6;
    std::int32_t* histogramme[2] = {histogramm0.get(), histogramm1.get()};
    LetzteZeileWeitergeben(ein, aus);
    const std::ptrdiff_t schritt = 2 * static_cast<std::ptrdiff_t>(ein.columns);
    const int laenge = ein.rows / 2;
    for (int spalte = 0; spalte < ein.columns; ++spalte)
    {
        for (int folge = 0; folge < 2; ++folge)
            GestutzteFolge(Zeile(ein, folge) + spalte, schritt, Zeile(aus, folge) + spalte, laenge, n,
                           histogramme[folge]);
        Weiter(ein.rows);
    }
    return 0;
}
