// The facade's operations keep their fixed slots: the SDK's subclasses and callers rely on
// the order. Read through the Itanium C++ ABI, where a pointer to a virtual member holds
// 1 + the byte offset of its slot; slots 0 and 1 are the destructor's two entries.
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "developmentfacade/bildentwicklunginterface1.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace developmentfacade_reihenfolge {

// Turns a member pointer into its slot number, or -1 for a member that is not virtual. With 8-byte
// pointers, slot 4 is stored as 1 + 32 = 33, and (33 - 1) / 8 gives 4 again.
template <class Zeiger>
long Platz(Zeiger zeiger)
{
    // The representation is two words, the function part and an adjustment of this. Another layout
    // must stop the build instead of yielding meaningless slots.
    static_assert(sizeof(Zeiger) == 2 * sizeof(std::uintptr_t), "Itanium member pointer");
    std::uintptr_t teile[2];
    std::memcpy(teile, &zeiger, sizeof teile);
    // The low bit marks a virtual member; without it the word is a plain function address and has
    // no slot.
    return (teile[0] & 1) ? long((teile[0] - 1) / sizeof(void*)) : -1;
}

using B = BildEntwicklungInterface1;

// Pairs the slot measured from the compiled class with the one callers depend on. The name also
// becomes part of the test name, so it must be unique and use only letters and digits.
struct Anker
{
    const char* name;
    long platz;
    long erwartet;
};

// GoogleTest finds this overload through the namespace of Anker and prints the name in place of
// raw bytes.
void PrintTo(const Anker& fall, std::ostream* os)
{
    *os << fall.name;
}

// One test per anchor lets a shift be located: an operation inserted between two anchors leaves
// the earlier ones passing and moves all later ones by one.
class Reihenfolge : public ::testing::TestWithParam<Anker> {};

TEST_P(Reihenfolge, OperationStandsInItsSlot)
{
    EXPECT_EQ(GetParam().platz, GetParam().erwartet);
}

// The anchors mark the ends of the groups and some places between them. The interface runs from
// slot 2 to 141, the class's own operations follow from 142, the stages start at 244 and the last
// slot is 387. Overloaded operations need a cast to choose the one meant. When a slot changes on
// purpose, the expected numbers of all later anchors change with it.
INSTANTIATE_TEST_SUITE_P(
    Fassade, Reihenfolge,
    ::testing::Values(
        Anker{"InterfaceBeginsWithHoleVersion", Platz(&BildEntwicklungInterface::HoleVersion), 2},
        Anker{"InterfaceEndsWithHoleTimeTable", Platz(&BildEntwicklungInterface::HoleTimeTable), 141},
        Anker{"SetzeParameter", Platz(&B::SetzeParameter), 4},
        Anker{"HoleFunktionsName", Platz(&B::HoleFunktionsName), 33},
        Anker{"HoleFunktionsBeschreibung", Platz(&B::HoleFunktionsBeschreibung), 42},
        Anker{"SetzeFunktionsParameter", Platz(&B::SetzeFunktionsParameter), 44},
        Anker{"HoleFunktionsParameterNameAktuell", Platz(&B::HoleFunktionsParameterNameAktuell), 69},
        Anker{"SetzeBlemishListe", Platz(&B::SetzeBlemishListe), 75},
        Anker{"UebernehmeBildEinstellungen4", Platz(&B::UebernehmeBildEinstellungen4), 82},
        Anker{"HoleAusgabeLut", Platz(&B::HoleAusgabeLut), 92},
        Anker{"SetzeFarbmatrix", Platz(&B::SetzeFarbmatrix), 98},
        Anker{"AktualisiereFarbtransformationen", Platz(&B::AktualisiereFarbtransformationen), 104},
        Anker{"ProcessingRgbToCi1",
              Platz(static_cast<int (B::*)(C3I2Matrizen*, C3I1Matrix*)>(&B::Processing)), 114},
        Anker{"ProcessingFastI1", Platz(static_cast<int (B::*)(I1Matrix*, C3I1Matrix*)>(&B::ProcessingFast)), 124},
        Anker{"ProcessingZoomI1", Platz(static_cast<int (B::*)(I1Matrix*, I1Matrix*)>(&B::Processing)), 132},
        Anker{"ProcessingPrmA", Platz(&B::ProcessingPrmA), 140},
        Anker{"HoleTimeTable", Platz(&B::HoleTimeTable), 141},
        Anker{"OwnOperationsBeginWithMerkeGeladenenSatz", Platz(&B::MerkeGeladenenSatz), 142},
        Anker{"SetzeStandardWerte", Platz(&B::SetzeStandardWerte), 145},
        Anker{"BestimmeStufenVersion", Platz(&B::BestimmeStufenVersion), 153},
        Anker{"LoescheBlemishGeometrie", Platz(&B::LoescheBlemishGeometrie), 157},
        Anker{"FuehreFunktionAus", Platz(&B::FuehreFunktionAus), 203},
        Anker{"HoleUmwandlungsArt", Platz(&B::HoleUmwandlungsArt), 243},
        Anker{"StagesBeginWithInterpolation", Platz(&B::ProcessingBM_RGB_I2_Interpolation), 244},
        Anker{"PruefeStreifenBM", Platz(&B::PruefeStreifenBM), 361},
        Anker{"LastOfAll387IsHoleGesamtzeit", Platz(&B::HoleGesamtzeit), 387}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
