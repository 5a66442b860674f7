// Compiled with -mavx2; only reached when the processor runs AVX2. Built without AVX2 it runs
// no sample and leaves them all to the scalar loop.
#include "processing/blackpredictionsamples.h"

#if defined(__AVX2__)

#include "common/base/vektorhelfer.h"

namespace {

using T = vektor::Avx2;
using V = T::V;
using D = T::D;

// Eight samples from k on in 32-bit lanes, limited to 0 ... 65535 only by the saturating pack
// that stores them. ((w0 x0 + w1 x1) + ...) + flat, limited above, cut to 32 bits: 0x80000000
// stands for every sum below -2^31 (NaN, too, as the scalar cut gives it), which the pack takes
// to 0. With an increase image the sample is limited and trunc(increase x f) added; that is
// limited above only, as below -2^31 it cuts to 0x80000000 and the sum ends at 0 all the same.
template <int N, bool withIncrease>
inline V samples(const uint16_t* const* images, const D* w, D flat, const uint16_t* increase, D factor, size_t k)
{
    D s[2];
    D x[2];
    T::Lade16zuDoppel(images[0] + k, s[0], s[1]);
    s[0] = T::MulDoppel(w[0], s[0]);
    s[1] = T::MulDoppel(w[0], s[1]);
    for (int j = 1; j < N; ++j) {
        T::Lade16zuDoppel(images[j] + k, x[0], x[1]);
        s[0] = T::AddDoppel(s[0], T::MulDoppel(w[j], x[0]));
        s[1] = T::AddDoppel(s[1], T::MulDoppel(w[j], x[1]));
    }
    // The limit first: min keeps its second operand where that is NaN.
    const D grenze = T::SetzeDoppel(65536.0);
    const V summe = T::Ganz32(T::MinDoppel(grenze, T::AddDoppel(s[0], flat)), T::MinDoppel(grenze, T::AddDoppel(s[1], flat)));
    if constexpr (!withIncrease) {
        return summe;
    } else {
        const D oben = T::SetzeDoppel(131072.0);
        T::Lade16zuDoppel(increase + k, x[0], x[1]);
        const V zusatz = T::Ganz32(T::MinDoppel(oben, T::MulDoppel(x[0], factor)), T::MinDoppel(oben, T::MulDoppel(x[1], factor)));
        return T::Add32(T::Max32(T::Min32(summe, T::Setze32(65535)), T::Null()), zusatz);
    }
}

template <int N, bool withIncrease>
size_t weigh(const uint16_t* const* images, const double* weights, double flat, const uint16_t* increase,
             double f, uint16_t* out, size_t n)
{
    D w[N];
    for (int j = 0; j < N; ++j)
        w[j] = T::SetzeDoppel(weights[j]);
    const D d = T::SetzeDoppel(flat);
    const D factor = T::SetzeDoppel(f);
    const size_t voll = n / T::k16 * T::k16;
    for (size_t k = 0; k < voll; k += T::k16)
        T::Speichere(out + k, T::Packe32zu16(samples<N, withIncrease>(images, w, d, increase, factor, k),
                                             samples<N, withIncrease>(images, w, d, increase, factor, k + T::k32)));
    return voll;
}

} // namespace

size_t weighSamplesAvx2(const uint16_t* const* images, const double* weights, int count, double flat,
                        const uint16_t* increase, double f, uint16_t* out, size_t n)
{
    if (count == 4)
        return increase ? weigh<4, true>(images, weights, flat, increase, f, out, n)
                        : weigh<4, false>(images, weights, flat, nullptr, 0.0, out, n);
    return increase ? weigh<2, true>(images, weights, flat, increase, f, out, n)
                    : weigh<2, false>(images, weights, flat, nullptr, 0.0, out, n);
}

#else

size_t weighSamplesAvx2(const uint16_t* const*, const double*, int, double, const uint16_t*, double, uint16_t*, size_t)
{
    return 0;
}

#endif
