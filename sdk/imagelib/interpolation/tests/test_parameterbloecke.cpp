/*
 * Checks the numbered parameter blocks on their own, without a facade. A number leads to a
 * family's block, to a part of one or to nothing, and that decides how many ints and doubles are
 * moved, whether a set is accepted and whether the block's change flag goes up. The tests set
 * values by number and then read them back by number or look straight into the block. Names,
 * family and version lists and fixed defaults are compared with written-out tables, so a change to
 * one of those must be made here as well.
 */
#include "interpolation/interpolationsparameter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace interpolation_parameterbloecke {

// One number with the int and double counts and the default name it should report.
struct Groessen {
    int nummer, ints, doubles;
    const char* name;
};

class ParameterGroesse : public ::testing::TestWithParam<Groessen> {};

TEST_P(ParameterGroesse, CountsAndDefaultName)
{
    const Groessen& g = GetParam();
    // Starting at -1 exposes a call that leaves a count unwritten.
    int i = -1, d = -1;
    InterpolationsParameterBloecke::Groesse(g.nummer, &i, &d);
    EXPECT_EQ(i, g.ints);
    EXPECT_EQ(d, g.doubles);
    // Nothing has been renamed in a new object, so the object's name and the static default must
    // agree.
    InterpolationsParameterBloecke bloecke;
    char name[255] = {};
    bloecke.Name(g.nummer, name);
    EXPECT_STREQ(name, g.name);
    InterpolationsParameterBloecke::StandardNameVon(g.nummer, name);
    EXPECT_STREQ(name, g.name);
}

// Members of a family share counts and name: 1 and 10 both give 5 and 11, and 254 reports the
// sizes of its block 251.
INSTANTIATE_TEST_SUITE_P(Nummern, ParameterGroesse,
    ::testing::Values(
        Groessen{1, 5, 11, "ID_BLEMISH_SUCHE_PRM"}, Groessen{10, 5, 11, "ID_BLEMISH_SUCHE_PRM"},
        Groessen{254, 25, 3, "ID_BLEMISH_SUCHE_BLK_PRM"}, Groessen{509, 4, 1, "ID_BLEMISH_KORREKTUR_PRM"},
        Groessen{1999, 3, 3, "ID_QVZ_ALLGEMEIN_PRM"}, Groessen{2000, 10, 1, "ID_BMINTERPOLATION_PRM"},
        Groessen{3001, 1, 0, "ID_HFINTERPOLATION_PRM"}, Groessen{4001, 8, 0, "ID_SIEBMOIREFILTER_PRM"},
        Groessen{5003, 6, 0, "ID_BINNING_INTERPOLATION_PRM"}, Groessen{6001, 40, 6, "ID_NOISEFILTER_PRM"},
        Groessen{7001, 4, 0, "ID_BPMOIREFILTER_PRM"}, Groessen{11001, 14, 0, "ID_SCHAERFEFILTER_PRM"},
        Groessen{12001, 0, 9, "ID_FARBENTSAETTIGUNG_PRM"}, Groessen{13001, 1, 3, "ID_ENTSCHMIERUNG_PRM"},
        Groessen{14001, 0, 5, "ID_RGB_DYNAMIK_PRM"}, Groessen{18001, 18, 0, "ID_PROCESSING_PRM"},
        Groessen{19001, 3, 20, "ID_VERZEICHNUNG_PRM"}, Groessen{20001, 1, 2, "ID_HDRI_PRM"},
        Groessen{21001, 6, 12, "ID_BMINTERPOLATION_PLUS_PRM"}, Groessen{23001, 1, 1, "ID_LNC_PRM"},
        // Parts of blocks and unnamed or unknown numbers report the largest counts.
        Groessen{3, 40, 20, "ID_UNBEKANNT_PRM"}, Groessen{255, 40, 20, "ID_UNBEKANNT_PRM"},
        Groessen{502, 40, 20, "ID_UNBEKANNT_PRM"}, Groessen{1001, 40, 20, "ID_UNBEKANNT_PRM"},
        Groessen{2001, 40, 20, "ID_UNBEKANNT_PRM"}, Groessen{2027, 40, 20, "ID_UNBEKANNT_PRM"},
        Groessen{4008, 40, 20, "ID_UNBEKANNT_PRM"}, Groessen{8001, 40, 20, "ID_UNBEKANNT_PRM"},
        Groessen{16001, 40, 20, "ID_UNBEKANNT_PRM"}, Groessen{17001, 40, 20, "ID_UNBEKANNT_PRM"},
        Groessen{22001, 40, 20, "ID_UNBEKANNT_PRM"}, Groessen{-7, 40, 20, "ID_UNBEKANNT_PRM"}),
    [](const ::testing::TestParamInfo<Groessen>& info) {
        // GoogleTest allows no minus sign in a test name, so -7 becomes NummerMinus7.
        return "Nummer" + std::string(info.param.nummer < 0 ? "Minus" : "") + std::to_string(std::abs(info.param.nummer));
    });

// Every counted number: set then get returns the values set, and nothing beyond the counts moves.
TEST(ParameterBloecke, SetThenGetRoundTripsExactlyTheCountedValues)
{
    // The list includes parts such as 4008 and unnamed numbers such as 8001. Groesse reports the
    // largest counts for those, so the true counts are taken from the entry that Setze returns.
    for (int nummer : {1, 251, 501, 1001, 1999, 2000, 2001, 3001, 4001, 4002, 4008, 5001, 6001, 7001, 8001,
                       11001, 12001, 13001, 14001, 16001, 17001, 18001, 19001, 20001, 21001, 23001}) {
        SCOPED_TRACE(nummer);
        InterpolationsParameterBloecke bloecke;
        // One element longer than the 40 values filled in, so the last one is a guard behind the
        // largest block. The different fillers -77 and -1 tell an overlong copy from an untouched
        // target.
        std::vector<int> ints(41, -77);
        std::vector<double> doubles(31, -7.5);
        for (int i = 0; i < 40; ++i)
            ints[i] = nummer + i;
        for (int i = 0; i < 30; ++i)
            doubles[i] = nummer + i * 0.5;
        const ParameterNummer* n = bloecke.Setze(nummer, ints.data(), doubles.data());
        ASSERT_NE(n, nullptr);
        std::vector<int> ri(41, -1);
        std::vector<double> rd(31, -1.0);
        // Reading must resolve to the very same table entry as writing, not to one with equal
        // counts.
        ASSERT_EQ(bloecke.Hole(nummer, ri.data(), rd.data()), n);
        // Runs over the whole buffer: counted positions must match the input and the rest must
        // still hold -1.
        for (int i = 0; i < 41; ++i)
            EXPECT_EQ(ri[i], i < n->ints ? ints[i] : -1) << "int " << i;
        for (int i = 0; i < 31; ++i)
            EXPECT_EQ(rd[i], i < n->doubles ? doubles[i] : -1.0) << "double " << i;
    }
}

TEST(ParameterBloecke, PartsWriteOnlyTheirRangeAndFlagOnlyWhereTheySay)
{
    InterpolationsParameterBloecke bloecke;
    const int vier[4] = {11, 12, 13, 14};
    // Part 4008 covers ints 4 to 7 of block 4001. Index 3 just before it must stay 0, and the
    // block's flag stays down.
    bloecke.Setze(4008, vier, nullptr);
    const ParameterBlock* b = bloecke.Block(4001);
    EXPECT_EQ(b->ints[3], 0);
    EXPECT_EQ(b->ints[4], 11);
    EXPECT_EQ(b->ints[7], 14);
    EXPECT_FALSE(b->geaendert);

    const int maximum = 4095;
    // A part may belong to a block outside its own number range: 2001 writes the first int of
    // block 1999 and, unlike 4008, raises the flag there.
    bloecke.Setze(2001, &maximum, nullptr);
    const ParameterBlock* allgemein = bloecke.Block(1999);
    EXPECT_EQ(allgemein->ints[0], 4095);
    EXPECT_EQ(allgemein->ints[1], 0);
    EXPECT_TRUE(allgemein->geaendert);

    // The read-only parts of block 2000 refuse a set and read their own values.
    int zehn[10] = {0, 0, 7, 9, 0, 0, 0, 0, 0, 0};
    const double d = 0.25;
    bloecke.Setze(2000, zehn, &d);
    int z = 5;
    // These parts can be read but not set. 2015 reads int 2 of the block, which is 7, 2031 reads
    // int 3, which is 9, and 2027 reads the double.
    EXPECT_EQ(bloecke.Setze(2015, &z, nullptr), nullptr);
    int r = 0;
    double rd = 0;
    bloecke.Hole(2015, &r, nullptr);
    EXPECT_EQ(r, 7);
    bloecke.Hole(2031, &r, nullptr);
    EXPECT_EQ(r, 9);
    bloecke.Hole(2027, nullptr, &rd);
    EXPECT_EQ(rd, 0.25);
}

TEST(ParameterBloecke, UnknownNumbersChangeNothing)
{
    InterpolationsParameterBloecke bloecke;
    // An untouched twin serves as the reference for comparing the blocks after the refused calls.
    const InterpolationsParameterBloecke vorher;
    std::vector<int> ints(40, 9);
    std::vector<double> doubles(30, 9.0);
    for (int nummer : {3, 4, 8, 11, 255, 502, 22001, 1003})
        EXPECT_EQ(bloecke.Setze(nummer, ints.data(), doubles.data()), nullptr) << nummer;
    // Walks through the blocks by index because a refused number could have landed in a block
    // other than the expected one.
    for (int i = 0; i < kAnzahlBloecke; ++i) {
        const int f = BlockFamilie(i);
        EXPECT_EQ(std::memcmp(bloecke.Block(f)->ints, vorher.Block(f)->ints, sizeof(ParameterBlock::ints)), 0) << f;
        EXPECT_FALSE(bloecke.Block(f)->geaendert) << f;
    }
}

TEST(ParameterBloecke, RenamedBlockIsFoundOnlyByItsDefaultName)
{
    InterpolationsParameterBloecke bloecke;
    bloecke.SetzeName(2000, "Meine Interpolation");
    char name[255] = {};
    bloecke.Name(2000, name);
    EXPECT_STREQ(name, "Meine Interpolation");
    // The static lookup knows nothing of the rename, and the search by name works on these
    // defaults too.
    InterpolationsParameterBloecke::StandardNameVon(2000, name);
    EXPECT_STREQ(name, "ID_BMINTERPOLATION_PRM");
    // -1 stands for not found, and a null name gives the same answer.
    EXPECT_EQ(InterpolationsParameterBloecke::IdVonStandardName("Meine Interpolation"), -1);
    EXPECT_EQ(InterpolationsParameterBloecke::IdVonStandardName("ID_BMINTERPOLATION_PRM"), 2000);
    EXPECT_EQ(InterpolationsParameterBloecke::IdVonStandardName(nullptr), -1);
    // A null name restores the default.
    bloecke.SetzeName(2000, nullptr);
    bloecke.Name(2000, name);
    EXPECT_STREQ(name, "ID_BMINTERPOLATION_PRM");

    // Outside input: a long name is cut to what a block holds.
    const std::string lang(300, 'x');
    // Of 300 characters 254 remain, which with the terminator fills the 255-byte buffer exactly.
    // Setting through 5003 and reading through 5001 also shows that the name belongs to the block.
    bloecke.SetzeName(5003, lang.c_str());
    bloecke.Name(5001, name);
    EXPECT_EQ(std::string(name), lang.substr(0, 254));
    // 8001 has a block but no name, so the rename is dropped and the placeholder name is still
    // reported.
    bloecke.SetzeName(8001, "nie");
    bloecke.Name(8001, name);
    EXPECT_STREQ(name, "ID_UNBEKANNT_PRM");
}

TEST(ParameterBloecke, EveryNamedFamilyIsFoundByItsDefaultName)
{
    for (int i = 0; i < kAnzahlBenannteFamilien; ++i) {
        const int f = BenannteFamilien()[i];
        // Fails if two families share a default name or if the search table misses one.
        EXPECT_EQ(InterpolationsParameterBloecke::IdVonStandardName(StandardName(f)), f);
    }
}

TEST(ParameterBloecke, FamilyListFillsToCapacity)
{
    int familien[25] = {};
    int anzahl = -1;
    // Returns 1 although the nineteen families fit exactly: reaching the capacity counts as full.
    // With room for 25 the result is 0, so a caller needs a spare place to be sure the list is
    // complete.
    EXPECT_EQ(InterpolationsParameterBloecke::FamilienListe(19, &anzahl, familien), 1);
    EXPECT_EQ(anzahl, 19);
    // The order is part of the expectation and is not numeric: 3001 comes before 1999 and 7001
    // before 5001.
    const std::vector<int> erwartet = {1, 251, 501, 2000, 3001, 1999, 4001, 7001, 5001, 6001,
                                       11001, 12001, 13001, 14001, 18001, 19001, 20001, 21001, 23001};
    EXPECT_EQ(std::vector<int>(familien, familien + 19), erwartet);
    EXPECT_EQ(InterpolationsParameterBloecke::FamilienListe(25, &anzahl, familien), 0);
    EXPECT_EQ(anzahl, 19);
}

struct Versionen {
    // The capacity passed to the call; the expected list is already cut to it.
    int familie, kapazitaet;
    std::vector<int> erwartet;
};

class VersionsListe : public ::testing::TestWithParam<Versionen> {};

TEST_P(VersionsListe, WritesListedVersionsUpToCapacity)
{
    const Versionen& v = GetParam();
    std::vector<int> aus(64, -1);
    int anzahl = -1;
    InterpolationsParameterBloecke::VersionsListe(v.familie, v.kapazitaet, &anzahl, aus.data());
    // Takes the reported count as the length, so a wrong count fails the comparison just as a
    // wrong version does.
    EXPECT_EQ(std::vector<int>(aus.begin(), aus.begin() + anzahl), v.erwartet);
}

// Capacity 5 cuts family 6001 after 6006. A negative capacity, an unknown family and a family
// without listed versions give an empty list. Versions need not be consecutive: 11015 is followed
// by 11102.
INSTANTIATE_TEST_SUITE_P(Familien, VersionsListe,
    ::testing::Values(Versionen{1, 20, {2, 3, 5, 7, 9, 10, 11}},
                      Versionen{6001, 5, {6002, 6003, 6004, 6005, 6006}},
                      Versionen{251, 3, {252, 253, 254}},
                      Versionen{11001, 20, {11002, 11003, 11004, 11005, 11006, 11007, 11008, 11009, 11010,
                                            11011, 11012, 11013, 11014, 11015, 11102}},
                      Versionen{3001, 10, {}}, Versionen{1999, 10, {}}, Versionen{2000, -1, {}},
                      Versionen{42, 10, {}}),
    [](const ::testing::TestParamInfo<Versionen>& info) {
        // The capacity is part of the name, with a word in place of a minus sign, which GoogleTest
        // would reject.
        return "Familie" + std::to_string(info.param.familie) + "Kapazitaet" +
               (info.param.kapazitaet < 0 ? std::string("Negativ") : std::to_string(info.param.kapazitaet));
    });



// Expected defaults of one block. Just as many leading values as are listed get compared, so a
// shorter list checks the front of the block.
struct Vorgabe {
    int nummer;
    std::vector<int> ints;
    std::vector<double> doubles;
};

class FesteVorgaben : public ::testing::TestWithParam<Vorgabe> {};

TEST_P(FesteVorgaben, NewBlocksHoldTheirConstants)
{
    InterpolationsParameterBloecke bloecke;
    // A newly built object holds zeros; the defaults exist after this call, and its argument ends
    // up as the first int of block 1999.
    bloecke.SetzeFesteVorgaben(0x3fff);
    const Vorgabe& v = GetParam();
    std::vector<int> ints(40, -1);
    std::vector<double> doubles(30, -1.0);
    ASSERT_NE(bloecke.Hole(v.nummer, ints.data(), doubles.data()), nullptr);
    EXPECT_EQ(std::vector<int>(ints.begin(), ints.begin() + v.ints.size()), v.ints);
    EXPECT_EQ(std::vector<double>(doubles.begin(), doubles.begin() + v.doubles.size()), v.doubles);
}

// Block 1999 shows the argument 0x3fff as 16383, with 0 as its second int. Block 21001 stays at
// zero, though its flag is among those raised.
INSTANTIATE_TEST_SUITE_P(Bloecke, FesteVorgaben,
    ::testing::Values(
        Vorgabe{2000, {0, 0, 2000, 100, 2, 1, 100, 1, 0, 2}, {0.8}}, Vorgabe{3001, {1}, {}},
        Vorgabe{7001, {1, 20, 50, 400}, {}}, Vorgabe{11001, {1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 256, 256, 6, 6}, {}},
        Vorgabe{12001, {}, {10, 10, 10, 0.5, 2, 0, 2, 0.5, 3}},
        Vorgabe{14001, {}, {0.125, 0.5, 0.2989, 0.5866, 0.1145}}, Vorgabe{13001, {7}, {100, 197.5, 42}},
        Vorgabe{16001, {576, 40, 3}, {2.6}}, Vorgabe{17001, {1, 1, 1}, {}},
        Vorgabe{1999, {16383, 0, 0}, {1.0, 1.0, 1.0}},
        Vorgabe{18001, {2133, 6009, 11013, 7003, 14003, 12009, 259, 509, 19003, 17006, 20002, 262, 22002, 22002,
                        22002, 21404, 11, 23002}, {}},
        Vorgabe{20001, {3}, {0.4, 0.2}}, Vorgabe{23001, {1}, {0.125}},
        Vorgabe{21001, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<Vorgabe>& info) { return "Block" + std::to_string(info.param.nummer); });

TEST(FesteVorgabenFlags, NewFacadeRaisesTheListedFlagsOnly)
{
    InterpolationsParameterBloecke bloecke;
    bloecke.SetzeFesteVorgaben(0xffff);
    EXPECT_EQ(bloecke.Block(1999)->ints[0], 0xffff);
    // Having defaults does not imply a raised flag: blocks 7001, 20001 and 23001 receive values
    // but are missing here.
    const std::vector<int> erhoben = {2000, 3001, 6001, 11001, 12001, 13001, 14001, 1999, 18001, 21001};
    for (int i = 0; i < kAnzahlBloecke; ++i) {
        const int f = BlockFamilie(i);
        const bool soll = std::find(erhoben.begin(), erhoben.end(), f) != erhoben.end();
        // Compares in both directions, so a flag raised too many fails just like one that is
        // missing.
        EXPECT_EQ(bloecke.Block(f)->geaendert, soll) << f;
    }
}



TEST(FesteVorgabenFlags, FlickerBlockTailHoldsItsConstants)
{
    InterpolationsParameterBloecke bloecke;
    bloecke.SetzeFesteVorgaben(0x3fff);
    const ParameterBlock* b = bloecke.Block(251);
    // The last ten of the block's 25 ints, indexes 15 to 24; the three doubles are checked in
    // full.
    EXPECT_EQ(std::vector<int>(b->ints + 15, b->ints + 25), (std::vector<int>{2, 8, 8, 20, 4, 2, 259, 509, 1000, 1}));
    EXPECT_EQ(std::vector<double>(b->doubles, b->doubles + 3), (std::vector<double>{0.5, 0.5, 0.5}));
}

} // namespace interpolation_parameterbloecke
