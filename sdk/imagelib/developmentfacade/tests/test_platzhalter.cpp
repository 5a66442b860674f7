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

namespace developmentfacade_platzhalter {

// One operation without an implementation. The callback gets the four-int output buffer, so a row
// whose operation has outputs can pass it on; the present row ignores it.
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
    // One entry placed in advance lets the count of 1 catch both an added entry and a cleared
    // table.
    f->HoleTimeTable()->AddEntry(0, "vorher");
    int aus[4] = {-7, -7, -7, -7};
    EXPECT_EQ(GetParam().aufruf(*f, aus), kNotAvailable);
    // An operation that answers kNotAvailable must not have touched its outputs, not even to zero
    // them.
    for (int wert : aus)
        EXPECT_EQ(wert, -7);
    EXPECT_EQ(f->HoleTimeTable()->count, 1);
    EXPECT_TRUE(a.scanAufrufe.empty());
}


INSTANTIATE_TEST_SUITE_P(
    Fassade, Platzhalterfall,
    ::testing::Values(
        Platzhalter{"StageBayerSharpFilter", [](auto& f, int*) { return f.ProcessingBM_SharpFilterParallel(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fassade, PlaceholderFitChecksAnswerNoFit)
{
    Aufzeichnung a;
    auto f = AufzeichnendeFassade(&a);
    // The check answers false, so a caller is told that four strips do not fit.
    EXPECT_FALSE(f->PruefeStreifenBM(4));
}

}  // namespace
