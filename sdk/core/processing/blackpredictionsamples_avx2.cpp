// Compiled with -mavx2; only reached when the processor runs AVX2. Built without AVX2 it runs
// no sample and leaves them all to the scalar loop.
#include "processing/blackpredictionsamples.h"

#if defined(__AVX2__)

#include "common/base/vektorhelfer.h"

#include <cmath>

namespace {

using T = vektor::Avx2;
using V = T::V;
using D = T::D;

// The ways through a block of samples: without increase image, limited or not (where every sum
// stays far inside 32 bits); with one, limited in 32-bit lanes, or (far inside 32 bits) as
// 16-bit values with the correction's magnitude added or taken off in saturation.
enum Weg { kOhne, kOhneGrenzen, kZusatz, kZusatzPlus, kZusatzMinus };

// Two vectors of four cut to eight 32-bit lanes, with limits held at most at grenze first (min
// keeps its second operand where that is NaN).
template <bool kGrenzen>
inline V cut(D a, D b, double grenze)
{
    if constexpr (kGrenzen) {
        const D g = T::SetzeDoppel(grenze);
        a = T::MinDoppel(g, a);
        b = T::MinDoppel(g, b);
    }
    return T::Ganz32(a, b);
}

// ((w0 x0 + w1 x1) + ...) + flat of eight samples from k on, cut to 32 bits. With limits,
// 0x80000000 stands for every sum below -2^31 (NaN, too, as the scalar cut gives it), which
// the saturating pack or the limits take to 0.
template <int N, bool kGrenzen>
inline V sums(const uint16_t* const* images, const D* w, D flat, size_t k)
{
    D s[2];
    D x[2];
    T::Lade16zuDoppelPaarweise(images[0] + k, s[0], s[1]);
    s[0] = T::MulDoppel(w[0], s[0]);
    s[1] = T::MulDoppel(w[0], s[1]);
    for (int j = 1; j < N; ++j) {
        T::Lade16zuDoppelPaarweise(images[j] + k, x[0], x[1]);
        s[0] = T::AddDoppel(s[0], T::MulDoppel(w[j], x[0]));
        s[1] = T::AddDoppel(s[1], T::MulDoppel(w[j], x[1]));
    }
    return cut<kGrenzen>(T::AddDoppel(s[0], flat), T::AddDoppel(s[1], flat), 65536.0);
}

// trunc(increase x f) of eight samples from k on. Limited above only: below -2^31 it cuts to
// 0x80000000, and a sample of 0 ... 65535 plus that ends at 0 all the same.
template <bool kGrenzen>
inline V correction(const uint16_t* increase, D factor, size_t k)
{
    D x[2];
    T::Lade16zuDoppelPaarweise(increase + k, x[0], x[1]);
    return cut<kGrenzen>(T::MulDoppel(x[0], factor), T::MulDoppel(x[1], factor), 131072.0);
}

// Sixteen samples from k on, limited to 0 ... 65535 by the saturating pack (and saturating
// 16-bit sums) that stores them.
template <int N, Weg kWeg>
inline V block(const uint16_t* const* images, const D* w, D flat, const uint16_t* increase, D factor, size_t k)
{
    constexpr bool grenzen = kWeg == kOhne || kWeg == kZusatz;
    const V a = sums<N, grenzen>(images, w, flat, k);
    const V b = sums<N, grenzen>(images, w, flat, k + T::k32);
    if constexpr (kWeg == kOhne || kWeg == kOhneGrenzen) {
        return T::Paarweise16Ordnen(T::PackeHaelften32zu16(a, b));
    } else if constexpr (kWeg == kZusatz) {
        const V hoechster = T::Setze32(65535);
        const auto mit = [&](V s, size_t at) {
            return T::Add32(T::Max32(T::Min32(s, hoechster), T::Null()), correction<true>(increase, factor, at));
        };
        return T::Paarweise16Ordnen(T::PackeHaelften32zu16(mit(a, k), mit(b, k + T::k32)));
    } else {
        // factor is |f| here: trunc rounds symmetrically, so the correction is +-trunc(increase x |f|).
        const V proben = T::PackeHaelften32zu16(a, b);
        const V betrag = T::PackeHaelften32zu16(correction<false>(increase, factor, k),
                                                correction<false>(increase, factor, k + T::k32));
        return T::Paarweise16Ordnen(kWeg == kZusatzPlus ? T::AddSatt16(proben, betrag) : T::SubSatt16(proben, betrag));
    }
}

template <int N, Weg kWeg>
size_t weigh(const uint16_t* const* images, const D* w, D flat, const uint16_t* increase, D factor, uint16_t* out,
             size_t n)
{
    const size_t voll = n / T::k16 * T::k16;
    for (size_t k = 0; k < voll; k += T::k16)
        T::Speichere(out + k, block<N, kWeg>(images, w, flat, increase, factor, k));
    return voll;
}

template <int N>
size_t weigh(const uint16_t* const* images, const double* weights, double flat, const uint16_t* increase,
             double f, uint16_t* out, size_t n)
{
    D w[N];
    // Far inside 32 bits every sum and correction cuts exactly without limits (the finite
    // weights of a frame bound them; NaN needs a NaN weight or factor).
    double weite = std::fabs(flat);
    for (int j = 0; j < N; ++j) {
        w[j] = T::SetzeDoppel(weights[j]);
        weite += 65535.0 * std::fabs(weights[j]);
    }
    constexpr double innen = 1073741824.0;
    const D d = T::SetzeDoppel(flat);
    if (!increase)
        return weite < innen ? weigh<N, kOhneGrenzen>(images, w, d, nullptr, d, out, n)
                             : weigh<N, kOhne>(images, w, d, nullptr, d, out, n);
    if (weite >= innen || !(65535.0 * std::fabs(f) < innen))
        return weigh<N, kZusatz>(images, w, d, increase, T::SetzeDoppel(f), out, n);
    const D betrag = T::SetzeDoppel(std::fabs(f));
    return f < 0.0 ? weigh<N, kZusatzMinus>(images, w, d, increase, betrag, out, n)
                   : weigh<N, kZusatzPlus>(images, w, d, increase, betrag, out, n);
}

} // namespace

size_t weighSamplesAvx2(const uint16_t* const* images, const double* weights, int count, double flat,
                        const uint16_t* increase, double f, uint16_t* out, size_t n)
{
    return count == 4 ? weigh<4>(images, weights, flat, increase, f, out, n)
                      : weigh<2>(images, weights, flat, increase, f, out, n);
}

#else

size_t weighSamplesAvx2(const uint16_t* const*, const double*, int, double, const uint16_t*, double, uint16_t*, size_t)
{
    return 0;
}

#endif
