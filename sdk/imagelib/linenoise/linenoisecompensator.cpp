/*
 * Measures, fits and then corrects row offsets in a Bayer image, in that order. Phase means per
 * strip and row pair go into phaseMeans, the fits turn them into fitDeviations and fitWeights, and
 * these are merged into one offset per line before any sample is changed. The stages share the
 * member arrays, so one object handles one image at a time. In parallel mode the slices of a stage
 * write separate entries or rows, and each stage needs the previous one finished.
 */
#include "linenoisecompensator.h"

#include "core/streifenlauf.h"

#include <algorithm>
#include <new>

namespace {

// Phase p is a place in the 2 x 2 Bayer cell: p / 2 is the row and p % 2 the column.
constexpr int kPhasen = 4;
constexpr std::uint32_t kMindestPaare = 10;

// Runs slices 0 .. W - 1 on at most g workers, each taking a contiguous run of slices as the
// static schedule does; every slice keeps its bounds, so the results do not depend on g.
template <class Koerper>
void Scheibenlauf(std::uint32_t W, std::uint32_t g, Koerper& koerper)
{
    const std::uint32_t G = std::max<std::uint32_t>(1, std::min(W, g));
    auto gruppe = [&](int i) {
        // The product is formed in 64 bits so that it cannot overflow. With W = 10 and G = 3 the
        // groups take slices 0 to 2, 3 to 5 and 6 to 9, with no gap or overlap.
        const auto von = static_cast<std::uint32_t>(std::uint64_t{static_cast<std::uint32_t>(i)} * W / G);
        const auto bis = static_cast<std::uint32_t>(std::uint64_t{static_cast<std::uint32_t>(i) + 1} * W / G);
        for (std::uint32_t b = von; b < bis; ++b)
            koerper(b);
    };
    StreifenLauf(static_cast<int>(G), false, gruppe);
}

} // namespace

template <class T>
int LineNoiseCompensator<T>::InitSplineAbszissen(std::uint32_t n)
{
    if (abszissenFuer == n && abszissen.count == n && n != 0)
        return 0;
    // Cleared before resizing, so that after a failed allocation the next call does not take the
    // old abscissae for valid.
    abszissenFuer = 0;
    double* x = abszissen.Resize(n);
    if (x == nullptr)
        return -4;
    for (std::uint32_t i = 0; i < n; ++i)
        x[i] = static_cast<double>(i);
    abszissenFuer = n;
    return 0;
}

template <class T>
void LineNoiseCompensator<T>::SetWorkItemCount(std::uint32_t k)
{
    if (k == workItemCount)
        return;
    workItems.reset();
    teilErgebnisse.reset();
    // The count stays 0 until both arrays exist. If an allocation throws, a later call with k > 0
    // therefore builds them again instead of returning early.
    workItemCount = 0;
    if (k > 0) {
        workItems.reset(new SplineFit[k]);
        teilErgebnisse.reset(new int[k]);
    }
    workItemCount = k;
}

// Rounds width / targetBlockWidth to the nearest count, at least 1, and the strip width to an even
// number, so that every strip starts on the same Bayer column. Width 1000 with target 160 gives
// 1080 / 160 = 6 strips of (1006 / 12) * 2 = 166 columns; the last strip takes the remaining 170.
// targetBlockWidth must not be 0.
template <class T>
void LineNoiseCompensator<T>::BlockLayout()
{
    blockCount = (width + targetBlockWidth / 2) / targetBlockWidth;
    if (blockCount == 0)
        blockCount = 1;
    blockWidth = ((width + blockCount) / (2 * blockCount)) * 2;
}

template <class T>
void LineNoiseCompensator<T>::ComputePhaseMeans(const T* data, std::uint32_t von, std::uint32_t bis)
{
    double*** means = phaseMeans.ebenen;
    for (std::uint32_t i = von; i < bis; ++i) {
        for (std::uint32_t s = 0; s < blockCount; ++s) {
            const std::uint32_t c0 = s * blockWidth;
            const std::uint32_t len = s + 1 == blockCount ? width - blockWidth * (blockCount - 1) : blockWidth;
            const double kehrwert = 1.0 / len;
            for (int p = 0; p < kPhasen; ++p) {
                const T* z = data + std::size_t{2 * i + static_cast<std::uint32_t>(p / 2)} * width + c0 + p % 2;
                // A strip of 160 columns adds 80 samples per phase, at most 80 * 65535 = 5242800,
                // so 32 bits suffice.
                std::uint32_t summe = 0;
                for (std::uint32_t k = 0; k + 1 < len; k += 2)
                    summe += z[k];
                // Only len / 2 samples were added, hence the factor 2. The index i comes last, so
                // slices over different row pairs never write the same entry.
                means[s][p][i] = summe * 2 * kehrwert;
            }
        }
    }
}

// Stops at the first failing fit, leaving later strips with old values; the caller must then not
// apply them. Concurrent calls need a SplineFit each, because Fit uses the object's scratch, while
// the abscissae are only read.
template <class T>
int LineNoiseCompensator<T>::FitBlocks(SplineFit& fit, std::uint32_t von, std::uint32_t bis)
{
    const std::uint32_t n = height / 2;
    for (std::uint32_t s = von; s < bis; ++s)
        for (int p = 0; p < kPhasen; ++p) {
            const int r = fit.Fit(noiseFactor, abszissen.daten, phaseMeans.ebenen[s][p], n, fitDeviations.ebenen[s][p],
                                  fitWeights.ebenen[s][p]);
            if (r != 0)
                return r;
        }
    return 0;
}

// Offset i belongs to rows 2i - 1 and 2i, so it merges phases 2 and 3 of pair i - 1 with phases 0
// and 1 of pair i. Offsets 0 and n have just one of these rows.
template <class T>
double LineNoiseCompensator<T>::WeightedRowOffset(std::uint32_t i) const
{
    const std::uint32_t n = height / 2;
    double summe = 0.0, gewichte = 0.0, groesstes = 0.0;
    auto nimm = [&](std::uint32_t paar, int p0) {
        for (std::uint32_t s = 0; s < blockCount; ++s)
            for (int p = p0; p < p0 + 2; ++p) {
                const double w = fitWeights.ebenen[s][p][paar];
                summe += w * fitDeviations.ebenen[s][p][paar];
                gewichte += w;
                groesstes = std::max(groesstes, w);
            }
    };
    if (i > 0)
        nimm(i - 1, 2);
    if (i < n)
        nimm(i, 0);
    // With one nearly full weight this is a normal weighted mean. Otherwise dividing by the number
    // of terms damps the correction and avoids 0 / 0: one strip with four weights of 0.5 and
    // deviations of 2 gives 4 / 4 = 1, not 2.
    return groesstes > 0.999 ? summe / gewichte : summe / (blockCount * 4.0);
}

template <class T>
void LineNoiseCompensator<T>::ApplyPass(T* zeile, std::uint32_t erste, double x, double& carry) const
{
    const std::uint32_t bits = bitsPerSample % 32;
    const long long maximum = bits == 0 ? 0 : (1LL << bits) - 1;
    for (std::uint32_t c = erste; c < width; c += 2) {
        const double v = zeile[c] + x + carry;
        const long long t = static_cast<long long>(v);
        // The fraction cut off moves to the next sample of the same phase. With x = 0.3 and carry
        // 0.5, two samples of 100 become 100.8, stored as 100, then 100 + 0.3 + 0.8 = 101.1,
        // stored as 101.
        carry = v - static_cast<double>(t);
        zeile[c] = static_cast<T>(t < 0 ? 0 : (t > maximum ? maximum : t));
    }
}

template <class T>
void LineNoiseCompensator<T>::ApplyRowOffset(T* data, std::uint32_t row, double x) const
{
    double carry = 0.5;
    T* z = data + std::size_t{row} * width;
    ApplyPass(z, 0, x, carry);
    ApplyPass(z, 1, x, carry);
}

// Rows row and row + 1 must both exist. One carry runs through all four passes, so their order
// affects the result.
template <class T>
void LineNoiseCompensator<T>::ApplyLineOffset(T* data, std::uint32_t row, double x) const
{
    double carry = 0.5;
    for (std::uint32_t r = row; r < row + 2; ++r) {
        T* z = data + std::size_t{r} * width;
        ApplyPass(z, 0, x, carry);
        ApplyPass(z, 1, x, carry);
    }
}

template <class T>
int LineNoiseCompensator<T>::Compensate(T* data, std::uint32_t w, std::uint32_t h, int* offset, std::uint32_t bits,
                                        std::uint32_t modus, double faktor)
{
    if (data == nullptr)
        return -3;
    if (h == 0 || h % 2 != 0)
        return -2;
    if (w == 0 || w % 2 != 0)
        return -1;
    constexpr std::uint32_t kBreite = sizeof(T) * 8;
    // A width beyond the sample type, or none, means the type's full width.
    bitsPerSample = bits == 0 || bits > kBreite ? kBreite : bits;
    applyMode = modus;
    noiseFactor = faktor;
    width = w;
    height = h;
    BlockLayout();
    // Any other mode only stores the settings and the strip layout and leaves the image alone.
    if (executionMode != 1 && executionMode != 2)
        return 0;
    const std::uint32_t n = h / 2;
    if (phaseMeans.Resize(blockCount, kPhasen, n) == nullptr || fitDeviations.Resize(blockCount, kPhasen, n) == nullptr ||
        fitWeights.Resize(blockCount, kPhasen, n) == nullptr)
        return -4;
    // Ten knots need ten row pairs; fewer leave the system singular, so nothing is changed.
    if (n < kMindestPaare)
        return 0;
    if (InitSplineAbszissen(n) != 0)
        return -4;
    const bool seriell = executionMode == 1;
    const std::uint32_t W = std::max<std::uint32_t>(1, workerCount);
    // A worker woken for too little work costs more than it saves, most of all on a busy host
    // where it waits for a core and every region's join waits for it.
    const std::uint64_t proArbeiter = std::max<std::uint32_t>(1, samplesPerWorker);
    // With 10 slices and 262144 samples per worker, a 1000 x 800 image gets 800000 / 262144 = 3
    // workers, and a 4000 x 3000 image is capped at 10.
    const auto arbeiter = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(W, std::max<std::uint64_t>(1, std::uint64_t{w} * h / proArbeiter)));

    if (seriell) {
        ComputePhaseMeans(data, 0, n);
    } else {
        auto messen = [&](std::uint32_t b) {
            const std::uint32_t von = static_cast<std::uint32_t>(std::uint64_t{b} * n / W);
            const std::uint32_t bis = std::min<std::uint32_t>(n, static_cast<std::uint32_t>(std::uint64_t{b + 1} * n / W));
            ComputePhaseMeans(data, von, bis);
        };
        Scheibenlauf(W, arbeiter, messen);
    }

    int ergebnis = 0;
    if (seriell) {
        ergebnis = FitBlocks(serielleAnpassung, 0, blockCount);
    } else {
        try {
            // Allocates before the workers start, so bad_alloc is caught here and becomes -4.
            SetWorkItemCount(W);
        } catch (const std::bad_alloc&) {
            workItemCount = 0;
            return -4;
        }
        int* teilErgebnis = teilErgebnisse.get();
        auto anpassen = [&](std::uint32_t b) {
            const std::uint32_t von = static_cast<std::uint32_t>(std::uint64_t{b} * blockCount / W);
            const std::uint32_t bis = static_cast<std::uint32_t>(std::uint64_t{b + 1} * blockCount / W);
            teilErgebnis[b] = FitBlocks(workItems[b], von, bis);
        };
        Scheibenlauf(W, arbeiter, anpassen);
        // Taking the first failure in slice order makes the returned code independent of which
        // worker finished first.
        for (std::uint32_t b = 0; b < W; ++b)
            if (teilErgebnis[b] != 0) {
                ergebnis = teilErgebnis[b];
                break;
            }
    }
    // With another applyMode the deviations and weights are still computed and stay in the
    // members, but no sample changes.
    if (applyMode != 1 || ergebnis != 0)
        return ergebnis;

    double* o = rowOffsets.Resize(n + 1);
    if (o == nullptr)
        return -4;
    for (std::uint32_t i = 0; i <= n; ++i)
        o[i] = WeightedRowOffset(i);
    // The pedestal is added to every row and reported through *offset, rounded to an integer: a
    // noiseFactor of 0.3 adds 2.4 to the samples and 2 to *offset.
    const double sockel = 8.0 * noiseFactor;
    // Row 0 and the last row stand alone, because the pairs corrected together are shifted by one
    // row against the measured ones. For height 20 these are rows 1 and 2 up to 17 and 18, leaving
    // 0 and 19.
    ApplyRowOffset(data, 0, o[0] + sockel);
    if (seriell) {
        for (std::uint32_t i = 1; i < n; ++i)
            ApplyLineOffset(data, 2 * i - 1, o[i] + sockel);
    } else {
        auto anwenden = [&](std::uint32_t b) {
            const std::uint32_t von = static_cast<std::uint32_t>(std::uint64_t{b} * (n - 1) / W) + 1;
            // bis is inclusive here. For n = 10 and W = 4 the slices cover i = 1 to 2, 3 to 4, 5
            // to 6 and 7 to 9; a slice with bis < von does nothing.
            const std::uint32_t bis = static_cast<std::uint32_t>(std::uint64_t{b + 1} * (n - 1) / W);
            for (std::uint32_t i = von; i <= bis; ++i)
                ApplyLineOffset(data, 2 * i - 1, o[i] + sockel);
        };
        Scheibenlauf(W, arbeiter, anwenden);
    }
    ApplyRowOffset(data, 2 * n - 1, o[n] + sockel);
    if (offset != nullptr)
        *offset += static_cast<int>(0.5 + sockel);
    return 0;
}

// The member bodies are visible only here, so a further sample type needs its own instantiation
// line to link.
template class LineNoiseCompensator<unsigned char>;
template class LineNoiseCompensator<unsigned short>;
