/*
 * Corrects lens distortion by looking backwards: for a pixel of the corrected picture the map
 * holds the place in the distorted picture to read from, so no target pixel stays empty.
 * SetzeParameter stores the camera data and marks the map as stale, ErzeugeKoordinaten computes
 * it, and only then do the two resampling methods run. One map serves all three planes and can be
 * reused for further pictures of the same size.
 */
#include "ckameraverzeichnungskorrektur000.h"

#include "saettigendint.h"
#include "core/c3i2matrizen.h"

#include <algorithm>
#include <cmath>

int CKameraVerzeichnungskorrektur000::SetzeParameter(const double kamera[9], int art, const double* koeffizienten,
                                                     int spalten, int zeilen)
{
    std::copy(kamera, kamera + 9, kamera_);
    art_ = art;
    std::fill(koeffizienten_, koeffizienten_ + 10, 0.0);
    std::copy(koeffizienten, koeffizienten + (art == 1 ? 5 : 4), koeffizienten_);
    spalten_ = spalten;
    zeilen_ = zeilen;
    gueltig_ = false;
    return 0;
}

int CKameraVerzeichnungskorrektur000::ErzeugeKoordinaten()
{
    const int W = std::max(spalten_, 0), H = std::max(zeilen_, 0);
    const std::size_t n = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    for (auto* karte : {&quellSpalte_, &quellZeile_, &spaltenAnteil_, &zeilenAnteil_}) {
        // The swap frees a vector's old storage before the new one is allocated, so the two are
        // not held together.
        std::vector<std::uint16_t>().swap(*karte);
        karte->resize(n);
    }
    const double fx = kamera_[0], cx = kamera_[2], fy = kamera_[4], cy = kamera_[5];
    const double* k = koeffizienten_;
    const double k1 = k[0], k2 = k[1];
    const double k3 = art_ == 1 ? k[2] : 0.0;
    const double p1 = art_ == 1 ? k[3] : k[2];
    const double p2 = art_ == 1 ? k[4] : k[3];
    // Integer position limited to 0..grenze - 1, fraction of what is left limited to 0..511.
    auto lage = [](double pos, int grenze, std::uint16_t& ganz, std::uint16_t& anteil) {
        // A zero focal length, for example, gives infinity or NaN, which must not reach the
        // integer conversion.
        if (!std::isfinite(pos))
            pos = 0;
        // Positions off the picture stick to its edge: for grenze = 640, pos = -3 gives 0 with
        // fraction 0, and pos = 700 gives 639 with fraction 511.
        const int g = std::clamp(SaettigendInt(pos), 0, grenze - 1);
        ganz = static_cast<std::uint16_t>(g);
        anteil = static_cast<std::uint16_t>(std::clamp(SaettigendInt((pos - g) * 512), 0, 511));
    };
    std::size_t idx = 0;
    for (int i = 0; i < H; ++i) {
        const double y = (i - cy) / fy;
        for (int j = 0; j < W; ++j, ++idx) {
            const double x = (j - cx) / fx;
            const double r2 = x * x + y * y;
            // Radial factor, 1 at the optical centre; k1 = 0.1 alone at r2 = 0.25 gives 1.025.
            const double K = 1 + k1 * r2 + k2 * r2 * r2 + k3 * r2 * r2 * r2;
            const double xs = (x * K + 2 * p1 * x * y + p2 * (r2 + 2 * x * x)) * fx + cx;
            const double ys = (y * K + p1 * (r2 + 2 * y * y) + 2 * p2 * x * y) * fy + cy;
            lage(xs, W, quellSpalte_[idx], spaltenAnteil_[idx]);
            lage(ys, H, quellZeile_[idx], zeilenAnteil_[idx]);
        }
    }
    gueltig_ = true;
    return 0;
}

// The sizes must match exactly because the map entries later serve as pixel indices without a
// further check.
bool CKameraVerzeichnungskorrektur000::Passt(const C3I2Matrizen& quelle, const C3I2Matrizen& ziel) const
{
    if (!gueltig_ || quelle.planeColumns != spalten_ || quelle.planeRows != zeilen_ || ziel.planeColumns != spalten_ ||
        ziel.planeRows != zeilen_)
        return false;
    for (int k = 0; k < 3; ++k)
        if (!quelle.planes[k] || !ziel.planes[k])
            return false;
    return true;
}

namespace {

// ziel(i) = wert(source plane, i) for every map entry i of each plane.
template <class Wert>
void JedeEbene(const C3I2Matrizen& quelle, C3I2Matrizen& ziel, std::size_t n, Wert wert)
{
    // Source and target planes must not overlap, because the map may read a pixel after its place
    // in the target has been written.
    for (int k = 0; k < 3; ++k) {
        const std::uint16_t* q = quelle.planes[k];
        std::uint16_t* z = ziel.planes[k];
        for (std::size_t i = 0; i < n; ++i)
            z[i] = wert(q, i);
    }
}

}  // namespace

int CKameraVerzeichnungskorrektur000::KorrigiereNaechster(const C3I2Matrizen& quelle, C3I2Matrizen& ziel) const
{
    if (!Passt(quelle, ziel))
        return -1;
    JedeEbene(quelle, ziel, quellSpalte_.size(), [this](const std::uint16_t* q, std::size_t i) {
        return q[static_cast<std::size_t>(quellZeile_[i]) * spalten_ + quellSpalte_[i]];
    });
    return 0;
}

int CKameraVerzeichnungskorrektur000::KorrigiereInterpoliert(const C3I2Matrizen& quelle, C3I2Matrizen& ziel) const
{
    if (!Passt(quelle, ziel))
        return -1;
    JedeEbene(quelle, ziel, quellSpalte_.size(), [this](const std::uint16_t* q, std::size_t i) {
        const int c = quellSpalte_[i], r = quellZeile_[i];
        const std::int64_t fx = spaltenAnteil_[i], fy = zeilenAnteil_[i];
        const std::uint16_t* p = q + static_cast<std::size_t>(r) * spalten_ + c;
        const std::ptrdiff_t rechts = c + 1 < spalten_ ? 1 : 0;
        const std::ptrdiff_t unten = r + 1 < zeilen_ ? spalten_ : 0;
        // The four weights add up to 512 * 512 = 2^18, which the shift takes out again, dropping
        // the remainder, so the result stays within 16 bits. With fx = 256, fy = 0 and neighbours
        // 100 and 201 it is 150. The sum needs 64 bits, since 65535 * 2^18 exceeds an int.
        const std::int64_t summe = (512 - fx) * (512 - fy) * p[0] + fx * (512 - fy) * p[rechts] +
                                   (512 - fx) * fy * p[unten] + fx * fy * p[unten + rechts];
        return static_cast<std::uint16_t>(summe >> 18);
    });
    return 0;
}
