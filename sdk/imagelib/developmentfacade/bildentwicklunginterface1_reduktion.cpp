// Raw-image reduction: from the sensor's raw geometry (high frame, binning, scan) to the
// Bayer image the development works on.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/cbereich_offset.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Turns a raw image into the image the later stages expect: a reduction kind is chosen from the
// first stage of the active conversion pipeline, the output size follows from kind and block 6001,
// and the matching copy, high-frame or binning call fills the output. Scan kinds get a size and a
// shift but answer 2 when they are to be carried out. Block 6003 supplies the maximum used
// meanwhile, so it must hold the settings of the image being reduced. Sizes are rounded up to even
// numbers here.
int Gerade(int n)
{
    return n % 2 != 0 ? n + 1 : n;
}

// Block 6001: scan factor, scan kind, margins m2 to m5, second factor, switch.
struct Scan
{
    int s, k, m2, m3, m4, m5, s6, w7;
    explicit Scan(const int* b) : s(b[0]), k(b[1]), m2(b[2]), m3(b[3]), m4(b[4]), m5(b[5]), s6(b[6]), w7(b[7]) {}
    // Scan kinds whose factors do not reduce fall back to the plain copy.
    int Wirksam(int art) const
    {
        // With a factor of at least 2, the divisor in HoleReduktionsGroesse cannot be 0.
        if ((art == 6 || art == 7) && s < 2)
            return 1;
        // The product is formed in 64 bits because two large int factors could overflow. A factor
        // of 0 makes it 0 and so selects the copy.
        if ((art == 9 || art == 10 || art == 11) && static_cast<long long>(s6) * s < 2)
            return 1;
        return art;
    }
};

bool IstScan(int art)
{
    return art == 6 || art == 7 || art == 9 || art == 10 || art == 11;
}

}  // namespace

// Pipeline 3000 is asked first and 13000 only if 3000 is not in use; with neither the kind is 1.
int BildEntwicklungInterface1::HoleReduktionsArt(int* art)
{
    *art = 1;
    if (bloecke.b5000[2] >= 0)
        return HoleReduktionsArtBMRGB(art);
    if (bloecke.b5000[7] >= 0)
        return HoleReduktionsArtBMRGBCI1(art);
    return 0;
}

// Only the first stage counts. Both functions of a pair share a kind, since they differ in output
// scaling and not in raw layout; an empty pipeline gives kind 1.
int BildEntwicklungInterface1::HoleReduktionsArtBMRGB(int* art)
{
    const int* b = bloecke.pipelines[parameterbloecke::PipelineIndex(3000)];
    const int n = b[0] > 0 ? b[1] : -1;
    switch (n) {
    case 19: *art = 5; break;
    case 20: case 21: *art = 2; break;
    case 23: case 24: *art = 3; break;
    case 25: case 26: *art = 4; break;
    case 90: case 91: *art = 8; break;
    default: *art = 1; break;
    }
    return 0;
}

int BildEntwicklungInterface1::HoleReduktionsArtBMRGBCI1(int* art)
{
    const int* b = bloecke.pipelines[parameterbloecke::PipelineIndex(13000)];
    const int n = b[0] > 0 ? b[1] : -1;
    *art = n == 58 || n == 59 ? 3 : 1;
    return 0;
}

int BildEntwicklungInterface1::HoleReduktionsGroesse(int art, const int* ein, int* aus)
{
    const Scan sc(bloecke.b6001);
    art = sc.Wirksam(art);
    const int r = ein[0];
    const int c = ein[1];
    switch (art) {
    case 1: aus[0] = r; aus[1] = c; break;
    // Rounded up twice: 1001 rows give 1004 / 4 = 251 and then 252, so no raw row is lost.
    case 2: aus[0] = Gerade((r + 3) / 4); aus[1] = c; break;
    case 3: aus[0] = Gerade((r + 1) / 2); aus[1] = c; break;
    case 4: aus[0] = Gerade((r + 7) / 8); aus[1] = c; break;
    case 8: aus[0] = Gerade((r + 5) / 6); aus[1] = c; break;
    case 5: {
        int ints[64] = {};
        double doubles[64] = {};
        interpolation->HoleParameter(5001, ints, doubles);
        aus[0] = r / std::max(ints[0], 1);  // a factor below 1 counts as 1
        aus[1] = c;
        break;
    }
    case 6: {
        // An odd factor is raised first: factor 3 divides by 4, so 1000 rows without margins give
        // 250.
        const int s = Gerade(sc.s);
        aus[0] = Gerade((r - sc.m5 - sc.m3) / s);
        aus[1] = Gerade((c - sc.m4 - sc.m2) / s);
        break;
    }
    case 9:
        aus[0] = Gerade((r - sc.m5 - sc.m3) / Gerade(sc.s6));
        aus[1] = Gerade((c - sc.m4 - sc.m2) / Gerade(sc.s));
        break;
    default: break;  // 7, 10, 11 and unknown kinds: output unchanged
    }
    return 0;
}

int BildEntwicklungInterface1::ReduziereRohbildNachArt(int art, const I2Matrix* ein, I2Matrix* aus, int versatz)
{
    // An unknown kind counts as done and leaves aus untouched.
    if (art < 1 || art > 11)
        return 0;
    const Scan sc(bloecke.b6001);
    // Has to come before the scan test, so that a scan kind that does not reduce ends as a copy
    // and not as code 2.
    art = sc.Wirksam(art);
    // The scan reductions have no pixel arithmetic yet: nothing is reduced, so nothing
    // unfilled can ever become a reference.
    if (IstScan(art))
        return 2;
    // Preset with the input size because HoleReduktionsGroesse leaves the output unchanged for
    // some kinds.
    int groesse[2] = {ein->rows, ein->columns};
    const int eingabe[2] = {ein->rows, ein->columns};
    HoleReduktionsGroesse(art, eingabe, groesse);

    int maximum = 0;
    // The maximum is shared state of the algorithms, so it is kept here and put back after the
    // reduction. A failed Create returns before it is changed.
    algorithmen->HoleMaxWert(&maximum);
    if (aus->Create(groesse[0], groesse[1]) != 0)
        return 6;
    algorithmen->SetzeMaxWert(bloecke.b6003[2]);
    I2Matrix* quelle = const_cast<I2Matrix*>(ein);
    CBereich_Offset bereich;
    bereich.SetMitOffset(0, 0, ein->columns - 1, ein->rows - 1, versatz);
    int r = 0;
    switch (art) {
    case 1: r = algorithmen->BildCopy(ein, aus); break;
    case 2: r = interpolation->FuehreHFCreate005Aus(-1, &bereich, quelle, aus); break;
    case 3: r = interpolation->FuehreHFCreate002Aus(-1, &bereich, quelle, aus); break;
    case 4: r = interpolation->FuehreHFCreate001Aus(-1, &bereich, quelle, aus); break;
    case 8: r = interpolation->FuehreHFCreate000Aus(-1, &bereich, quelle, aus); break;
    case 5: r = interpolation->FuehreBinningAus(-1, quelle, aus); break;
    default: break;
    }
    // Restored before the result is looked at, so that the error path also leaves the old maximum.
    algorithmen->SetzeMaxWert(maximum);
    if (r != 0) {
        // A failed extraction leaves no half-filled image behind.
        std::free(aus->pixels);
        aus->pixels = nullptr;
        return r;
    }
    return 0;
}

// Gives the number of bits by which summed pixels exceed a single one: the smallest b with 2^b at
// least n. Kind 11 with factors 3 and 2 has n = 6 and so b = 3; kinds that sum nothing give 0.
int BildEntwicklungInterface1::HoleReduktionsShift(int art, int* shift)
{
    const Scan sc(bloecke.b6001);
    long long n = 1;
    if ((art == 6 && (sc.k == 3 || sc.k == 5)) || art == 11)
        n = static_cast<long long>(std::max(sc.s, 1)) * std::max(sc.s6, 1);
    else if (art == 9)
        n = static_cast<long long>(sc.k == 1 ? std::max(sc.s, 1) : 1) * (sc.w7 == 1 ? std::max(sc.s6, 1) : 1);
    int b = 0;
    // The bound of 62 keeps the shift within the range of a signed 64-bit number.
    while (b < 62 && (1LL << b) < n)
        ++b;
    *shift = b;
    return 0;
}

int BildEntwicklungInterface1::HoleReduktionsGroesseAktuell(const int* ein, int* aus)
{
    return HoleReduktionsGroesse(AktuelleReduktionsArt(), ein, aus);
}

int BildEntwicklungInterface1::ReduziereRohbildAktuell(const I2Matrix* ein, I2Matrix* aus)
{
    return ReduziereRohbildNachArt(AktuelleReduktionsArt(), ein, aus, 0);
}
