#include "aufzeichnendefabrik.h"

#include "core/ctimetable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace developmentfacade_fassade {

TEST(Fassade, FreshFacadeDefaults)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    int major = -1, minor = -1, build = -1;
    EXPECT_EQ(f->HoleVersion(&major, &minor, &build), 0);
    EXPECT_EQ(major * 100 + minor * 10 + build, 100);
    EXPECT_EQ(f->Streifenanzahl(), 1);
    for (int n = 0; n < BildEntwicklungInterface1::kFunktionsPlaetze; ++n) {
        ASSERT_EQ(f->FunktionsVersion(n), -1);
        ASSERT_EQ(f->Geaendert(n), 1);
    }
    int b7000[3] = {-9, -9, -9};
    f->HoleParameter(7000, b7000, nullptr);
    EXPECT_EQ(b7000[0], 0);
    EXPECT_EQ(b7000[1], 1);
    EXPECT_EQ(b7000[2], 0);
    char name[256] = {};
    f->HoleParameterName(4711, name);
    EXPECT_STREQ(name, "IDBE_UNBEKANNT_PRM");
    f->HoleFunktionsName(71, name);
    EXPECT_STREQ(name, "IDBE_NO_FUNKTION");
    ASSERT_NE(f->HoleTimeTable(), nullptr);
    EXPECT_EQ(f->HoleTimeTable()->capacity, 2000);
}

TEST(Fassade, CreatesSubFacadesInOrder)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    const std::vector<std::string> erwartet = {"algorithmen", "interpolation", "farbtransformation", "piezoscan",
                                               "farbmanagement"};
    EXPECT_EQ(a.erzeugt, erwartet);
    EXPECT_EQ(a.maximalwert, 0x3fff);
    EXPECT_EQ(a.scanInterpolation, f->InterpolationsKopie(0));
    EXPECT_EQ(f->Farbmanagement()->HoleMaximalwert(), 16383);
    EXPECT_NE(f->AlgorithmenKopie(0), nullptr);
    for (int i = 1; i < BildEntwicklungInterface1::kMaxStreifen; ++i)
        EXPECT_EQ(f->InterpolationsKopie(i), nullptr);
}

TEST(Fassade, DestructionDeletesCopiesBelowStripCount)
{
    Aufzeichnung a;
    {
        auto f = AufzeichnendeFassade(&a);
        SetzeStreifen(*f, 0, 8);
        EXPECT_EQ(f->Streifenanzahl(), 8);
    }
    for (int art = 0; art < 3; ++art)
        EXPECT_EQ(a.geloescht[art], 8) << art;  // 7 copies and the main one
    EXPECT_EQ(a.geloescht[3], 1);
    EXPECT_EQ(a.geloescht[4], 1);
}

TEST(Fassade, ResetKeepsStripsAndAnswersDefaultBlock7000)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    SetzeStreifen(*f, 1, 4);
    f->SetzeStandardWerte();
    EXPECT_EQ(f->Streifenanzahl(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(f->InterpolationsKopie(i), nullptr);
    int b7000[3] = {};
    f->HoleParameter(7000, b7000, nullptr);
    EXPECT_EQ(b7000[1], 1);
    EXPECT_EQ(a.Erzeugt("interpolation"), 4);
}

struct StreifenFall
{
    const char* name;
    int modus, anzahl;
    int erwarteteAnzahl;
};

class Streifen : public ::testing::TestWithParam<StreifenFall> {};

TEST_P(Streifen, Block7000SetsCountAndCopies)
{
    const StreifenFall& fall = GetParam();
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    SetzeStreifen(*f, fall.modus, fall.anzahl);
    EXPECT_EQ(f->Streifenanzahl(), fall.erwarteteAnzahl);
    EXPECT_EQ(f->ParallelModus(), fall.modus);
    for (const char* art : {"algorithmen", "interpolation", "farbtransformation"})
        EXPECT_EQ(a.Erzeugt(art), fall.erwarteteAnzahl) << art;
    for (int i = 0; i < BildEntwicklungInterface1::kMaxStreifen; ++i) {
        EXPECT_EQ(f->FarbtransformationsKopie(i) != nullptr, i < fall.erwarteteAnzahl) << i;
        EXPECT_EQ(f->AlgorithmenKopie(i) != nullptr, i < fall.erwarteteAnzahl) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Fassade, Streifen,
                         ::testing::Values(StreifenFall{"ZeroGivesOne", 2, 0, 1}, StreifenFall{"FortyGives32", 1, 40, 32},
                                           StreifenFall{"Three", 0, 3, 3}, StreifenFall{"NegativeGivesOne", 1, -7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fassade, LoweringAndRaisingStripsKeepsCopiesInStep)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    SetzeStreifen(*f, 1, 32);
    SetzeStreifen(*f, 2, 0);
    EXPECT_EQ(f->Streifenanzahl(), 1);
    EXPECT_EQ(f->ParallelModus(), 2);
    EXPECT_EQ(a.geloescht[0], 31);
    EXPECT_EQ(a.geloescht[1], 31);
    EXPECT_EQ(a.geloescht[2], 31);

    SetzeStreifen(*f, 0, 8);
    SetzeStreifen(*f, 0, 3);
    EXPECT_EQ(a.geloescht[1], 36);
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(f->InterpolationsKopie(i), nullptr);
    const int vorher = a.Erzeugt("interpolation");
    SetzeStreifen(*f, 0, 8);
    EXPECT_EQ(a.Erzeugt("interpolation") - vorher, 5);
    EXPECT_EQ(a.Erzeugt("algorithmen"), a.Erzeugt("interpolation"));
}

TEST(Fassade, ChangedStripCountMarksEveryFunction)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    f->WaehleFunktionsVersion(4, 509);
    f->WaehleFunktionsVersion(150, 1);
    ASSERT_EQ(f->Geaendert(4), 0);
    SetzeStreifen(*f, 3, 1);  // same count: only the mode
    EXPECT_EQ(f->Geaendert(4), 0);
    EXPECT_EQ(f->ParallelModus(), 3);
    SetzeStreifen(*f, 3, 2);
    for (int n = 0; n < BildEntwicklungInterface1::kFunktionsPlaetze; ++n)
        ASSERT_EQ(f->Geaendert(n), 1) << n;
}

class WerfendeFabrik : public AufzeichnendeFabrik
{
public:
    using AufzeichnendeFabrik::AufzeichnendeFabrik;
    int farbRest = 1000;
    bool farbmanagementWirft = false;
    QuirmFarbtransformationsInterface1* ErzeugeFarbtransformation() override
    {
        if (farbRest-- <= 0)
            throw std::bad_alloc();
        return AufzeichnendeFabrik::ErzeugeFarbtransformation();
    }
    QuirmFarbmanagementInterface1* ErzeugeFarbmanagement() override
    {
        if (farbmanagementWirft)
            throw std::bad_alloc();
        return AufzeichnendeFabrik::ErzeugeFarbmanagement();
    }
};

struct BauFehler
{
    const char* name;
    bool farbtransformationWirft;
    int geloescht[5];  // algorithm, interpolation, colour transformation, colour management, piezo scan
};

void PrintTo(const BauFehler& fall, std::ostream* os)
{
    *os << fall.name;
}

class FehlerBeimBau : public ::testing::TestWithParam<BauFehler> {};

TEST_P(FehlerBeimBau, DeletesWhatWasMade)
{
    const BauFehler& fall = GetParam();
    Aufzeichnung a;
    auto fabrik = std::make_unique<WerfendeFabrik>(&a);
    fabrik->farbRest = fall.farbtransformationWirft ? 0 : 1000;
    fabrik->farbmanagementWirft = !fall.farbtransformationWirft;
    EXPECT_THROW(BildEntwicklungInterface1 f(std::move(fabrik)), std::bad_alloc);
    for (int art = 0; art < 5; ++art)
        EXPECT_EQ(a.geloescht[art], fall.geloescht[art]) << art;
}

INSTANTIATE_TEST_SUITE_P(Fassade, FehlerBeimBau,
                         ::testing::Values(BauFehler{"AtColourTransformation", true, {1, 1, 0, 0, 0}},
                                           BauFehler{"AtColourManagement", false, {1, 1, 1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fassade, FailedRaiseKeepsCountAndLeaksNothing)
{
    Aufzeichnung a;
    {
        auto fabrik = std::make_unique<WerfendeFabrik>(&a);
        WerfendeFabrik* roh = fabrik.get();
        BildEntwicklungInterface1 f(std::move(fabrik));
        roh->farbRest = 2;  // the third copy fails
        const int werte[3] = {0, 6, 0};
        EXPECT_THROW(f.SetzeParameter(7000, werte, nullptr), std::bad_alloc);
        EXPECT_EQ(f.Streifenanzahl(), 1);
        roh->farbRest = 1000;
        f.SetzeParameter(7000, werte, nullptr);
        EXPECT_EQ(f.Streifenanzahl(), 6);
    }
    EXPECT_EQ(a.geloescht[0], a.Erzeugt("algorithmen"));
    EXPECT_EQ(a.geloescht[1], a.Erzeugt("interpolation"));
    EXPECT_EQ(a.geloescht[2], a.Erzeugt("farbtransformation"));
}

}  // namespace
