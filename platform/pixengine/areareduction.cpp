#include "areareduction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pixengine {
namespace {

// The source pixels of each output pixel along one axis: the first of them and `taps` weights,
// 0 past the ones it covers; the first is held back at the end so that every tap lies inside.
struct Taps
{
    int from = 0;
    int to = 0;
    int taps = 0;
    std::vector<int> first;
    std::vector<float> weights;

    Taps(int sourceSize, int outputSize) : from(sourceSize), to(outputSize)
    {
        const double scale = double(from) / to;
        taps = std::min(from, int(std::ceil(scale)) + 1);
        first.resize(std::size_t(to));
        weights.assign(std::size_t(to) * std::size_t(taps), 0.0f);
        for (int x = 0; x < to; ++x) {
            const double a = x * scale;
            const double b = std::min(double(from), (x + 1) * scale);
            const int begin = int(a);
            const int end = std::min(from, int(std::ceil(b)));
            const int start = std::min(begin, from - taps);
            first[std::size_t(x)] = start;
            for (int i = begin; i < end; ++i) {
                const double inside = std::min(double(i + 1), b) - std::max(double(i), a);
                weights[std::size_t(x) * std::size_t(taps) + std::size_t(i - start)] = float(inside / scale);
            }
        }
    }
};

// Both axes' taps of one format.
struct Plan
{
    Taps columns;
    Taps rows;

    bool fits(const cv::Mat& src, const cv::Mat& dst) const
    {
        return columns.from == src.cols && columns.to == dst.cols && rows.from == src.rows && rows.to == dst.rows;
    }
};

// The calling thread's plan, made anew for another format and never changed in place: while this
// thread waits for its bands it may run bands of another thread's reduction, and a reduction of its
// own among them must not change the plan that its other bands still read.
std::shared_ptr<const Plan> planFor(const cv::Mat& src, const cv::Mat& dst)
{
    thread_local std::shared_ptr<const Plan> plan;
    if (!plan || !plan->fits(src, dst))
        plan = std::make_shared<const Plan>(Plan{Taps(src.cols, dst.cols), Taps(src.rows, dst.rows)});
    return plan;
}

// sums[0 .. n) := the output row's source rows weighed (the rows' weights w, taps of them).
template <class T>
void sumRows(const cv::Mat& src, int first, const float* w, int taps, float* __restrict sums, int n)
{
    const T* __restrict r0 = src.ptr<T>(first);
    const float w0 = w[0];
    for (int j = 0; j < n; ++j)
        sums[j] = w0 * float(r0[j]);
    for (int k = 1; k < taps; ++k) {
        const float wk = w[k];
        if (wk == 0.0f)
            continue;
        const T* __restrict r = src.ptr<T>(first + k);
        for (int j = 0; j < n; ++j)
            sums[j] += wk * float(r[j]);
    }
}

// One output row from the column sums: each pixel's source columns weighed and rounded. The
// weights sum to 1, so no sum passes the type's largest value by half a unit.
// Everything is read through locals: the output's stores could alias the taps' tables.
template <class T, int C, int K>
void sumColumns(const float* __restrict sums, const Taps& t, T* __restrict out)
{
    const int taps = K > 0 ? K : t.taps;
    const int outputs = t.to;
    const int* __restrict first = t.first.data();
    const float* __restrict w = t.weights.data();
    for (int x = 0; x < outputs; ++x, w += taps, out += C) {
        const float* __restrict p = sums + std::ptrdiff_t(first[x]) * C;
        float acc[C];
        for (int c = 0; c < C; ++c)
            acc[c] = w[0] * p[c];
        for (int k = 1; k < taps; ++k)
            for (int c = 0; c < C; ++c)
                acc[c] += w[k] * p[k * C + c];
        for (int c = 0; c < C; ++c)
            out[c] = T(int(acc[c] + 0.5f));
    }
}

// Output rows y0 .. y1 - 1; the row of column sums is each worker's own.
template <class T, int C>
void reduceRows(const cv::Mat& src, cv::Mat& dst, const Plan& plan, int y0, int y1)
{
    const int n = src.cols * C;
    thread_local std::vector<float> sums;
    sums.resize(std::size_t(n));
    const Taps& rows = plan.rows;
    for (int y = y0; y < y1; ++y) {
        sumRows<T>(src, rows.first[std::size_t(y)], &rows.weights[std::size_t(y) * std::size_t(rows.taps)],
                   rows.taps, sums.data(), n);
        T* out = dst.ptr<T>(y);
        // Reductions by less than two, the view's, take two or three source columns.
        switch (plan.columns.taps) {
        case 2: sumColumns<T, C, 2>(sums.data(), plan.columns, out); break;
        case 3: sumColumns<T, C, 3>(sums.data(), plan.columns, out); break;
        default: sumColumns<T, C, 0>(sums.data(), plan.columns, out); break;
        }
    }
}

// In bands of rows on OpenCV's workers, as its own resize runs.
template <class T, int C>
void reduce(const cv::Mat& src, cv::Mat& dst, const Plan& plan)
{
    cv::parallel_for_(cv::Range(0, dst.rows),
                      [&](const cv::Range& band) { reduceRows<T, C>(src, dst, plan, band.start, band.end); });
}

template <class T>
bool reduceChannels(const cv::Mat& src, cv::Mat& dst, const Plan& plan)
{
    switch (src.channels()) {
    case 1: reduce<T, 1>(src, dst, plan); return true;
    case 3: reduce<T, 3>(src, dst, plan); return true;
    case 4: reduce<T, 4>(src, dst, plan); return true;
    default: return false;
    }
}

} // namespace

bool reduceArea(const cv::Mat& src, cv::Mat& dst)
{
    if (src.type() != dst.type() || src.empty() || dst.empty() || dst.cols > src.cols || dst.rows > src.rows)
        return false;
    const std::shared_ptr<const Plan> plan = planFor(src, dst);
    switch (src.depth()) {
    case CV_8U: return reduceChannels<std::uint8_t>(src, dst, *plan);
    case CV_16U: return reduceChannels<std::uint16_t>(src, dst, *plan);
    default: return false;
    }
}

} // namespace pixengine
