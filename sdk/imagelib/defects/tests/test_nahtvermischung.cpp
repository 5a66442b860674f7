// Readout-seam blending: a quiet band gets the other side's samples at the stops of the
// target table, textured sides and far pixels stay, refused shapes change nothing.
#include "defects/nahtvermischung.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace defects_nahtvermischung
{

constexpr int kL = 64, kH = 32, kN = 4;

// Distinct values within 1000 +- 40, all near with factor 2.6 (|x - M| <= 82).
std::vector<std::uint16_t> Band(int zeilen)
{
    std::vector<std::uint16_t> b(static_cast<std::size_t>(zeilen) * kL);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < kL; ++c)
            b[static_cast<std::size_t>(r * kL + c)] = static_cast<std::uint16_t>(960 + (r * 7 + c * 13) % 81);
    return b;
}

// What the passes write when every pixel is near: the first stop at t = 0, then at the
// count that meets the target of the current quarter.
std::vector<std::uint16_t> Erwartet(std::vector<std::uint16_t> b, int zeilen, const int ziele[2][4])
{
    for (int r = 0; r < zeilen - zeilen % 2; ++r) {
        const int* z = ziele[r % 2];
        std::uint16_t* zeile = b.data() + static_cast<std::ptrdiff_t>(r) * kL;
        for (int ph = 0; ph < 2; ++ph) {
            std::uint16_t links[kN], rechts[kN];
            for (int k = 0; k < kN; ++k) {
                links[k] = zeile[kH + ph - 2 * (k + 1)];
                rechts[k] = zeile[kH + ph + 2 * k];
            }
            for (int richtung = 0; richtung < 2; ++richtung) {
                int zaehler = 0, k = 0;
                for (int t = 0; t < kH; t += 2) {
                    ++zaehler;
                    const int viertel = t < kH / 4 ? 0 : t < kH / 2 ? 1 : t < 3 * (kH / 4) ? 2 : 3;
                    if (t == 0 || zaehler == z[viertel]) {
                        const int x = richtung == 0 ? kH + ph + t : kH + ph - 2 - t;
                        zeile[x] = richtung == 0 ? links[k % kN] : rechts[k % kN];
                        ++k;
                        zaehler = 0;
                    }
                }
            }
        }
    }
    return b;
}

struct Kern
{
    const char* name;
    void (*f)(int, int, std::uint16_t*, int, float);
    int ziele[2][4];
};

const Kern kKerne[] = {
    {"Vermischung", NahtVermischung, {{2, 2, 2, 2}, {2, 2, 2, 2}}},
    {"Gestaffelt", NahtVermischungGestaffelt, {{2, 2, 3, 3}, {2, 3, 5, 7}}},
};

class Naht : public ::testing::TestWithParam<Kern>
{
};

TEST_P(Naht, QuietBandGetsTheOtherSidesSamplesAtTheTargetStops)
{
    // Four rows: two pairs, the second row of each pair with its own targets.
    std::vector<std::uint16_t> b = Band(4);
    const std::vector<std::uint16_t> soll = Erwartet(b, 4, GetParam().ziele);
    GetParam().f(kL, 4, b.data(), 40, 2.6f);
    EXPECT_EQ(b, soll);
    EXPECT_NE(b, Band(4));
}

TEST_P(Naht, TexturedSideFarPixelsAndALastOddRowStay)
{
    std::vector<std::uint16_t> b = Band(3);
    // Row 0, phase 0: only one near sample on the right.
    for (int k = 1; k < kN; ++k)
        b[static_cast<std::size_t>(kH + 2 * k)] = 3000;
    b[static_cast<std::size_t>(kL + kH + 9)] = 50;  // far pixel of row 1, phase 1
    const std::vector<std::uint16_t> vorher = b;
    GetParam().f(kL, 3, b.data(), 40, 2.6f);
    for (int c = 0; c < kL; c += 2)
        EXPECT_EQ(b[static_cast<std::size_t>(c)], vorher[static_cast<std::size_t>(c)]) << c;
    EXPECT_NE(b[static_cast<std::size_t>(kH + 1)], vorher[static_cast<std::size_t>(kH + 1)]);
    EXPECT_EQ(b[static_cast<std::size_t>(kL + kH + 9)], 50);
    for (int c = 0; c < kL; ++c)
        EXPECT_EQ(b[static_cast<std::size_t>(2 * kL + c)], vorher[static_cast<std::size_t>(2 * kL + c)]);
}

TEST_P(Naht, ShapesOutsideTheCallersUseChangeNothing)
{
    struct Fall
    {
        int L, zeilen, fenster;
    } faelle[] = {{kL, 1, 40}, {kL, 4, 1}, {kL, 4, kL + 1}, {15, 4, 8}};
    for (const Fall& f : faelle) {
        std::vector<std::uint16_t> b(static_cast<std::size_t>(f.L) * 4, 1000);
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<std::uint16_t>(990 + i % 17);
        const std::vector<std::uint16_t> vorher = b;
        GetParam().f(f.L, f.zeilen, b.data(), f.fenster, 2.6f);
        EXPECT_EQ(b, vorher) << f.L << " " << f.zeilen << " " << f.fenster;
    }
    // Odd and large lengths stay inside their rows.
    for (const int L : {17, 33, 1153}) {
        std::vector<std::uint16_t> b(static_cast<std::size_t>(L) * 2 + 1, 1000);
        b.back() = 7;
        GetParam().f(L, 2, b.data(), 16, 2.6f);
        EXPECT_EQ(b.back(), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(NahtKerne, Naht, ::testing::ValuesIn(kKerne),
                         [](const ::testing::TestParamInfo<Kern>& i) { return std::string(i.param.name); });

}  // namespace
