/*
 * Checks the common frame of the development chains: the description text a chain hands out, the
 * log of a run, and the helpers for green phase, output shift, 8-bit table and black level. Stub
 * classes answer 0 for the pure virtual methods so that the abstract bases can be instantiated,
 * and Text reads a description through the common base. Where a working chain is needed,
 * BMBildEntwicklungB001 serves, with parameters and table set before Start.
 */
#include "core/ctimetable.h"
#include "core/dmatrix.h"
#include "development/bmbildentwicklung000.h"
#include "development/bmbildentwicklungb001.h"
#include "development/entwicklungshilfen.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace development_rahmen {

// The bases are abstract: the smallest concrete form of each, to read their texts.
template <class Basis>
class Konkret : public Basis
{
public:
    int SetzeBilder(const EntwicklungsBilder&) override { return 0; }
    int SetzeParameter(const std::int32_t*, const double*) override { return 0; }
    int HoleBilder(EntwicklungsBilder&) const override { return 0; }
    int HoleParameter(std::int32_t*, double*) const override { return 0; }
    int HoleParameterAnzahl(std::int32_t*, std::int32_t*) const override { return 0; }
};
class KonkretA : public Konkret<BMBildEntwicklungA000>
{
public:
    int Start(const I2Matrix&, C3I2Matrizen&) override { return 0; }
};
// Differs from KonkretA in the output type of Start: the bases B000 to E000 take a C3I1Matrix,
// A000 takes C3I2Matrizen.
template <class Basis>
class Konkret8 : public Konkret<Basis>
{
public:
    int Start(const I2Matrix&, C3I1Matrix&) override { return 0; }
};

std::string Text(const BMBildEntwicklungBasis& chain, int capacity = 4000)
{
    // Filled with 'x' so that strlen ends only at a NUL that HoleBeschreibung wrote itself; a
    // zeroed buffer would hide a missing one.
    std::vector<char> puffer(capacity, 'x');
    std::int32_t laenge = -1;
    chain.HoleBeschreibung(capacity, &laenge, puffer.data());
    EXPECT_EQ(laenge, static_cast<std::int32_t>(std::strlen(puffer.data())));
    return puffer.data();
}


TEST(EntwicklungsRahmen, GruenFlagFolgtDerPhase)
{
    EXPECT_EQ(GruenFlag(0), 1);
    EXPECT_EQ(GruenFlag(1), 0);
    EXPECT_EQ(GruenFlag(2), 0);
    EXPECT_EQ(GruenFlag(3), 1);
    // The shift drops what exceeds 8 bits: 0x3fff has 14 bits, hence 6, while 255 already fits and
    // gives 0.
    EXPECT_EQ(AusgabeShift(0x3fff), 6);
    EXPECT_EQ(AusgabeShift(255), 0);
    EXPECT_EQ(AusgabeShift(0xffff), 8);
}

TEST(EntwicklungsRahmen, BasistexteStehenWieVorgegeben)
{
    const std::string linie(78, '-');
    std::string a = "BMBildEntwicklungA000::\nAlgorithmenbeschreibung nicht vorhanden beschrieben\n" + linie + "\nxxx\n";
    a += std::string(16, '\n');
    EXPECT_EQ(Text(KonkretA()), a);
    const auto zweizeilig = [](const char* name) {
        return std::string("Basisklasse der BildEntwicklung [") + name +
               "]\nAlgorithmenbeschreibung nicht vorhanden beschrieben\n";
    };
    EXPECT_EQ(Text(Konkret8<BMBildEntwicklungB000>()), zweizeilig("BMBildEntwicklungB000"));
    EXPECT_EQ(Text(Konkret8<BMBildEntwicklungC000>()), zweizeilig("BMBildEntwicklungC000"));
    EXPECT_EQ(Text(Konkret8<BMBildEntwicklungD000>()), zweizeilig("BMBildEntwicklungD000"));
    EXPECT_EQ(Text(Konkret8<BMBildEntwicklungE000>()), zweizeilig("BMBildEntwicklungE000"));
}

TEST(EntwicklungsRahmen, KleinerPufferErhaeltNurDasEnde)
{
    char puffer[10];
    std::memset(puffer, 'x', sizeof puffer);
    std::int32_t laenge = -1;
    BMBildEntwicklungB001 chain;
    chain.HoleBeschreibung(10, &laenge, puffer);
    // With no cell fitting into 10 bytes the text is still terminated, so the caller gets an empty
    // string and length 0.
    EXPECT_EQ(laenge, 0);
    EXPECT_EQ(puffer[0], '\0');
    // A cell is taken only while text, newline and NUL fit.
    const std::string voll = Text(chain);
    const std::string erste = voll.substr(0, voll.find('\n') + 1);
    // The size of erste counts its newline but not the NUL, so this capacity is one byte short and
    // the cell is left out whole, not cut.
    EXPECT_EQ(Text(chain, static_cast<int>(erste.size())), "");
    EXPECT_EQ(Text(chain, static_cast<int>(erste.size()) + 1), erste);
}

TEST(EntwicklungsRahmen, ZweiterLaufErsetztDasProtokoll)
{
    Mosaik ein(8, 8, 1000);
    Farbbild aus(8, 8);
    auto lut = Einheitslut(16383);
    BMBildEntwicklungB001 chain;
    ChainParameter prm;
    chain.SetzeParameter(prm.ints, prm.doubles);
    EntwicklungsBilder bilder;
    bilder.lut = lut.data();
    chain.SetzeBilder(bilder);
    ASSERT_EQ(chain.Start(ein.bild, aus.bild), 0);
    ASSERT_EQ(chain.Start(ein.bild, aus.bild), 0);
    const CTimeTable* log = chain.HoleTimeTable();
    // Two entries after two runs: the second Start begins the log anew. Appending would give 4.
    ASSERT_EQ(log->count, 2);
    EXPECT_STREQ(log->labels[0], "Start");
    EXPECT_STREQ(log->labels[1], "BMBildEntwicklungB001");
}

TEST(EntwicklungsRahmen, Lut8)
{
    std::unique_ptr<std::uint16_t[]> lut8;
    EXPECT_EQ(ErzeugeLut8(nullptr, 100, lut8), 1);
    EXPECT_EQ(lut8, nullptr);
    const auto lut = Einheitslut(16383);
    ASSERT_EQ(ErzeugeLut8(lut.data(), 16383, lut8), 0);
    EXPECT_EQ(lut8[0], 0);
    EXPECT_EQ(lut8[16383], 255);
    // Adding half the divisor rounds to nearest: 2097151 / 16383 gives 128, where 8192 * 255 alone
    // would give 127.
    EXPECT_EQ(lut8[8192], (8192 * 255 + 8191) / 16383);
    const std::uint16_t* alt = lut8.get();
    EXPECT_EQ(ErzeugeLut8(nullptr, 16383, lut8), 1);  // the old table stays
    EXPECT_EQ(lut8.get(), alt);
    EXPECT_EQ(ErzeugeLut8(lut.data(), 0, lut8), 0);  // builds nothing
    EXPECT_EQ(lut8.get(), alt);
}

TEST(EntwicklungsRahmen, SchwarzwertFarbeStrecktAufDenVollenBereich)
{
    DMatrix m(3, 3);
    m.Einheitsmatrix(3);
    std::int32_t c[9];
    SchwarzwertKoeffizienten(m, 1023, 23, c);
    // 1024 * 1023 / 1000 is 1047.55, cut to 1047; 1000 * 1047 >> 10 is then 1022, one below full
    // scale.
    EXPECT_EQ(c[0], static_cast<std::int32_t>(1024.0 * 1023 / 1000));
    std::int32_t aus[3];
    SchwarzwertFarbe(c, 1023, 23, 1023, 23, 10, aus);
    EXPECT_EQ(aus[0], (1000 * c[0]) >> 10);  // truncated coefficient: 1022
    EXPECT_EQ(aus[1], 0);
    EXPECT_EQ(aus[2], 0);
    // Maximum equal to black leaves a range of 0 to divide by; the coefficient then stays at 1024,
    // a gain of one.
    SchwarzwertKoeffizienten(m, 100, 100, c);
    EXPECT_EQ(c[0], 1024);
}

} // namespace development_rahmen
