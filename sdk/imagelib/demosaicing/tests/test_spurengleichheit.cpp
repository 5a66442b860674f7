// The lane kernels against the scalar ones: every D version on random mosaics of odd and even
// sizes, run once with the scalar kernels and once per instruction set the processor offers,
// must give the same planes bit for bit.

#include "dtesthilfen.h"
#include "demosaicing/bmfarbinterpolation041.h"
#include "demosaicing/bmfarbinterpolation042.h"
#include "demosaicing/bmfarbinterpolation043.h"
#include "core/befehlssatz.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace demosaicing_spurengleichheit {

struct Groesse
{
    int zeilen, spalten;
};

// Random values up to `maximum` (12 bits unless said) with a few stretches of zeros and of the
// maximum, which the kernels treat apart.
TestBild ZufallsMosaik(int zeilen, int spalten, std::uint32_t saat, int maximum = 4095)
{
    TestZufall z;
    z.z = saat;
    TestBild m(zeilen, spalten);
    for (std::uint16_t& v : m.pixel) {
        const int art = z(40);
        v = static_cast<std::uint16_t>(art == 0 ? 0 : (art == 1 ? maximum : z(maximum + 1)));
    }
    return m;
}

std::unique_ptr<BMFarbinterpolationD001> Objekt(int version, int maximum = 4095)
{
    auto f = ErzeugeD(version);
    Block2000 p;
    f->maximum = maximum;
    f->SetzeParameter(p.ints, p.doubles);
    return f;
}

// Three planes of one run (of `f`, or of a new object); the planes start with a pattern so
// that unwritten samples compare too.
std::vector<std::uint16_t> Lauf(int version, const Groesse& g, int phase, TestBild& mosaik,
                                BMFarbinterpolationD001* f = nullptr, int maximum = 4095)
{
    DLauf d(g.zeilen, g.spalten, 0x1234);
    CBereich_Offset b = Bereich(0, 0, g.zeilen - 1, g.spalten - 1, phase);
    std::unique_ptr<BMFarbinterpolationD001> neu;
    if (!f) {
        neu = Objekt(version, maximum);
        f = neu.get();
    }
    EXPECT_EQ(d.Start(*f, b, mosaik), 0);
    std::vector<std::uint16_t> alle = d.rot.pixel;
    alle.insert(alle.end(), d.gruen.pixel.begin(), d.gruen.pixel.end());
    alle.insert(alle.end(), d.blau.pixel.begin(), d.blau.pixel.end());
    return alle;
}

std::string VersionName(const testing::TestParamInfo<int>& info)
{
    return "Version" + std::to_string(info.param);
}

class Spurengleichheit : public testing::TestWithParam<int>
{
protected:
    void TearDown() override { SetzeBefehlssatz(BesterBefehlssatz()); }
};

TEST_P(Spurengleichheit, ZufallsmosaikeJederGroesseWieSkalar)
{
    const int version = GetParam();
    const Groesse groessen[] = {{1, 1}, {2, 2}, {5, 7}, {16, 16}, {33, 31}, {48, 64}, {52, 66}, {53, 67}, {1200, 1920}};
    const Befehlssatz saetze[] = {Befehlssatz::Sse2, Befehlssatz::Avx2};
    std::uint32_t saat = 7;
    // 12-bit frames; 14-bit ones, the widest whose colour differences stay in 16-bit planes,
    // where the difference interpolation's weighted sums pass 2^24; 16-bit ones whose sums and
    // quotients leave the lanes' small ranges; and 16-bit samples under a 14-bit maximum, whose
    // colour differences pass the lanes' small ranges in 16-bit planes.
    const struct
    {
        int maximum, werte;
    } bereiche[] = {{4095, 4095}, {0x3fff, 0x3fff}, {65535, 65535}, {0x3fff, 65535}};
    for (const auto [maximum, werte] : bereiche)
        for (const Groesse& g : groessen)
            for (int phase = 0; phase < 4; ++phase, ++saat) {
                // The large frame once, in one phase: its rows cover every group and tail length.
                if (g.zeilen > 100 && (phase > 0 || werte > 4095))
                    continue;
                TestBild m = ZufallsMosaik(g.zeilen, g.spalten, saat, werte);
                SetzeBefehlssatz(Befehlssatz::Skalar);
                const std::vector<std::uint16_t> skalar = Lauf(version, g, phase, m, nullptr, maximum);
                for (Befehlssatz satz : saetze) {
                    if (SetzeBefehlssatz(satz) != satz)
                        continue;
                    const std::vector<std::uint16_t> spuren = Lauf(version, g, phase, m, nullptr, maximum);
                    EXPECT_TRUE(spuren == skalar) << g.spalten << " x " << g.zeilen << " phase " << phase << " set "
                                                  << static_cast<int>(satz) << " maximum " << maximum
                                                  << " values " << werte;
                }
            }
}

// An object keeps its work planes between runs of one size: what the last run left in them must
// not reach the next one, nor a run of another size.
TEST_P(Spurengleichheit, WeitereLaeufeWieEinNeuesObjekt)
{
    const int version = GetParam();
    auto f = Objekt(version);
    const Groesse folge[] = {{53, 67}, {53, 67}, {48, 64}, {53, 67}};
    std::uint32_t saat = 99;
    for (const Groesse& g : folge) {
        TestBild m = ZufallsMosaik(g.zeilen, g.spalten, saat++);
        EXPECT_TRUE(Lauf(version, g, 1, m, f.get()) == Lauf(version, g, 1, m)) << g.spalten << " x " << g.zeilen;
        EXPECT_EQ(f->arbeit[0].pixels, nullptr);
    }
}

// The single-pass versions 2042 to 2044 against their block kernels. 2044's lanes clamp where
// its tables hold a clamp and read the tables where they do not (the tables are public: a caller
// may change them).
class Spurengleichheit0xx : public testing::TestWithParam<int>
{
protected:
    void TearDown() override { SetzeBefehlssatz(BesterBefehlssatz()); }
};

TEST_P(Spurengleichheit0xx, ZufallsmosaikeJederGroesseWieSkalar)
{
    const int version = GetParam();
    const Groesse groessen[] = {{1, 1}, {2, 2}, {5, 7}, {16, 16}, {33, 31}, {52, 66}, {53, 67}, {1200, 1920}};
    std::uint32_t saat = 3;
    for (bool eigeneTabelle : {false, true})
        for (const Groesse& g : groessen)
            for (int phase = 0; phase < 4; ++phase, ++saat) {
                if ((g.zeilen > 100 && phase > 0) || (eigeneTabelle && version != 2044))
                    continue;
                TestBild m = ZufallsMosaik(g.zeilen, g.spalten, saat);
                auto lauf = [&](Befehlssatz satz) {
                    SetzeBefehlssatz(satz);
                    std::unique_ptr<BMFarbinterpolation017> f;
                    if (version == 2042)
                        f = std::make_unique<BMFarbinterpolation041>();
                    else if (version == 2043)
                        f = std::make_unique<BMFarbinterpolation042>();
                    else
                        f = std::make_unique<BMFarbinterpolation043>();
                    if (eigeneTabelle) {
                        auto& t = static_cast<BMFarbinterpolation043&>(*f).tabellen;
                        for (int i = 0; i < 3 * BMFarbinterpolation043::kTabellenLaenge; ++i)
                            t[i] = static_cast<std::uint16_t>((i * 7) % 5000);
                    }
                    Block2000 p;
                    f->maximum = 4095;
                    f->SetzeParameter(p.ints, p.doubles);
                    DLauf d(g.zeilen, g.spalten, 0x1234);
                    CBereich_Offset b = Bereich(0, 0, g.zeilen - 1, g.spalten - 1, phase);
                    f->Start(&b, &m.matrix, &d.rot.matrix, &d.gruen.matrix, &d.blau.matrix);
                    std::vector<std::uint16_t> alle = d.rot.pixel;
                    alle.insert(alle.end(), d.gruen.pixel.begin(), d.gruen.pixel.end());
                    alle.insert(alle.end(), d.blau.pixel.begin(), d.blau.pixel.end());
                    return alle;
                };
                const std::vector<std::uint16_t> skalar = lauf(Befehlssatz::Skalar);
                for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2})
                    if (SetzeBefehlssatz(satz) == satz) {
                        EXPECT_TRUE(lauf(satz) == skalar) << g.spalten << " x " << g.zeilen << " phase " << phase
                                                          << " set " << static_cast<int>(satz)
                                                          << (eigeneTabelle ? " own table" : "");
                    }
            }
}

INSTANTIATE_TEST_SUITE_P(Einzelpass, Spurengleichheit0xx, testing::Values(2042, 2043, 2044), VersionName);

INSTANTIATE_TEST_SUITE_P(DLinie, Spurengleichheit, testing::ValuesIn(AlleDVersionen()), VersionName);

} // namespace
