/*
 * Runs whole interpolations on synthetic Bayer mosaics and checks what surrounds the arithmetic:
 * the step log, the window and margin, the abort path and the rejection of output planes that are
 * too small. DLauf holds the three result planes and starts an algorithm object on a window and a
 * mosaic; the tests then read the object's own fields and its zeitTabelle. The closing
 * parameterised suite crosses the versions from AlleDVersionen with the four Bayer phases and
 * expects a constant colour back inside the margin.
 */
#include "dtesthilfen.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(DRahmen, ProtokollDerErstenVariante)
{
    BMFarbinterpolationD001 alg;
    TestZufall z;
    TestBild m = BayerMosaik(80, 84, 0, [&](int, int, int) { return 500 + z(3000); });
    CBereich_Offset b = Bereich(0, 0, 79, 83, 0);
    DLauf l(80, 84);
    ASSERT_EQ(l.Start(alg, b, m), 0);
    const std::vector<std::string> erwartet = {
        "GruenAufBlauInterpolation...", "FarbtonAufRotBerechnung... KntAnz 0 ExtAnz 0", "GruenWichtungAufRot...",
        "2. IP GruenAufBlauInterpolation...", "FarbtonAufRotBerechnung... KntAnz 0 ExtAnz 0",
        "2. IP GruenWichtungAufRot...", "RotWertAnpassungAnGruenRichtung...",
        "FarbtonAufRotBerechnung... KntAnz 0 ExtAnz 0", "FarbtonGlaettung...",
        "FarbtonGlaettung1... Anz " + std::to_string(0), "FarbtonGlaettung...", "FarbtonGlaettung1... Anz ",
        "FarbtonInterpolation...", "FarbBerechnung..."};
    EXPECT_EQ(std::string(alg.zeitTabelle->labels[0]), "ParameterInitUndCheck");
    ASSERT_EQ(alg.zeitTabelle->count, 15);
    const std::vector<std::string> namen = Schritte(alg);
    // Entry 0 of the table is the parameter check, so step i sits at label i + 1; the 14 expected
    // steps and that entry make the count of 15.
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        // The number after Anz depends on the random mosaic, so only the text before it is
        // compared.
        if (erwartet[i].rfind("FarbtonGlaettung1", 0) == 0)
            EXPECT_EQ(namen[i].rfind("FarbtonGlaettung1... Anz ", 0), 0u);
        else
            EXPECT_EQ(namen[i], erwartet[i]);
        const std::string label = alg.zeitTabelle->labels[i + 1];
        EXPECT_EQ(label.substr(label.find(" : ")), " : 80 84 0 0 ");
        EXPECT_EQ(alg.zeitTabelle->tags[i + 1], static_cast<int>(i + 1));
    }

    // With 0 rounds the four smoothing entries drop out, 15 - 4 = 11. The same object is started
    // again, so the count also shows that the table begins anew with each of the two runs.
    Block2000 p;
    p.ints[4] = 0;
    alg.SetzeParameter(p.ints, p.doubles);
    ASSERT_EQ(l.Start(alg, b, m), 0);
    EXPECT_EQ(alg.zeitTabelle->count, 11);
    EXPECT_EQ(Anzahl(Schritte(alg), "FarbtonGlaettung..."), 0);
}

TEST(DRahmen, RandbreiteFortschrittUndFenster)
{
    BMFarbinterpolationD001 alg;
    EXPECT_EQ(alg.GesamtRandbreite(), 32);
    TestBild m(120, 120, 100);
    CBereich_Offset b = Bereich(0, 0, 99, 99, 0);
    EXPECT_EQ(alg.SetzeBilder(&b, &m.matrix), 4);
    Block2000 p;
    p.ints[4] = 20;
    alg.SetzeParameter(p.ints, p.doubles);
    EXPECT_EQ(alg.GesamtRandbreite(), 64);
    p.ints[4] = -3;
    alg.SetzeParameter(p.ints, p.doubles);
    EXPECT_EQ(alg.runden, 0);

    char text[100];
    int laenge = 0;
    alg.HoleBeschreibung(30, &laenge, text);
    EXPECT_EQ(std::string(text), "BMFarbinterpolationD000::\n");

    // Phase 3 puts red one row and one column further in; an odd height loses its last row.
    CBereich_Offset c = Bereich(10, 20, 40, 59, 3);
    alg.SetzeBilder(&c, &m.matrix);
    EXPECT_EQ(alg.fensterZeile, 11);
    EXPECT_EQ(alg.fensterSpalte, 21);
    // Rows 11 to 40 are already an even 30; columns 21 to 59 are 39 and are cut to 38.
    EXPECT_EQ(alg.fensterHoehe, 30);
    EXPECT_EQ(alg.fensterBreite, 38);
}

namespace demosaicing_drahmen {
// A return of 1 makes the run throw the monitor's id, here 77, as an int.
std::int32_t SofortAbbrechen(std::int32_t, std::int32_t)
{
    return 1;
}

TEST(DRahmen, AbbruchImErstenSchrittLaesstEbenenUnveraendert)
{
    BMFarbinterpolationD001 alg;
    AblaufUeberwachung monitor;
    monitor.id = 77;
    monitor.interval = 1;
    monitor.total = 1000000;
    monitor.SetzeRueckruf1(SofortAbbrechen);
    alg.SetzeAblaufUeberwachung(&monitor);
    alg.teiler[0] = 10; // a whole progress step within the first block row
    TestBild m = KonstanteFarbe(64, 64, 0, 3000, 2000, 1000);
    CBereich_Offset b = Bereich(0, 0, 63, 63, 0);
    DLauf l(64, 64, 5);
    try {
        l.Start(alg, b, m);
        FAIL() << "no abort";
    } catch (int code) {
        EXPECT_EQ(code, 77);
    }
    for (const TestBild* e : {&l.rot, &l.gruen, &l.blau})
        for (std::uint16_t v : e->pixel)
            ASSERT_EQ(v, 5);
    // Leaving by exception must not keep the working plane allocated, and the same object has to
    // complete a normal run once the monitor is detached.
    EXPECT_EQ(alg.arbeit[0].pixels, nullptr);
    alg.SetzeAblaufUeberwachung(nullptr);
    EXPECT_EQ(l.Start(alg, b, m), 0);
}

TEST(DRahmen, ZuKleineEbenenWerdenAbgewiesen)
{
    TestBild m(64, 64, 100);
    CBereich_Offset b = Bereich(0, 0, 63, 63, 0);
    for (int version : AlleDVersionen()) {
        auto alg = ErzeugeD(version);
        // Four columns short of the 64 x 64 window: Start returns 1 with no log entry made, and
        // the prefilled 9 shows that red was not written.
        DLauf klein(64, 60, 9);
        EXPECT_EQ(klein.Start(*alg, b, m), 1) << version;
        EXPECT_EQ(alg->zeitTabelle->count, 0);
        for (std::uint16_t v : klein.rot.pixel)
            ASSERT_EQ(v, 9);
    }
}

struct DFall
{
    int version;
    int phase;
};
class DAlle : public testing::TestWithParam<DFall>
{
};
std::vector<DFall> AlleDFaelle()
{
    std::vector<DFall> f;
    for (int v : AlleDVersionen())
        for (int p = 0; p < 4; ++p)
            f.push_back({v, p});
    return f;
}
// gtest accepts only letters, digits and underscores here and needs unique names; version 2131 in
// phase 0 becomes V2131_Phase0.
std::string DFallName(const testing::TestParamInfo<DFall>& info)
{
    return "V" + std::to_string(info.param.version) + "_Phase" + std::to_string(info.param.phase);
}

// A constant colour comes back inside the final window for every version and phase: the
// hue-based classes within their share truncation, the difference classes exactly.
TEST_P(DAlle, KonstanteFarbeImEndfenster)
{
    const DFall f = GetParam();
    auto alg = ErzeugeD(f.version);
    Block2000 p;
    alg->maximum = 4095;
    alg->SetzeParameter(p.ints, p.doubles);
    const int groesse = 96;
    TestBild m = KonstanteFarbe(groesse, groesse, f.phase, 3000, 2000, 1000);
    CBereich_Offset b = Bereich(0, 0, groesse - 1, groesse - 1, f.phase);
    DLauf l(groesse, groesse);
    ASSERT_EQ(l.Start(*alg, b, m), 0);
    // Read after the parameters are set, because the margin can depend on the number of rounds. At
    // 32 the loops cover 32 to 63; at 48 or more they would compare nothing.
    const int rand = alg->GesamtRandbreite();
    const int toleranz = f.version >= 2131 ? 0 : 2;
    for (int r = rand; r < groesse - rand; ++r)
        for (int c = rand; c < groesse - rand; ++c) {
            ASSERT_NEAR(l.rot.at(r, c), 3000, toleranz) << r << "," << c;
            ASSERT_EQ(l.gruen.at(r, c), 2000) << r << "," << c;
            ASSERT_NEAR(l.blau.at(r, c), 1000, toleranz) << r << "," << c;
        }
}

INSTANTIATE_TEST_SUITE_P(DLinie, DAlle, testing::ValuesIn(AlleDFaelle()), DFallName);

} // namespace demosaicing_drahmen
