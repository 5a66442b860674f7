// Sigma anti-moire filters: runs, logs, monitor, refusals.
#include "multishot/sigmamoirefilter000.h"

#include "core/kastenfilter000.h"
#include "moiretest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace multishot_sigmamoire
{

using moiretest::Bild;
using moiretest::Ebenen;

// Version numbers other than 0 and 3 all yield SigmaMoireFilter004, so a value added to the
// suite's list needs its own branch here, or that class is tested twice.
std::unique_ptr<SigmaMoireFilter000> Neu(int version)
{
    if (version == 0)
        return std::make_unique<SigmaMoireFilter000>();
    if (version == 3)
        return std::make_unique<SigmaMoireFilter003>();
    return std::make_unique<SigmaMoireFilter004>();
}

int Lauf(SigmaMoireFilter000& f, Ebenen& ein, Ebenen& aus)
{
    return f.Start(&ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m);
}

class SigmaVariante : public ::testing::TestWithParam<int>
{
};

TEST_P(SigmaVariante, UniformImageLosesOnlyTheShareRounding)
{
    auto f = Neu(GetParam());
    Ebenen ein(40, 40, 1000, 1000, 1000), aus(40, 40);
    AblaufUeberwachung monitor;
    monitor.total = f->Schrittzahl();
    f->SetzeUeberwachung(&monitor);
    ASSERT_EQ(Lauf(*f, ein, aus), 0);
    for (int i = 0; i < 40 * 40; ++i)
    {
        // An exact expectation, not a tolerance: red and blue come back one lower from the trip
        // through the shares, green unchanged.
        ASSERT_EQ(aus.r.daten[i], 999);
        ASSERT_EQ(aus.g.daten[i], 1000);
        ASSERT_EQ(aus.b.daten[i], 999);
    }
    const CTimeTable& log = *f->TimeTable();
    // Version 0 logs three lines more than the others. In both cases the monitor ends one below
    // the line count: 26 for 27 lines, 23 for 24.
    const int zeilen = GetParam() == 0 ? 27 : 24;
    ASSERT_EQ(log.count, zeilen);
    for (int i = 0; i < log.count; ++i)
        EXPECT_EQ(log.tags[i], i);
    EXPECT_STREQ(log.labels[0], "Start Sigma : 0 0 0 0 ");
    EXPECT_STREQ(log.labels[1], "Klassifizierung Kasten0 Len = 10  : 40 40 0 0 ");
    EXPECT_STREQ(log.labels[zeilen - 1], "Farb_Ton1Invers  GwMax = 32767  : 40 40 0 0 ");
    EXPECT_EQ(monitor.done, f->Schrittzahl());
    EXPECT_EQ(monitor.done, GetParam() == 0 ? 26 : 23);
    // A second run opens with the sizes of the first.
    ASSERT_EQ(Lauf(*f, ein, aus), 0);
    // The reference log still points at the object's own table, so this reads the entry of the
    // second run.
    EXPECT_STREQ(log.labels[0], "Start Sigma : 40 40 0 0 ");
}

TEST_P(SigmaVariante, TooSmallImageIsRefusedBeforeAnyOutput)
{
    auto f = Neu(GetParam());
    // The 7 in the output planes marks untouched pixels; it is unrelated to the return code 7
    // expected below.
    Ebenen ein(22, 40, 1000, 1000, 1000), aus(22, 40, 7, 7, 7);
    EXPECT_EQ(Lauf(*f, ein, aus), 7);
    EXPECT_EQ(f->TimeTable()->count, 1);
    for (int i = 0; i < 3; ++i)
        for (auto w : aus[i].daten)
            ASSERT_EQ(w, 7);
}

TEST_P(SigmaVariante, PlanesOfAnotherSizeAreRefused)
{
    auto f = Neu(GetParam());
    Ebenen ein(40, 40, 1000, 1000, 1000), aus(40, 40, 7, 7, 7);
    Bild klein(40, 39, 7);
    // One plane that is a single line short is enough for code 8, first among the outputs, then
    // among the inputs.
    EXPECT_EQ(f->Start(&ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &klein.m, &aus.b.m), 8);
    EXPECT_EQ(f->Start(&ein.r.m, &klein.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m), 8);
    for (int i = 0; i < 3; ++i)
        for (auto w : aus[i].daten)
            ASSERT_EQ(w, 7);
}

TEST_P(SigmaVariante, NoMemoryForTheWorkImages)
{
    auto f = Neu(GetParam());
    Ebenen ein(40, 40, 1000, 1000, 1000), aus(40, 40, 7, 7, 7);
    ArbeitsspeicherFehlschlagAb(2);
    const int ergebnis = Lauf(*f, ein, aus);
    // Switched back before the checks, so that a failing assertion cannot leave the allocation
    // failure armed for later tests.
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(ergebnis, 2);
    for (auto w : aus.r.daten)
        ASSERT_EQ(w, 7);
}

std::int32_t Abbrechen(std::int32_t done, std::int32_t)
{
    // A non-zero result asks for the abort; here from the third completed step on.
    return done >= 3;
}

TEST_P(SigmaVariante, MonitorCancelLeavesAsItsId)
{
    auto f = Neu(GetParam());
    Ebenen ein(40, 40, 1000, 1000, 1000), aus(40, 40);
    AblaufUeberwachung monitor;
    monitor.id = 77;
    // The callback has to see the count early, and the total of 30 lies above the 26 steps of the
    // longest variant, so the run is cut short well before its end.
    monitor.interval = 1;
    monitor.total = 30;
    monitor.SetzeRueckruf1(&Abbrechen);
    f->SetzeUeberwachung(&monitor);
    try
    {
        Lauf(*f, ein, aus);
        FAIL() << "no cancel";
    }
    catch (std::int32_t id)
    {
        EXPECT_EQ(id, 77);
    }
    // The object runs again afterwards.
    f->SetzeUeberwachung(nullptr);
    // The monitor had to be detached first because its callback would ask for an abort again. The
    // result 0 shows that leaving by the exception did not spoil the object's state.
    EXPECT_EQ(Lauf(*f, ein, aus), 0);
}

TEST_P(SigmaVariante, SummedStrengthIsTheClippedSumOfThePlanes)
{
    auto f = Neu(GetParam());
    // Noise beside a black half: the relative gradient saturates at the edge.
    Ebenen ein(48, 48);
    for (int i = 0; i < 3; ++i)
    {
        // Each plane has its own seed, so the three strengths differ and the sum is not just three
        // times one plane.
        hftest::Zufall(ein[i], 11u + i, 16383);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 24; ++x)
                ein[i](y, x) = 0;
    }
    Ebenen staerke(48, 48);
    Bild summe(48, 48);
    ASSERT_EQ(f->StartKlassifikation(&ein.r.m, &ein.g.m, &ein.b.m, &staerke.r.m, &staerke.g.m, &staerke.b.m), 0);
    ASSERT_EQ(f->StartStaerke(&ein.r.m, &ein.g.m, &ein.b.m, &summe.m), 0);
    bool begrenzt = false;
    for (int i = 0; i < 48 * 48; ++i)
    {
        const int s = staerke.r.daten[i] + staerke.g.daten[i] + staerke.b.daten[i];
        // Three strengths of 6000 add up to 18000 and must be stored as 16383.
        ASSERT_EQ(summe.daten[i], std::min(s, 0x3fff)) << i;
        begrenzt |= s > 0x3fff;
    }
    // Without this check the test would also pass if no pixel ever reached the limit. Version 0 is
    // not required to reach it.
    if (GetParam() != 0)
    {
        EXPECT_TRUE(begrenzt);
    }
}

TEST_P(SigmaVariante, SmoothsTheSharesOnlyBelowTheThreshold)
{
    auto f = Neu(GetParam());
    // The 2 is the size the reference hands to KastenFilter000 below; with a threshold of 1, only
    // strength 0 counts as below it.
    const std::int32_t prm[2] = {2, 1};
    f->SetzeParameter(prm);
    Ebenen ein(32, 32);
    moiretest::Zonenplatte(ein, 4000);
    // The flat left half provides pixels without strength, the zone plate on the right provides
    // structure.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x < 16)
                ein.r(y, x) = 900, ein.g(y, x) = 1000, ein.b(y, x) = 1100;
    Bild staerke(32, 32);
    ASSERT_EQ(f->StartStaerke(&ein.r.m, &ein.g.m, &ein.b.m, &staerke.m), 0);

    // Reference: shares, box mean where the strength is 0, rebuild.
    Ebenen soll(32, 32);
    soll.r.daten = ein.r.daten, soll.g.daten = ein.g.daten, soll.b.daten = ein.b.daten;
    I2Matrix::BerechneFarbwertanteile(soll.r.m, soll.g.m, soll.b.m, 32767);
    int geglaettet = 0;
    for (Bild* p : {&soll.r, &soll.b})
    {
        // The mean goes into a separate image, so replaced pixels do not feed into the means of
        // their neighbours.
        Bild mittel(32, 32);
        KastenFilter000 kasten;
        ASSERT_EQ(kasten.Start(2, p->m, mittel.m), 0);
        for (int i = 0; i < 32 * 32; ++i)
            if (staerke.daten[i] == 0)
                p->daten[i] = mittel.daten[i], ++geglaettet;
    }
    I2Matrix::BerechneRGBAusFarbwertanteilen(soll.r.m, soll.g.m, soll.b.m, 32767);
    // Both branches must have occurred. The count runs over red and blue, hence the upper bound of
    // 2 * 32 * 32 = 2048.
    EXPECT_GT(geglaettet, 0);
    EXPECT_LT(geglaettet, 2 * 32 * 32);

    Ebenen aus(32, 32);
    ASSERT_EQ(Lauf(*f, ein, aus), 0);
    EXPECT_TRUE(aus == soll);
}

INSTANTIATE_TEST_SUITE_P(Varianten, SigmaVariante, ::testing::Values(0, 3, 4),
                         [](const auto& info) { return "Sigma00" + std::to_string(info.param); });

TEST(SigmaParameter, StoredAtLeastOne)
{
    SigmaMoireFilter004 f;
    std::int32_t prm[2] = {0, 0};
    f.HoleParameter(prm);
    EXPECT_EQ(prm[0], 10);
    EXPECT_EQ(prm[1], 20);
    // Zero and negative values are both raised to 1; neither is rejected, and neither leaves the
    // old value in place.
    const std::int32_t neu[2] = {0, -5};
    f.SetzeParameter(neu);
    f.HoleParameter(prm);
    EXPECT_EQ(prm[0], 1);
    EXPECT_EQ(prm[1], 1);
}

} // namespace
