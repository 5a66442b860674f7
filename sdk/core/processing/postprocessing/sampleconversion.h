#pragma once

#include <cstddef>
#include <cstdint>

// Rescaling samples from n to m significant bits: a widening replicates the top bits into the
// low ones, (v << (m - n)) | (v >> (2n - m)) with the second term only when 2n >= m; a
// narrowing shifts right by n - m; n = m keeps the value.
struct SampleScale
{
    uint32_t left = 0;
    uint32_t right = 31;  // v >> 31 is 0 for every sample
    bool down = false;

    SampleScale(int32_t from, int32_t to)
    {
        if (from > to) {
            down = true;
            right = static_cast<uint32_t>(from - to);
        } else if (from < to) {
            left = static_cast<uint32_t>(to - from);
            if (2 * from >= to)
                right = static_cast<uint32_t>(2 * from - to);
        }
    }
    bool identity() const { return !down && left == 0; }
    uint32_t operator()(uint32_t v) const { return down ? v >> right : (v << left) | (v >> right); }
};

// out[i] = scale(in[i]) over n samples; in and out may be the same buffer.
template <typename In, typename Out>
void scaleSamples(const In* in, Out* out, std::size_t n, SampleScale scale)
{
    if (scale.down) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<Out>(in[i] >> scale.right);
        return;
    }
    const uint32_t left = scale.left, right = scale.right;
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t v = in[i];
        out[i] = static_cast<Out>((v << left) | (v >> right));
    }
}
