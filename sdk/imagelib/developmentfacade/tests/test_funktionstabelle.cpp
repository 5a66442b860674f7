#include "developmentfacade/funktionstabelle.h"

#include <gtest/gtest.h>

#include <string>

namespace developmentfacade_funktionstabelle {

std::string NameVon(int n)
{
    char name[funktionstabelle::kNameLaenge] = {};
    funktionstabelle::Name(n, name);
    return name;
}

TEST(Funktionstabelle, NamesOfSpecialAndUnnamedNumbers)
{
    EXPECT_EQ(NameVon(-1), "IDBE_PROCESSING_FUNCTION");
    for (int n : {-2, 118, 64, 71, 80, 83, 88})
        EXPECT_EQ(NameVon(n), "IDBE_NO_FUNKTION") << n;
    EXPECT_EQ(NameVon(0), "IDBE_BM_RGB_INTERPOLATION_I2");
    EXPECT_EQ(NameVon(113), "IDBE_BM_LUTTRANSFORMATION_COLOR_GAMUT_PRM");
    EXPECT_EQ(NameVon(117), "IDBE_BM_FT_RB_MIT_WEISS_OFFSET");
}

TEST(Funktionstabelle, NumberLookupKnows107NamesAndMapsChecksBack)
{
    int bekannt = 0;
    for (int n = 0; n < funktionstabelle::kAnzahlFunktionen; ++n) {
        const std::string name = NameVon(n);
        const bool pruefung = n == 41 || (n >= 65 && n <= 68) || n == 94;
        const int erwartet = name == "IDBE_NO_FUNKTION" || pruefung ? -1 : n;
        EXPECT_EQ(funktionstabelle::Nummer(name.c_str()), erwartet) << n;
        bekannt += erwartet >= 0;
    }
    EXPECT_EQ(bekannt, 107);
    EXPECT_EQ(funktionstabelle::Nummer("IDBE_CHECK_LUT_PROCESSING"), -1);
    EXPECT_EQ(funktionstabelle::Nummer("idbe_bm_black_shading"), -1);
    EXPECT_EQ(funktionstabelle::Nummer("IDBE_BM_BILD_TYP_PRM_DEF"), 49);
    EXPECT_EQ(funktionstabelle::Nummer("IDBE_PROCESSING_FUNCTION"), -1);
    EXPECT_EQ(funktionstabelle::Nummer(nullptr), -1);
}

TEST(Funktionstabelle, ClassesAndPipelineIndices)
{
    struct Fall
    {
        int n, klasse, pipeline;
    };
    const Fall faelle[] = {{64, 12, -1}, {83, 12, -1}, {80, 16, -1}, {-5, -1, -1}, {118, -1, -1}, {0, 1, 2},
                           {1, 0, 0},    {14, 2, 1},   {32, 3, 5},   {33, 4, -1},  {36, 6, 6},   {37, 7, 7},
                           {50, 9, 8},   {55, 10, 9},  {60, 11, 10}, {73, 14, 11}, {77, 15, 12}, {71, 13, -1}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(funktionstabelle::Klasse(f.n), f.klasse) << f.n;
        EXPECT_EQ(funktionstabelle::PipelineIndex(f.n), f.pipeline) << f.n;
    }
}

TEST(Funktionstabelle, SeventeenIsoTableOwners)
{
    int besitzer = 0;
    for (int n = -2; n < 130; ++n)
        besitzer += funktionstabelle::HatIsoTabelle(n) == 1;
    EXPECT_EQ(besitzer, 17);
    for (int n : {39, 45, 0, -1})
        EXPECT_EQ(funktionstabelle::HatIsoTabelle(n), -1) << n;
    for (int n : {5, 14, 115})
        EXPECT_EQ(funktionstabelle::HatIsoTabelle(n), 1) << n;
}

}  // namespace
