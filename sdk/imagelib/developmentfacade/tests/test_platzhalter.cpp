// Operations of work not built yet answer kNotAvailable at once and touch nothing.
#include "aufzeichnendefabrik.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "core/ergebniscodes.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Platzhalter
{
    const char* name;
    // Calls the operation with outputs preset to -7; gives its answer.
    std::function<int(BildEntwicklungInterface1&, int* aus)> aufruf;
};

void PrintTo(const Platzhalter& fall, std::ostream* os)
{
    *os << fall.name;
}

class Platzhalterfall : public ::testing::TestWithParam<Platzhalter> {};

TEST_P(Platzhalterfall, AnswersNotAvailableAndWritesNothing)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    f->HoleTimeTable()->AddEntry(0, "vorher");
    int aus[4] = {-7, -7, -7, -7};
    EXPECT_EQ(GetParam().aufruf(*f, aus), kNotAvailable);
    for (int wert : aus)
        EXPECT_EQ(wert, -7);
    EXPECT_EQ(f->HoleTimeTable()->count, 1);
    EXPECT_TRUE(a.scanAufrufe.empty());
}


INSTANTIATE_TEST_SUITE_P(
    Fassade, Platzhalterfall,
    ::testing::Values(
        Platzhalter{"TeileStreifenBM_RGB", [](auto& f, int*) { return f.TeileStreifenBM_RGB(0); }},
        Platzhalter{"TeileStreifenFast", [](auto& f, int*) { return f.TeileStreifenFast(0); }},
        Platzhalter{"TeileStreifenI1", [](auto& f, int*) { return f.TeileStreifenI1(0); }},
        Platzhalter{"CopyParallelisierungsBildRGB", [](auto& f, int*) { return f.CopyParallelisierungsBildRGB(); }},
        Platzhalter{"TeileStreifenRGB", [](auto& f, int*) { return f.TeileStreifenRGB(0); }},
        Platzhalter{"TeileStreifenBM", [](auto& f, int*) { return f.TeileStreifenBM(2); }},
        Platzhalter{"TeileStreifenFast2", [](auto& f, int*) { return f.TeileStreifenFast2(0); }},
        Platzhalter{"CopyParallelisierungsBildRGBFast",
                    [](auto& f, int*) { return f.CopyParallelisierungsBildRGBFast(); }},
        Platzhalter{"StageRgbSharpFilter", [](auto& f, int*) { return f.ProcessingRGB_SharpFilterParallel(0); }},
        Platzhalter{"StageScanOut", [](auto& f, int*) { return f.ProcessingRGGB_RGB_ScanOut(15005); }},
        Platzhalter{"CopyParallelisierungsBildBM", [](auto& f, int*) { return f.CopyParallelisierungsBildBM(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fassade, PlaceholderFitChecksAnswerNoFit)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    EXPECT_FALSE(f->PruefeStreifenBM(4));
}

}  // namespace
