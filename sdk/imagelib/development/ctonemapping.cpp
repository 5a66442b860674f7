/*
 * Runs global or local tone mapping on a picture: takes the luminance, for local mapping also its
 * mean over a window, and passes both with the parameters to the parallel kernel for the pixel
 * layout. Formats 0/1 are grey, 2/3 Bayer, 4/5 separate planes and 6/7 packed RGB, the even ones
 * with 1-byte samples. init must come first, as it fixes size, format and buffers. The public
 * calls wrap raw pointers in row tables and meet in the row functions. These overwrite the shared
 * buffers and mean_, so one object cannot run two mappings at once.
 */
#include "ctonemapping.h"

#include "indexvektor.h"
#include "tonemappingparallel.h"

#include <type_traits>

namespace
{

// Keeps the buffer when its size is unchanged. Otherwise the old one is freed and the count set to
// 0 before allocating, so that a throwing new leaves an empty buffer with a matching count.
void Puffer(std::unique_ptr<std::uint16_t[]>& puffer, std::int32_t& anzahl, std::int64_t n)
{
    if (n == anzahl)
        return;
    puffer.reset();
    anzahl = 0;
    if (n > 0) {
        puffer.reset(new std::uint16_t[static_cast<std::size_t>(n)]);
        anzahl = static_cast<std::int32_t>(n);
    }
}

}  // namespace

std::unique_ptr<CToneMappingIF> CreateToneMapping()
{
    return std::make_unique<CToneMapping>();
}

void CToneMapping::init(int width, int height, int maximum, int format, int bayerPhase)
{
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    maximum_ = maximum;
    format_ = format;
    bayerPhase_ = bayerPhase;
    sampleSize_ = (format == 0 || format == 2 || format == 4 || format == 6) ? 1 : 2;
    // lumWidth and lumHeight read the format and the sizes, so these must be stored before this
    // line.
    std::int64_t n = static_cast<std::int64_t>(lumWidth()) * lumHeight();
    // The buffers consist of 16-bit elements, so two 1-byte samples share one, rounded up: 5 x 3
    // samples need 8 elements.
    if (sampleSize_ == 1)
        n = (n + 1) / 2;
    Puffer(luminance_, luminanceCount_, n);
    Puffer(localMean_, localMeanCount_, n);
}

void CToneMapping::setThreadCount(int count)
{
    threads_ = count;
}

void CToneMapping::setParameters(double keyFactor, double exponent, int radius)
{
    keyFactor_ = keyFactor;
    radius_ = radius;
    // The table is rebuilt only on first use or for a new exponent, so the comparison must come
    // before exponent_ is overwritten.
    if (!power_ || exponent != exponent_)
        power_ = BerechnePotenzTabelle(exponent);
    exponent_ = exponent;
}

// Null pointers are skipped, so a caller can ask for single values; the radius is also the return
// value.
int CToneMapping::getParameters(double* keyFactor, double* exponent, int* radius) const
{
    if (keyFactor)
        *keyFactor = keyFactor_;
    if (exponent)
        *exponent = exponent_;
    if (radius)
        *radius = radius_;
    return radius_;
}

// A Bayer mosaic gets one luminance sample per 2 x 2 cell; an odd last column is dropped, so a
// width of 101 gives 50.
int CToneMapping::lumWidth() const
{
    return (format_ == 2 || format_ == 3) ? width_ / 2 : width_;
}

int CToneMapping::lumHeight() const
{
    return (format_ == 2 || format_ == 3) ? height_ / 2 : height_;
}

// Odd side of the averaging window: radius 3 gives 7, radius 14 gives 29 and anything from 15 up
// gives 31. A side of 1 makes the local functions fall back to global mapping.
int CToneMapping::windowSide() const
{
    if (radius_ <= 0)
        return 1;
    return radius_ >= 15 ? 31 : 2 * radius_ + 1;
}

// The tables refer to the current buffers, so they must be built anew after an init that
// reallocates.
void CToneMapping::bufferRows(IndexVektor& lum, IndexVektor& mean) const
{
    lum.SetzeFolge(luminance_.get(), lumWidth(), lumHeight(), sampleSize_);
    mean.SetzeFolge(localMean_.get(), lumWidth(), lumHeight(), sampleSize_);
}

// Copies mean_ as it stands, so call it only after the step that computes the mean of the current
// picture.
ToneMappingWerte CToneMapping::values() const
{
    return {width_, height_, sampleSize_, maximum_, mean_, keyFactor_, exponent_, threads_};
}

void CToneMapping::luminanceRgb(const IndexVektor& in)
{
    if (format_ != 6 && format_ != 7)
        return;
    IndexVektor lum;
    lum.SetzeFolge(luminance_.get(), width_, height_, sampleSize_);
    LuminanzRGBParallel(in.Daten(), lum.Daten(), width_, height_, sampleSize_, threads_, &mean_);
}

void CToneMapping::luminanceBayer(const IndexVektor& in)
{
    if (format_ != 2 && format_ != 3)
        return;
    IndexVektor lum;
    lum.SetzeFolge(luminance_.get(), width_ / 2, height_ / 2, sampleSize_);
    LuminanzBayerParallel(in.Daten(), lum.Daten(), width_, height_, bayerPhase_, sampleSize_, threads_, &mean_);
}

void CToneMapping::luminancePlanes(const IndexVektor& in0, const IndexVektor& in1, const IndexVektor& in2)
{
    if (format_ != 4 && format_ != 5)
        return;
    IndexVektor lum;
    lum.SetzeFolge(luminance_.get(), width_, height_, sampleSize_);
    LuminanzEbenenParallel(in0.Daten(), in1.Daten(), in2.Daten(), lum.Daten(), width_, height_, sampleSize_, threads_,
                           &mean_);
}

void CToneMapping::localMean(int side)
{
    int w = width_, h = height_;
    if (format_ == 2 || format_ == 3) {
        w /= 2;
        h /= 2;
        // The window shrinks with the half-size luminance plane and so covers about the same part
        // of the picture: 31 becomes 16, 3 becomes 2.
        side = side / 2 + 1;
    }
    IndexVektor lum, mean;
    lum.SetzeFolge(luminance_.get(), w, h, sampleSize_);
    mean.SetzeFolge(localMean_.get(), w, h, sampleSize_);
    ToneMappingFilterParallel(side, side, lum.Daten(), mean.Daten(), w, h, sampleSize_, threads_);
}

int CToneMapping::mapRows(const IndexVektor& in, const IndexVektor& out)
{
    if (format_ == 0 || format_ == 1) {
        // Grey input is its own luminance, so the mean comes straight from the picture and the
        // luminance buffer is not needed.
        mean_ = BildMittelwertZeilen(in.Daten(), width_, height_, sampleSize_);
        ToneMappingGrauParallel(in.Daten(), out.Daten(), values());
        return 0;
    }
    // Separate planes (4, 5) need three inputs and go through mapPlaneRows instead.
    if (format_ < 2 || format_ > 7 || format_ == 4 || format_ == 5)
        return 1;
    const bool bayer = format_ == 2 || format_ == 3;
    if (bayer)
        luminanceBayer(in);
    else
        luminanceRgb(in);
    IndexVektor lum, mean;
    bufferRows(lum, mean);
    if (bayer)
        ToneMappingBayerParallel(in.Daten(), lum.Daten(), out.Daten(), values());
    else
        ToneMappingRGBParallel(in.Daten(), lum.Daten(), out.Daten(), values());
    return 0;
}

int CToneMapping::mapLocalRows(const IndexVektor& in, const IndexVektor& out)
{
    const int side = windowSide();
    if (side <= 1)
        return mapRows(in, out);
    if (format_ == 0 || format_ == 1) {
        IndexVektor mean;
        mean.SetzeFolge(localMean_.get(), width_, height_, sampleSize_);
        // The filter writes to the local mean buffer, not to the output, so the mapping below has
        // both the sample and the mean of its surroundings.
        ToneMappingFilterParallel(side, side, in.Daten(), mean.Daten(), width_, height_, sampleSize_, threads_);
        mean_ = BildMittelwertZeilen(in.Daten(), width_, height_, sampleSize_);
        ToneMappingGrauLokalParallel(in.Daten(), mean.Daten(), out.Daten(), values());
        return 0;
    }
    if (format_ < 2 || format_ > 7 || format_ == 4 || format_ == 5)
        return 1;
    const bool bayer = format_ == 2 || format_ == 3;
    if (bayer)
        luminanceBayer(in);
    else
        luminanceRgb(in);
    // Must follow the luminance step, whose result it averages, and precede the kernel, which
    // reads both planes.
    localMean(side);
    IndexVektor lum, mean;
    bufferRows(lum, mean);
    if (bayer)
        ToneMappingBayerLokalParallel(in.Daten(), lum.Daten(), mean.Daten(), out.Daten(), values());
    else
        ToneMappingRGBLokalParallel(in.Daten(), lum.Daten(), mean.Daten(), out.Daten(), values());
    return 0;
}

int CToneMapping::mapPlaneRows(const IndexVektor& in0, const IndexVektor& in1, const IndexVektor& in2,
                               const IndexVektor& out0, const IndexVektor& out1, const IndexVektor& out2)
{
    if (format_ != 4 && format_ != 5)
        return 1;
    luminancePlanes(in0, in1, in2);
    IndexVektor lum, mean;
    bufferRows(lum, mean);
    ToneMappingEbenenParallel(in0.Daten(), in1.Daten(), in2.Daten(), lum.Daten(), out1.Daten(), out2.Daten(),
                              out0.Daten(), values());
    return 0;
}

int CToneMapping::mapLocalPlaneRows(const IndexVektor& in0, const IndexVektor& in1, const IndexVektor& in2,
                                    const IndexVektor& out0, const IndexVektor& out1, const IndexVektor& out2)
{
    const int side = windowSide();
    // The fallback may come before the format test because mapPlaneRows makes the same test
    // itself.
    if (side <= 1)
        return mapPlaneRows(in0, in1, in2, out0, out1, out2);
    if (format_ != 4 && format_ != 5)
        return 1;
    luminancePlanes(in0, in1, in2);
    localMean(side);
    IndexVektor lum, mean;
    bufferRows(lum, mean);
    ToneMappingEbenenLokalParallel(in0.Daten(), in1.Daten(), in2.Daten(), lum.Daten(), mean.Daten(), out1.Daten(),
                                   out2.Daten(), out0.Daten(), values());
    return 0;
}

namespace
{

// Row tables over a caller's image: rows of `laenge` samples.
struct Zeilen
{
    Zeilen(const void* start, std::int64_t laenge, int rows, int groesse) { v.SetzeFolge(start, laenge, rows, groesse); }
    IndexVektor v;
};

// Plane k of three consecutive planes of `flaeche` samples.
template <class P>
P Ebene(P start, int k, std::int64_t flaeche, int groesse)
{
    using Byte = std::conditional_t<std::is_const<std::remove_pointer_t<P>>::value, const std::uint8_t, std::uint8_t>;
    // The offset is in bytes and computed in 64 bits: with 4000 x 3000 samples of 2 bytes, plane 2
    // starts at 48000000. Byte keeps the constness of the pointer passed in.
    return static_cast<Byte*>(start) + k * flaeche * groesse;
}

}  // namespace

int CToneMapping::mapImage(const void* in, void* out, bool local)
{
    // Here formats 4 and 5 come as one block, the three planes following each other without a gap.
    if (format_ == 4 || format_ == 5) {
        const std::int64_t f = static_cast<std::int64_t>(width_) * height_;
        return mapPlanes(in, Ebene(in, 1, f, sampleSize_), Ebene(in, 2, f, sampleSize_), out,
                         Ebene(out, 1, f, sampleSize_), Ebene(out, 2, f, sampleSize_), local);
    }
    // A packed RGB row holds three samples per pixel, so a width of 100 gives rows of 300 samples.
    const std::int64_t laenge = (format_ == 6 || format_ == 7) ? 3LL * width_ : width_;
    const Zeilen e(in, laenge, height_, sampleSize_), a(out, laenge, height_, sampleSize_);
    return local ? mapLocalRows(e.v, a.v) : mapRows(e.v, a.v);
}

// No format is tested here: for anything but 4 or 5 the row functions return 1 before they touch a
// pixel.
int CToneMapping::mapPlanes(const void* inR, const void* inG, const void* inB, void* outR, void* outG, void* outB,
                            bool local)
{
    const Zeilen r(inR, width_, height_, sampleSize_), g(inG, width_, height_, sampleSize_),
        b(inB, width_, height_, sampleSize_), oR(outR, width_, height_, sampleSize_),
        oG(outG, width_, height_, sampleSize_), oB(outB, width_, height_, sampleSize_);
    return local ? mapLocalPlaneRows(r.v, g.v, b.v, oR.v, oG.v, oB.v) : mapPlaneRows(r.v, g.v, b.v, oR.v, oG.v, oB.v);
}

int CToneMapping::map(const void* in, void* out)
{
    return mapImage(in, out, false);
}

int CToneMapping::mapLocal(const void* in, void* out)
{
    return mapImage(in, out, true);
}

// For callers whose planes lie apart in memory; map expects them as one block.
int CToneMapping::mapPlanar(const void* inR, const void* inG, const void* inB, void* outR, void* outG, void* outB)
{
    return mapPlanes(inR, inG, inB, outR, outG, outB, false);
}

int CToneMapping::mapLocalPlanar(const void* inR, const void* inG, const void* inB, void* outR, void* outG, void* outB)
{
    return mapPlanes(inR, inG, inB, outR, outG, outB, true);
}
