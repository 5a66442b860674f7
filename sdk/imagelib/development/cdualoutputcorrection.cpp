/*
 * Copies a band of pixels around a seam into a buffer, lets a seam kernel work on it there and
 * writes it back to the same place. Both Start variants only choose the seams and the kernel;
 * Korrigiere does the work with the stored parameters. The picture is changed in place, the
 * vertical seams before the horizontal one.
 */
#include "cdualoutputcorrection.h"

#include "core/cbereich.h"
#include "core/i2matrix.h"
#include "defects/nahtvermischung.h"

#include <algorithm>
#include <memory>
#include <new>

int CDualOutputCorrectionRR00::SetzeParameter(const Parameter& p, double faktor)
{
    bandgroesse_ = p.bandgroesse;
    fensterbreite_ = p.fensterbreite;
    flags_ = p.flags;
    faktor_ = faktor;
    return 1;
}

int CDualOutputCorrectionRR00::HoleParameter(Parameter& p, double& faktor) const
{
    p = Parameter{bandgroesse_, fensterbreite_, flags_};
    faktor = faktor_;
    return 1;
}

int CDualOutputCorrectionRR00::Start(I2Matrix& bild)
{
    return Korrigiere(bild, (flags_ & 1) != 0, (flags_ & 2) != 0, NahtVermischungGestaffelt);
}

int CDualOutputCorrectionRR01::Start(I2Matrix& bild)
{
    return Korrigiere(bild, false, true, NahtVermischung);
}

int CDualOutputCorrectionRR00::Korrigiere(I2Matrix& bild, bool senkrecht, bool waagerecht, Kern kern) const
{
    const int R = bild.rows, C = bild.columns;
    const int b = std::min(R, bandgroesse_);
    if (b < 1 || C < 1 || !bild.pixels || (!senkrecht && !waagerecht))
        return 0;
    const float faktor = static_cast<float>(faktor_);
    // One buffer serves both directions: a vertical band needs R x b samples, the horizontal one C
    // x b, so the longer side decides.
    const std::size_t groesse = static_cast<std::size_t>(b) * static_cast<std::size_t>(std::max(R, C));
    std::unique_ptr<std::uint16_t[]> band(new (std::nothrow) std::uint16_t[groesse]);
    if (!band)
        return 2;

    if (senkrecht) {
        I2Matrix streifen{R, b, band.get()};
        CBereich quelle;
        quelle.lastRow = R - 1;
        quelle.lastColumn = b - 1;
        // With C = 3000 and b = 576 the bands start at 704 and 1720, which puts their middle
        // columns at 992 and 2008, 8 columns outward from the thirds of the width.
        for (int x0 : {C / 3 - b / 2 - 8, (2 * C) / 3 - b / 2 + 8}) {
            if (x0 < 0 || x0 + b > C)
                continue;
            CBereich ausschnitt;
            ausschnitt.firstColumn = x0;
            ausschnitt.lastRow = R - 1;
            ausschnitt.lastColumn = x0 + b - 1;
            ausschnitt.BereichCopyI2(bild, streifen);
            kern(b, R, band.get(), fensterbreite_, faktor);
            quelle.BereichEinfuegenI2(streifen, 0, x0, bild);
        }
    }
    // Runs after the vertical bands are back in the picture, so where the bands cross the kernel
    // gets pixels already corrected. Since b <= R, this band fits the rows and needs no skip test.
    if (waagerecht) {
        // Band rows become buffer columns, so that the seam runs down the middle column.
        const int y0 = R / 2 - b / 2;
        std::uint16_t* oben = bild.pixels + static_cast<std::ptrdiff_t>(y0) * C;
        std::uint16_t* t = band.get();
        for (int j = 0; j < b; ++j)
            for (int x = 0; x < C; ++x)
                t[static_cast<std::ptrdiff_t>(x) * b + j] = oben[static_cast<std::ptrdiff_t>(j) * C + x];
        kern(b, C, t, fensterbreite_, faktor);
        for (int j = 0; j < b; ++j)
            for (int x = 0; x < C; ++x)
                oben[static_cast<std::ptrdiff_t>(j) * C + x] = t[static_cast<std::ptrdiff_t>(x) * b + j];
    }
    return 0;
}
