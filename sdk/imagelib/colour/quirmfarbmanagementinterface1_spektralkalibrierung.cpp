// Calibration straight from the camera's spectral sensitivities, the estimate of those
// sensitivities from a chart, and the white-balanced calibration in the normalised domain.
#include "colour/quirmfarbmanagementinterface1.h"

#include "colour/farbkalibrierdaten.h"
#include "colour/kalibrierekoeffmodell.h"
#include "colour/spektralauswahl.h"

#include <algorithm>
#include <vector>

// Works out the white-balanced matrix from spectral curves, converts it to and from its normalised
// form, and solves the reverse problem of finding the camera curves from chart colours. The shared
// link is rgbSpektrum_: SchaetzeRGBSpektrum writes it with its sampling, and the other methods
// read it. The estimate needs ccSpektren_ and rgbVektor_ to describe the same patches beforehand.
// The matrix belongs together with referenzRGB_ and referenzXYZ_, which are updated alongside it
// and used again when the normalised form is read back.
int QuirmFarbmanagementInterface1::SetzeNormierteKalibration(const DMatrix* p)
{
    FarbKalibrierDaten d;
    d.NormiereRGB(rgbSpektrum_);
    d.NormiereXYZ(xyzSpektrum_);
    d.Entnormiere(p, &matrizen_[Weissbalanciert]);
    referenzRGB_ = d.mittelRGB;
    referenzXYZ_ = d.mittelXYZ;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleNormierteKalibration(DMatrix* p)
{
    FarbKalibrierDaten d;
    d.NormiereRGB(rgbSpektrum_);
    d.NormiereXYZ(xyzSpektrum_);
    // The stored references replace the means just taken from the spectra, so the conversion uses
    // the values that belong to the current matrix.
    d.mittelRGB = referenzRGB_;
    d.mittelXYZ = referenzXYZ_;
    d.Normiere(p, &matrizen_[Weissbalanciert]);
    return 0;
}

// Method 1 calibrates on band patches through Kalibriere and overwrites rgbVektor_ and xyzVektor_.
// Methods 0 and 2 fit a 3x3 matrix to the light-weighted curves and differ just in how the camera
// curves are scaled. Other values return -1 before anything changes.
int QuirmFarbmanagementInterface1::KalibriereAusSpektren(int methode, FarbTripelVektor* differenzen)
{
    if (methode < 0 || methode > 2)
        return -1;
    FarbTripelVektor ersatz(0);
    FarbTripelVektor* diff = differenzen ? differenzen : &ersatz;
    if (methode == 1) {
        // Band patches: entry 0 (the whole curve) is the white.
        referenzIndex_ = 0;
        rgbSpektrum_.GleitendeSumme(rgbVektor_);
        xyzSpektrum_.GleitendeSumme(xyzVektor_);
        Kalibriere(diff, nullptr);
        AktualisiereTransformationen();
        return 0;
    }
    delete modellObjekt_;
    // Cleared before the allocation, so a throwing new leaves no dangling pointer behind.
    modellObjekt_ = nullptr;
    modell_ = 0;
    modellObjekt_ = new KalibriereKoeffModell002;
    matrizen_[Weissbalanciert].Create(3, 3);
    Sensor_RGBVektor rgb(0);
    CIE_XYZVektor xyz(0);
    // Both curve lists are sampled on the light spectrum's grid, so they have equal length and
    // entry k means the same wavelength in each.
    BerechneKameraLichtKurven(&rgb);
    BerechneBeobachterLichtKurven(&xyz);
    if (methode == 2)
        NormiereListeGesamt(&rgb);
    else
        NormiereListeAufGleicheSummen(&rgb);
    FarbKalibrierDaten d;
    d.PasseMatrixAn(rgb, xyz, &referenzRGB_, &referenzXYZ_, &matrizen_[Weissbalanciert], diff);
    AktualisiereTransformationen();
    return 0;
}

int QuirmFarbmanagementInterface1::SchaetzeRGBSpektrum()
{
    const I2Matrix& s = ccSpektren_;
    // Row 0 holds the wavelengths, so a chart of 24 patches needs 25 rows.
    if (!s.pixels || s.rows != rgbVektor_.count + 1)
        return -1;
    const std::int32_t m = s.columns;
    // The wavelength row must give the sampling every spectrum of the facade keeps.
    if (m < 2)
        return -1;
    // Wavelengths are stored in tenths: a row running 3800, 3900 to 7300 gives start 380, end 730
    // and step 10, which requires 350 / 10 + 1 = 36 columns.
    const int start = s.pixels[0] / 10;
    const int end = s.pixels[m - 1] / 10;
    const int schritt = (s.pixels[1] - s.pixels[0]) / 10;
    if (schritt < 1 || end < start || (end - start) / schritt + 1 != m)
        return -1;

    IVektor spektren, proben;
    s.WaehleSpektren(0.0, spektren);
    WaehleRGBProben(rgbVektor_, proben);
    std::vector<std::int32_t> brauchbar;
    for (std::int32_t p = 1; p < s.rows; ++p)
        if (spektren.elements[p] == 0 && proben.elements[p - 1] == 0)
            brauchbar.push_back(p);
    const std::int32_t u = static_cast<std::int32_t>(brauchbar.size());
    // There must be more usable patches than unknown samples; otherwise -2 is returned and the old
    // spectrum stays.
    if (u < m + 1)
        return -2;

    double v[3] = {0.0, 0.0, 0.0};
    for (std::int32_t i = 0; i < rgbVektor_.count; ++i) {
        v[0] = std::max(v[0], rgbVektor_[i].x);
        v[1] = std::max(v[1], rgbVektor_[i].y);
        v[2] = std::max(v[2], rgbVektor_[i].z);
    }
    std::vector<double> gewicht(static_cast<std::size_t>(m));
    for (std::int32_t i = 0; i < m; ++i) {
        const int lambda = s.pixels[i] / 10;
        gewicht[static_cast<std::size_t>(i)] = Licht(lambda) * 0.0001 * Filter(lambda);
    }
    // Each channel is a least-squares problem of its own: patch rows times the unknown curve
    // should give the patch values, solved through the normal equations as inverse(ata) * at * b.
    DVektor loesung[3];
    for (int c = 0; c < 3; ++c) {
        DMatrix a(u, m), at(m, u), ata(m, m), inverse(m, m), pseudo(m, u);
        DVektor b(u);
        for (std::int32_t k = 0; k < u; ++k) {
            const std::int32_t p = brauchbar[static_cast<std::size_t>(k)];
            const FarbTripel& rgb = rgbVektor_[p - 1];
            const FarbTripel& rauschen = rauschen_[p - 1];
            const double wert = c == 0 ? rgb.x : (c == 1 ? rgb.y : rgb.z);
            const double r = c == 0 ? rauschen.x : (c == 1 ? rauschen.y : rauschen.z);
            // The noise has a floor of a thousandth of the channel maximum, so with a maximum of
            // 4000 sigma is at least 4 and a nearly noiseless dark patch cannot dominate the fit.
            double sigma = std::max(r, 0.001 * v[c]);
            // A channel without any positive value has nothing to weigh.
            if (!(sigma > 0.0))
                sigma = 1.0;
            // Value and matrix row are divided by the same sigma, which leaves the equation intact
            // but gives noisier patches less weight.
            b.elements[k] = wert / sigma;
            const std::uint16_t* zeile = s.pixels + static_cast<std::int64_t>(p) * m;
            for (std::int32_t i = 0; i < m; ++i)
                a.elements[static_cast<std::int64_t>(k) * m + i] = zeile[i] * gewicht[static_cast<std::size_t>(i)] / sigma;
        }
        a.Transponiere(&at, m);
        at.Multipliziere(&a, &ata);
        // Kept as given: 0.001 I is subtracted.
        for (std::int32_t i = 0; i < m; ++i)
            ata.elements[static_cast<std::int64_t>(i) * m + i] -= 0.001;
        ata.InverseIterativ(&inverse, 1e-7, m, m);
        inverse.Multipliziere(&at, &pseudo);
        loesung[c].Create(m);
        pseudo.MultipliziereVektor(&b, &loesung[c], u);
    }
    // Replaced after all three channels are solved, because the loop above still depends on the
    // old state, and together with the sampling that describes the new entries.
    rgbSpektrum_.SetzeKapazitaet(m);
    for (std::int32_t i = 0; i < m; ++i)
        rgbSpektrum_.Add(loesung[0].elements[i], loesung[1].elements[i], loesung[2].elements[i]);
    rgbAbtastung_.start = start;
    rgbAbtastung_.end = end;
    rgbAbtastung_.schritt = schritt;
    return 0;
}
