// Function 35 belongs to the piezo-scan facade: one instance, no strip copies, block 15001.
#include "aufzeichnendefabrik.h"

#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <functional>

namespace developmentfacade_piezoscan {

// One row of the routing test: a call on the whole facade and the exact log, in order, that it
// must leave at the scan facade. The name becomes the suffix of the gtest name, so it must be
// unique and consist of letters, digits or underscores.
struct ScanFall
{
    const char* name;
    std::function<void(BildEntwicklungInterface1&)> aufruf;
    std::vector<std::string> erwartet;
};

// gtest finds this by argument lookup and uses it in failure messages; without it the struct would
// be printed as raw bytes.
void PrintTo(const ScanFall& fall, std::ostream* os)
{
    *os << fall.name;
}

class ScanRouting : public ::testing::TestWithParam<ScanFall> {};

TEST_P(ScanRouting, ReachesThePiezoScanFacadeOnce)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    ProzessPrmListe2 liste;
    f->SetzeProzessPrmListe(&liste);
    SetzeStreifen(*f, 0, 4);
    // Drops whatever the set-up above recorded, so the comparison sees just the calls that the
    // row's own call causes.
    a.scanAufrufe.clear();
    GetParam().aufruf(*f);
    EXPECT_EQ(a.scanAufrufe, GetParam().erwartet);
}

// Kept at namespace scope because the lambdas below capture nothing. Get, Size and ListSets all
// hand out zahlen, so no row may count on its contents.
int ints[2] = {3, 4};
double doubles[1] = {};
char name[256];
int zahlen[8];

// The order inside an expected list matters. Reading a version loads it first and then asks for
// it; writing changes block 15001 first and then stores it under the version number, so storing
// earlier would save the old values.
INSTANTIATE_TEST_SUITE_P(
    PiezoScan, ScanRouting,
    ::testing::Values(
        ScanFall{"Select", [](auto& f) { f.WaehleFunktionsVersion(35, 15005); }, {"Lade 15001 15005"}},
        ScanFall{"Set", [](auto& f) { f.SetzeFunktionsParameter(35, 15006, ints, doubles); },
                 {"Setze 15001", "Speichere 15001 15006"}},
        ScanFall{"Get", [](auto& f) { f.HoleFunktionsParameter(35, 15002, zahlen, doubles); },
                 {"Lade 15001 15002", "Hole 15001"}},
        ScanFall{"Name", [](auto& f) { f.HoleFunktionsParameterName(35, 15002, name); },
                 {"Lade 15001 15002", "Name 15001"}},
        ScanFall{"Rename", [](auto& f) { f.SetzeFunktionsParameterName(35, 15002, "x"); },
                 {"Benenne 15001", "Speichere 15001 15002"}},
        ScanFall{"Size", [](auto& f) { f.HoleFunktionsParameterGroesse(35, zahlen, zahlen + 1); }, {"Groesse 15001"}},
        ScanFall{"Store", [](auto& f) { f.SpeichereFunktionsParameterInListe(35, 7); }, {"Speichere 15001 7"}},
        ScanFall{"Delete", [](auto& f) { f.LoescheFunktionsParameterAusListe(35, 7); }, {"Loesche 15001 7"}},
        ScanFall{"ListSets", [](auto& f) { f.HoleFunktionsParameterSaetze(35, 8, zahlen, zahlen + 1); },
                 {"Saetze 15001"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PiezoScan, ScanParametersRoundTripThroughTheAdapter)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    const int gesetzt[2] = {5, 9};
    f->SetzeFunktionsParameter(35, 15006, gesetzt, nullptr);
    int gelesen[2] = {};
    f->HoleFunktionsParameter(35, 15006, gelesen, nullptr);
    EXPECT_EQ(gelesen[0], 5);
    EXPECT_EQ(gelesen[1], 9);
    // After the round trip the version used last, 15006, is also the one reported as current.
    EXPECT_EQ(f->FunktionsVersion(35), 15006);
}

TEST(PiezoScan, TheFacadeRoutesFunction35ToItsOwnScanFacade)
{
    BildEntwicklungInterface1 f;
    ASSERT_NE(f.PiezoScan(), nullptr);
    EXPECT_EQ(f.WaehleFunktionsVersion(35, 15005), 0);
    EXPECT_EQ(f.FunktionsVersion(35), 15005);
    // Preset to a value that is no valid size, so a count that is never written cannot pass for
    // the expected 0 doubles.
    int i = -7, d = -7;
    f.HoleFunktionsParameterGroesse(35, &i, &d);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(d, 0);
    const int gesetzt[2] = {1, 0};
    EXPECT_EQ(f.SetzeFunktionsParameter(35, 15005, gesetzt, nullptr), 0);
    int gelesen[2] = {-1, -1};
    f.HoleFunktionsParameter(35, 15005, gelesen, nullptr);
    EXPECT_EQ(gelesen[0], 1);
    EXPECT_EQ(gelesen[1], 0);
}

}  // namespace
