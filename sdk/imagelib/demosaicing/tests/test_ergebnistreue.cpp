// Every version's output on a fixed chart, held against checksums of the reference results:
// speed work on the kernels must keep every value bit for bit.

#include "dtesthilfen.h"
#include "demosaicing/bmfarbinterpolation041.h"
#include "demosaicing/bmfarbinterpolation042.h"
#include "demosaicing/bmfarbinterpolation043.h"
#include "core/befehlssatz.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace demosaicing_ergebnistreue {

// One row of the checksum table. The rows must stand in the order of the loops in
// JedeVersionJedePhaseBitgleich, which steps through them with a running index.
struct Fall
{
    int version;
    bool sechzehnBit;
    bool ungerade;
    int phase;
    std::uint64_t pruefsumme;
};

// Checksums recorded from the scalar kernels.
constexpr Fall kFaelle[] = {
#include "ergebnistreue_pruefsummen.inc"
};

// Gradients, sharp and slanted edges, fine texture and (16-bit) both ends of the range.
TestBild Pruefmosaik(int zeilen, int spalten, int phase, bool sechzehnBit)
{
    // Created anew on each call, so equal arguments give an equal image. The number and order of
    // draws are part of the reference: one extra z() call shifts the noise of the samples after it
    // and changes the checksums.
    TestZufall z;
    const int hoch = sechzehnBit ? 65535 : 4095;
    return BayerMosaik(zeilen, spalten, phase, [&](int k, int r, int c) {
        // The product is formed before the modulo. In 12 bits the ramp wraps at 2047: k = 1, r =
        // 95, c = 127 gives 2 * 1046 = 2092 and becomes 45, a sharp edge. In 16 bits the limit of
        // 32767 is not reached.
        const int basis = (k + 1) * (r * 7 + c * 3) % (hoch / 2);
        const bool kante = 3 * c + r > 2 * spalten || (r / 9 + c / 13) % 3 == 0;
        int v = kante ? hoch - basis : basis / (k + 1);
        // In 12 bits this is z(255) - 127, which can push v past either end; hence the clamp in
        // the return.
        v += z(hoch / 16) - hoch / 32;
        // In 12 bits the short circuit skips the draw of z(37), so the two depths run through
        // different noise sequences.
        if (sechzehnBit && z(37) == 0)
            v = z(2) ? hoch : 0;
        return v < 0 ? 0 : (v > hoch ? hoch : v);
    });
}

// Takes the running hash and returns it, so planes can be chained and their order counts.
// Splitting each value arithmetically, low byte first, keeps the result independent of the
// machine's byte order.
std::uint64_t Fnv(std::uint64_t h, const TestBild& b)
{
    for (std::uint16_t v : b.pixel) {
        h = (h ^ (v & 0xff)) * 1099511628211ull;
        h = (h ^ (v >> 8)) * 1099511628211ull;
    }
    return h;
}

std::uint64_t Lauf(int version, bool sechzehnBit, bool ungerade, int phase)
{
    const int zeilen = ungerade ? 83 : 96, spalten = ungerade ? 97 : 128;
    TestBild m = Pruefmosaik(zeilen, spalten, phase, sechzehnBit);
    // The odd frame runs whole, the even one through a region that starts off the cell grid.
    CBereich_Offset b = ungerade ? Bereich(0, 0, zeilen - 1, spalten - 1, phase)
                                 : Bereich(3, 1, zeilen - 2, spalten - 4, phase);
    // The planes have the full frame size and their fill is hashed as well: in the even case the
    // result is 92 x 124 pixels, and a stray write outside it changes the checksum like a wrong
    // value does.
    TestBild e1(zeilen, spalten, 0x1234), e2(zeilen, spalten, 0x1234), e3(zeilen, spalten, 0x1234);
    const int maximum = sechzehnBit ? 65535 : 4095;
    int ergebnis;
    if (version < 2100) {
        std::unique_ptr<BMFarbinterpolation017> f;
        switch (version) {
        case 2018: f = std::make_unique<BMFarbinterpolation017>(); break;
        case 2042: f = std::make_unique<BMFarbinterpolation041>(); break;
        case 2043: f = std::make_unique<BMFarbinterpolation042>(); break;
        default: f = std::make_unique<BMFarbinterpolation043>(); break;
        }
        Block2000 p;
        f->maximum = maximum;
        f->SetzeParameter(p.ints, p.doubles);
        ergebnis = f->Start(&b, &m.matrix, &e1.matrix, &e2.matrix, &e3.matrix);
    } else {
        auto f = ErzeugeD(version);
        Block2000 p;
        f->maximum = maximum;
        f->SetzeParameter(p.ints, p.doubles);
        ergebnis = f->Start(&b, &m.matrix, &e1.matrix, &e2.matrix, &e3.matrix);
    }
    // ASSERT_EQ cannot be used in a function that returns a value, so a refused run is reported
    // here and hashed all the same.
    EXPECT_EQ(ergebnis, 0);
    return Fnv(Fnv(Fnv(14695981039346656037ull, e1), e2), e3);
}

// Each instruction-set path of the row kernels against the same checksums.
class Ergebnistreue : public testing::TestWithParam<Befehlssatz>
{
protected:
    void SetUp() override { SetzeBefehlssatz(GetParam()); }
    // The chosen instruction set outlives the test object, so it is put back for whatever runs
    // next.
    void TearDown() override { SetzeBefehlssatz(BesterBefehlssatz()); }
};

TEST_P(Ergebnistreue, JedeVersionJedePhaseBitgleich)
{
    std::vector<int> versionen = {2018, 2042, 2043, 2044};
    versionen.insert(versionen.end(), AlleDVersionen().begin(), AlleDVersionen().end());
    std::string tabelle;
    int abweichungen = 0;
    std::size_t i = 0;
    for (int v : versionen)
        for (bool sechzehn : {false, true})
            for (bool ungerade : {false, true})
                for (int phase = 0; phase < 4; ++phase, ++i) {
                    const std::uint64_t h = Lauf(v, sechzehn, ungerade, phase);
                    char zeile[96];
                    // Formatted as an initialiser of Fall, so the collected rows have the form of
                    // the table; a row with a four-digit version takes 48 characters.
                    std::snprintf(zeile, sizeof zeile, "{%d, %s, %s, %d, 0x%016llxull},\n", v, sechzehn ? "true" : "false",
                                  ungerade ? "true" : "false", phase, static_cast<unsigned long long>(h));
                    tabelle += zeile;
                    // A table with too few rows counts as a mismatch instead of being read past
                    // its end.
                    const bool passt = i < std::size(kFaelle) && kFaelle[i].version == v && kFaelle[i].pruefsumme == h;
                    if (!passt) {
                        ++abweichungen;
                        ADD_FAILURE() << "version " << v << (sechzehn ? " 16-bit" : " 12-bit")
                                      << (ungerade ? " odd" : " even") << " phase " << phase << " differs";
                    }
                }
    if (abweichungen && std::getenv("KESTRIX_PRUEFSUMMEN_AUSGEBEN"))
        std::fputs(tabelle.c_str(), stdout);
}

std::string SatzName(const testing::TestParamInfo<Befehlssatz>& info)
{
    // Indexed by the enumerator's value, so the names must follow the order of Befehlssatz.
    static const char* const namen[] = {"Skalar", "Sse2", "Avx2"};
    return namen[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Befehlssaetze, Ergebnistreue,
                         testing::Values(Befehlssatz::Skalar, Befehlssatz::Sse2, Befehlssatz::Avx2), SatzName);

} // namespace
