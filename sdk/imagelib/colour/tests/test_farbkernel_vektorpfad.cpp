// The vector forms of the colour kernels against the scalar reference path: every kernel that
// has them gives the same output and result code on random frames of odd and even sizes under
// each instruction set this processor runs, forced through the library's own run-time choice.
#include "colour/farbkernel.h"

#include "referenz.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"
#include "core/befehlssatz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace colour_farbkernel_vektorpfad {

using Ebenen = std::array<std::vector<std::uint16_t>, 3>;

// Parameters drawn per frame: matrix, black offset, white limits, output table and the
// highest sample value the planes take.
struct Lage
{
    double m[9];
    // The first matrix goes to all kernels, while this second one is read by the two-matrix
    // kernels BGAn, RBAn and RGAn alone.
    double m2[9];
    int offset;
    // One limit per channel, drawn separately between half the maximum and the maximum, so the
    // three planes clip at different values.
    std::int32_t weiss[3];
    int maximum;
    // Ziehe asks for 65536 entries, so any 16-bit sample is a valid index and a kernel cannot read
    // past the end.
    std::vector<std::uint16_t> lut;
};

// A kernel on three planes of spalten x zeilen (the Bayer kernels use the first as mosaic).
struct Kern
{
    std::string name;
    // Works in place on the planes and returns the kernel's own result code. The parameters come
    // in as const, so the scalar run and the vector runs of one frame see identical input.
    std::function<int(const Lage&, Ebenen&, int spalten, int zeilen)> lauf;
};

// GoogleTest finds this overload through argument-dependent lookup and prints the name in its
// messages; without it the struct would appear as raw bytes.
void PrintTo(const Kern& k, std::ostream* os)
{
    *os << k.name;
}

// Hands plane 0 to a Bayer kernel as a matrix. The matrix takes rows before columns, the reverse
// of the order used by lauf. Planes 1 and 2 are not passed on, so for these kernels only plane 0
// can differ in the comparison.
int Mosaik(Ebenen& e, int spalten, int zeilen, const std::function<int(I2Matrix*)>& kern)
{
    I2Matrix m{zeilen, spalten, e[0].data()};
    return kern(&m);
}

// The 8-bit output written back into the planes, one byte a sample.
int AufRGB888(const Lage& l, Ebenen& e, int spalten, int zeilen, int format)
{
    C3I2Matrizen quelle;
    quelle.SetzeDaten(zeilen, spalten, e[0].data(), e[1].data(), e[2].data());
    // Three bytes per pixel without row padding. The vector starts at zero, so a byte that a
    // kernel leaves alone reads 0 in both runs and the comparison stays reproducible.
    std::vector<std::uint8_t> bytes(e[0].size() * 3);
    C3I1Matrix ziel;
    ziel.SetzeDaten(zeilen, spalten, bytes.data(), 0);
    ziel.format = format;
    const int ergebnis = WendeFarbtransformationAufRGB888An(l.offset, l.weiss, l.m, 0, 0, &quelle, &ziel, l.lut.data());
    // Pixel i occupies bytes 3i to 3i + 2; for i = 2, plane 1 takes byte 7. Copying the bytes back
    // lets the caller compare these kernels through the same three planes as the others. Which
    // colour a byte holds does not matter here, as both paths are unpacked alike.
    for (std::size_t i = 0; i < e[0].size(); ++i)
        for (int k = 0; k < 3; ++k)
            e[k][i] = bytes[3 * i + k];
    return ergebnis;
}

// Builds 23 cases: six single-matrix kernels, three two-matrix kernels, two RGB888 formats and
// three Bayer kernels for each of four patterns. A new kernel needs only an entry here, with a
// unique name made of letters, digits and underscores, because the name becomes part of the test
// name.
std::vector<Kern> Kerne()
{
    std::vector<Kern> k = {
        {"An",
         [](const Lage& l, Ebenen& e, int s, int z) {
             return WendeFarbtransformationAn(l.maximum, l.m, s, z, e[0].data(), e[1].data(), e[2].data());
         }},
        {"MitLutAn",
         [](const Lage& l, Ebenen& e, int s, int z) {
             return WendeFarbtransformationMitLutAn(l.maximum, l.m, s, z, e[0].data(), e[1].data(), e[2].data(),
                                                    l.lut.data());
         }},
        {"MitOffsetAn",
         [](const Lage& l, Ebenen& e, int s, int z) {
             return WendeFarbtransformationMitOffsetAn(l.offset, l.maximum, l.m, s, z, e[0].data(), e[1].data(),
                                                       e[2].data());
         }},
        {"Zwei_MitOffsetUndLutAn",
         [](const Lage& l, Ebenen& e, int s, int z) {
             return WendeFarbtransformation2MitOffsetUndLutAn(l.offset, l.weiss, l.m, s, z, e[0].data(), e[1].data(),
                                                              e[2].data(), l.lut.data());
         }},
        {"FloatAn",
         [](const Lage& l, Ebenen& e, int s, int z) {
             return WendeFarbtransformationFloatAn(l.maximum, l.m, s, z, e[0].data(), e[1].data(), e[2].data());
         }},
        {"Zwei_MitOffsetAn",
         [](const Lage& l, Ebenen& e, int s, int z) {
             return WendeFarbtransformation2MitOffsetAn(l.offset, l.weiss, l.m, s, z, e[0].data(), e[1].data(),
                                                        e[2].data());
         }},
    };
    using Zwei = int (*)(int, const double*, const double*, int, int, std::uint16_t*, std::uint16_t*, std::uint16_t*);
    // The three kernels share one signature, so a table of function pointers is enough. The lambda
    // copies the pointer through an init-capture, since C++17 does not allow a structured binding
    // to be captured by its plain name.
    for (const auto& [name, zwei] : {std::pair<const char*, Zwei>{"BGAn", WendeFarbtransformationBGAn},
                                     {"RBAn", WendeFarbtransformationRBAn},
                                     {"RGAn", WendeFarbtransformationRGAn}})
        k.push_back({name, [zwei = zwei](const Lage& l, Ebenen& e, int s, int z) {
                         return zwei(l.maximum, l.m, l.m2, s, z, e[0].data(), e[1].data(), e[2].data());
                     }});
    // The loop variable is captured by value because the stored lambda runs long after the loop
    // has ended.
    for (int format = 0; format < 2; ++format)
        k.push_back({"AufRGB888An_Format" + std::to_string(format),
                     [format](const Lage& l, Ebenen& e, int s, int z) { return AufRGB888(l, e, s, z, format); }});
    for (int muster = 0; muster < 4; ++muster) {
        const std::string n = "_Muster" + std::to_string(muster);
        k.push_back({"BM4x4An" + n, [muster](const Lage& l, Ebenen& e, int s, int z) {
                         // The inner lambda may capture by reference, because Mosaik calls it
                         // before returning and it is not stored.
                         return Mosaik(e, s, z, [&](I2Matrix* m) {
                             return WendeFarbtransformationBM4x4An(muster, l.offset, l.weiss, l.m, m);
                         });
                     }});
        k.push_back({"BMAn" + n, [muster](const Lage& l, Ebenen& e, int s, int z) {
                         return Mosaik(e, s, z, [&](I2Matrix* m) {
                             return WendeFarbtransformationBMAn(muster, l.offset, l.weiss, l.m, m);
                         });
                     }});
        k.push_back({"BMMitLutAn" + n, [muster](const Lage& l, Ebenen& e, int s, int z) {
                         return Mosaik(e, s, z, [&](I2Matrix* m) {
                             return WendeFarbtransformationBMMitLutAn(muster, l.offset, l.weiss, l.m, m,
                                                                      l.lut.data());
                         });
                     }});
    }
    return k;
}

// Sizes from 1 x 1 to 67 x 53, odd and even, and one full camera frame.
const std::vector<std::pair<int, int>> kGroessen = {
    {1, 1},   {2, 1},   {1, 2},   {2, 2},   {3, 5},   {7, 3},   {8, 8},   {15, 9},    {16, 4},
    {17, 17}, {31, 2},  {33, 12}, {34, 6},  {36, 10}, {62, 14}, {64, 53}, {66, 52}, {67, 53}, {1920, 1200}};

// Drawn so that both the vector range and the fall-back (white limits and maxima above 15
// bits, coefficients above 16 bits) occur, and float sums beyond 32-bit integers.
Lage Ziehe(referenz::Zufall& z, int fall)
{
    // Each draw advances the shared generator, so adding, removing or reordering a draw changes
    // all later frames. With the 19 sizes, fall runs from 0 to 18: frames 4, 9 and 14 get the
    // coefficient 40, and frames 5, 11 and 17 get 1e6.
    Lage l;
    z.Matrix(l.m);
    z.Matrix(l.m2);
    if (fall % 5 == 4)
        l.m[z.Ganz(0, 8)] = 40.0;
    // One of the nine coefficients becomes so large that a sample of 2148 already gives 2.148e9,
    // above the 32-bit limit of 2147483647.
    if (fall % 6 == 5)
        l.m[z.Ganz(0, 8)] = 1e6;
    // The second draw happens only when the first gives 0, so the number of values taken from the
    // generator varies from frame to frame.
    l.offset = z.Ganz(0, 1) ? 0 : z.Ganz(1, 600);
    // Frames 0 and 1 use 16383, frame 2 uses 4095 and frame 3 uses 65535, then the cycle repeats.
    // The full camera frame is number 18 and so runs with 4095.
    l.maximum = fall % 4 == 3 ? 65535 : (fall % 4 == 2 ? 4095 : 16383);
    for (std::int32_t& w : l.weiss)
        w = z.Ganz(l.maximum / 2, l.maximum);
    l.lut = z.Ebene(65536, 65535);
    return l;
}

class FarbkernelVektorpfad : public ::testing::TestWithParam<Kern>
{
protected:
    // The forced set outlives the test object, so it is put back after each case. GoogleTest calls
    // this also when the body failed; otherwise later tests in the same program would run with
    // whichever set was forced last.
    void TearDown() override { SetzeBefehlssatz(BesterBefehlssatz()); }
};

TEST_P(FarbkernelVektorpfad, EveryInstructionSetMatchesTheScalarPath)
{
    const Kern& kern = GetParam();
    // Each kernel starts with the same seed, and the kernels draw nothing themselves, so all of
    // them are tested on identical frames and parameters.
    referenz::Zufall z(97);
    int fall = 0;
    for (const auto& [spalten, zeilen] : kGroessen) {
        const Lage l = Ziehe(z, fall++);
        const std::size_t n = static_cast<std::size_t>(spalten) * zeilen;
        // Samples a little above the maximum as well, so that holding is exercised.
        const int hoch = std::min(65535, l.maximum + l.maximum / 8);
        Ebenen ein;
        for (auto& e : ein) {
            e.resize(n);
            // Values run from 0 to hoch inclusive: a maximum of 16383 gives samples up to 18430.
            // For 65535 the sum would be 73726, and without the cap the cast to 16 bits would
            // wrap.
            for (std::uint16_t& v : e)
                v = static_cast<std::uint16_t>(z.gen() % static_cast<unsigned>(hoch + 1));
        }
        // The scalar run comes first and supplies the reference. Kernels overwrite their input, so
        // this run and each vector run work on their own copy of ein.
        SetzeBefehlssatz(Befehlssatz::Skalar);
        Ebenen erwartet = ein;
        const int erwartetErgebnis = kern.lauf(l, erwartet, spalten, zeilen);
        for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2, Befehlssatz::Avx512}) {
            // A return value other than the requested set means that this processor does not run
            // it. The set is passed over silently, so a processor with none of the three compares
            // nothing.
            if (SetzeBefehlssatz(satz) != satz)
                continue;
            SCOPED_TRACE(std::to_string(spalten) + " x " + std::to_string(zeilen) + ", set " +
                         std::to_string(static_cast<int>(satz)));
            Ebenen e = ein;
            // The codes are compared with each other and not with a success value, so a frame that
            // the scalar path refuses must be refused with the same code.
            EXPECT_EQ(kern.lauf(l, e, spalten, zeilen), erwartetErgebnis);
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(e[k] == erwartet[k]) << "plane " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kerne, FarbkernelVektorpfad, ::testing::ValuesIn(Kerne()),
                         [](const ::testing::TestParamInfo<Kern>& info) { return info.param.name; });

class FarbkernelVektorpfadVersatz : public ::testing::TestWithParam<Befehlssatz>
{
protected:
    void TearDown() override { SetzeBefehlssatz(BesterBefehlssatz()); }
};

// Planes that start off a vector boundary: all three the same number of samples after one (the
// plane kernels then run the samples before the next boundary through their buffer) or each a
// different number. Each instruction set gives the scalar path's planes.
TEST_P(FarbkernelVektorpfadVersatz, PlanesOffAVectorBoundaryMatchTheScalarPath)
{
    const Befehlssatz satz = GetParam();
    // The skip leaves the body at once, but TearDown still runs and restores the best set.
    if (SetzeBefehlssatz(satz) != satz)
        GTEST_SKIP() << "this processor does not run instruction set " << static_cast<int>(satz)
                     << " (3: AVX-512 F, BW and DQ); its kernels are checked where it does";
    referenz::Zufall z(31);
    // Case 0 gives a maximum of 16383 and neither of the oversized coefficients, which keeps the
    // white limits within 15 bits.
    const Lage l = Ziehe(z, 0);
    // A row of 203 samples is six full 64-byte vectors plus 11 samples, and the whole plane of
    // 1421 is 44 vectors plus 13, so a remainder is left either way.
    constexpr int kSpalten = 203;
    constexpr int kZeilen = 7;
    constexpr std::size_t kN = static_cast<std::size_t>(kSpalten) * kZeilen;
    // Samples of the widest vector (64 bytes): every start within it.
    constexpr int kVersaetze = 32;
    const std::vector<std::uint16_t> quelle = z.Ebene(3 * kN, l.maximum + l.maximum / 8);
    using Lauf = std::function<int(std::uint16_t* const*)>;
    const std::pair<const char*, Lauf> kerne[] = {
        {"An", [&](std::uint16_t* const* p) {
             return WendeFarbtransformationAn(l.maximum, l.m, kSpalten, kZeilen, p[0], p[1], p[2]);
         }},
        {"FloatAn", [&](std::uint16_t* const* p) {
             return WendeFarbtransformationFloatAn(l.maximum, l.m, kSpalten, kZeilen, p[0], p[1], p[2]);
         }},
        {"BGAn", [&](std::uint16_t* const* p) {
             return WendeFarbtransformationBGAn(l.maximum, l.m, l.m2, kSpalten, kZeilen, p[0], p[1], p[2]);
         }},
        {"Zwei_MitOffsetUndLutAn", [&](std::uint16_t* const* p) {
             return WendeFarbtransformation2MitOffsetUndLutAn(l.offset, l.weiss, l.m, kSpalten, kZeilen, p[0], p[1],
                                                              p[2], l.lut.data());
         }},
    };
    // Each plane in its own stretch of one buffer, `versatz[k]` samples after a 64-byte boundary.
    constexpr std::size_t kStrecke = (kN + 2 * kVersaetze + 31) / 32 * 32;
    // kStrecke rounds 1421 + 64 up to 1504 samples, a multiple of 32, so each stretch starts on a
    // 64-byte boundary once the first one does. The largest offset is 32, and 32 + 1421 = 1453
    // fits into a stretch. The 32 extra samples make room for basis, which is at most 31.
    std::vector<std::uint16_t> speicher(3 * kStrecke + 32);
    // Samples to skip up to the first 64-byte boundary. An address 16 bytes past one gives 48
    // bytes, or 24 samples; an aligned address gives 0, because the outer remainder turns 64 into
    // 0.
    const std::size_t basis = (64 - reinterpret_cast<std::uintptr_t>(speicher.data()) % 64) % 64 / 2;
    // Runs one kernel under one set on a fresh copy of the source, since the previous run
    // overwrote the planes, and gathers the three planes back to back in aus. Results from
    // different offsets and sets can then be compared directly.
    const auto lauf = [&](const Lauf& kern, const int* versatz, Befehlssatz satz, std::vector<std::uint16_t>& aus) {
        SetzeBefehlssatz(satz);
        std::uint16_t* p[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = speicher.data() + basis + k * kStrecke + versatz[k];
            std::copy(quelle.begin() + k * kN, quelle.begin() + (k + 1) * kN, p[k]);
        }
        const int ergebnis = kern(p);
        aus.clear();
        for (int k = 0; k < 3; ++k)
            aus.insert(aus.end(), p[k], p[k] + kN);
        return ergebnis;
    };
    std::vector<std::uint16_t> erwartet, ergebnis;
    for (const auto& [name, kern] : kerne)
        for (int v = 0; v < kVersaetze; ++v)
            for (bool gleich : {true, false}) {
                // The uneven case gives three different positions within a vector: v = 30 yields
                // 30, 31 and 3. For v = 31 the second plane gets 32, which is again a boundary.
                const int versatz[3] = {v, gleich ? v : v + 1, gleich ? v : (v + 5) % kVersaetze};
                const int code = lauf(kern, versatz, Befehlssatz::Skalar, erwartet);
                SCOPED_TRACE(std::string(name) + ", offset " + std::to_string(v) + (gleich ? " on all" : " and others"));
                EXPECT_EQ(lauf(kern, versatz, satz, ergebnis), code);
                EXPECT_TRUE(ergebnis == erwartet);
            }
}

// The set's number forms the test name, as in Set3 for AVX-512. Each set is a case of its own, so
// one that cannot run is reported as skipped.
INSTANTIATE_TEST_SUITE_P(Saetze, FarbkernelVektorpfadVersatz,
                         ::testing::Values(Befehlssatz::Sse2, Befehlssatz::Avx2, Befehlssatz::Avx512),
                         [](const ::testing::TestParamInfo<Befehlssatz>& info) {
                             return "Set" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
