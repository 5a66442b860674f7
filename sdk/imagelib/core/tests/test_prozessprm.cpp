/*
 * Tests parameter blocks, each made of integer keys, integers, doubles and a name, and the doubly
 * linked list that stores them. The helpers build blocks and lists, and the tests then follow them
 * through lookup, sorting, interpolation, and text and binary storage. The list keeps its own
 * copies, so local blocks may end after insertion, and lookups fill a block supplied by the
 * caller. Both readers return the blocks in reverse order, but the text reader adds to the list
 * while the binary reader empties it first. Return codes differ between the methods: most use 0
 * for success, the binary ones return word counts.
 */
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include "testhilfen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace core_prozessprm {

// Setze takes a count and a pointer for each array. The vectors end with this function, so the
// returned block depends on Setze copying their contents.
ProzessPrm Block(std::vector<std::int32_t> keys, std::vector<std::int32_t> ints, std::vector<double> doubles,
                 const char* name = "Block")
{
    ProzessPrm b;
    b.Setze(static_cast<std::int32_t>(keys.size()), keys.data(), static_cast<std::int32_t>(ints.size()), ints.data(),
            static_cast<std::int32_t>(doubles.size()), doubles.data(), name);
    return b;
}

// Copies the keys into a vector so that tests can compare them as a whole; a block without keys
// gives an empty vector.
std::vector<std::int32_t> Schluessel(const ProzessPrm& b)
{
    return std::vector<std::int32_t>(b.OPrm, b.OPrm + b.OPrmLen);
}

// Reads the list from front to back by index, so the result also shows the order of the blocks.
std::vector<std::vector<std::int32_t>> AlleSchluessel(ProzessPrmListe2& liste)
{
    std::vector<std::vector<std::int32_t>> alle;
    for (std::int32_t i = 0; i < liste.count; ++i) {
        ProzessPrm b;
        liste.HoleNachIndex(i, &b);
        alle.push_back(Schluessel(b));
    }
    return alle;
}

// The lengths are compared before the arrays, and && stops at the first difference, so std::equal
// never reads past a shorter array. Doubles must match exactly.
bool Gleich(const ProzessPrm& a, const ProzessPrm& b)
{
    return std::strcmp(a.name, b.name) == 0 && a.OPrmLen == b.OPrmLen && a.IPrmLen == b.IPrmLen
           && a.DPrmLen == b.DPrmLen && std::equal(a.OPrm, a.OPrm + a.OPrmLen, b.OPrm)
           && std::equal(a.IPrm, a.IPrm + a.IPrmLen, b.IPrm) && std::equal(a.DPrm, a.DPrm + a.DPrmLen, b.DPrm);
}

// Three blocks as a facade stores them: kind, block id, set index.
void DreiBloecke(ProzessPrmListe2& liste)
{
    const ProzessPrm a = Block({2, 1, 0}, {1, -2, 3}, {0.5, -1.25}, "Erster");
    const ProzessPrm b = Block({2, 2, 0}, {}, {1.0}, "Zweiter");
    const ProzessPrm c = Block({3, 1, 0}, {42}, {}, "Dritter");
    // Each insertion goes to the front, so adding c, b, a gives the order a, b, c. The second
    // block has no integers and the third no doubles, which covers empty arrays in the storage
    // tests.
    liste.FuegeVorneEin(&c);
    liste.FuegeVorneEin(&b);
    liste.FuegeVorneEin(&a);
}


TEST(ProzessPrmBlock, CopiesNeverShareArraysAndNamesAreCut)
{
    ProzessPrm a = Block({1, 2}, {3}, {4.5}, "Name");
    ProzessPrm b(a);
    EXPECT_NE(a.OPrm, b.OPrm);
    EXPECT_TRUE(Gleich(a, b));
    b.SetzeAus(&b);  // from its own arrays
    EXPECT_TRUE(Gleich(a, b));

    const std::string lang(300, 'n');
    a.Setze(0, nullptr, 0, nullptr, 0, nullptr, lang.c_str());
    // 255 characters and the terminator fill the 256 bytes that callers such as the Hole call
    // below provide for a name.
    EXPECT_EQ(std::strlen(a.name), 255u);
    // A count of 0 with a null array leaves the block without an array.
    EXPECT_EQ(a.OPrm, nullptr);

    std::int32_t o = 0;
    std::int32_t i = 0;
    std::int32_t d = 0;
    // The lengths come first because Hole writes into arrays of the caller, which must be large
    // enough. That b still has its two keys and its name shows that it does not depend on a, which
    // was overwritten above.
    EXPECT_EQ(b.HoleLaengen(&o, &i, &d), 0);
    EXPECT_EQ(o, 2);
    std::int32_t keys[2];
    std::int32_t ints[1];
    double doubles[1];
    char name[256];
    EXPECT_EQ(b.Hole(keys, ints, doubles, name), 0);
    EXPECT_EQ(keys[1], 2);
    EXPECT_EQ(doubles[0], 4.5);
    EXPECT_STREQ(name, "Name");

    b.Leere();
    EXPECT_EQ(b.OPrmLen, 0);
    EXPECT_STREQ(b.name, "");
}

TEST(ProzessPrmBlock, ComparesKeysOverTheShorterCount)
{
    struct Fall
    {
        std::vector<std::int32_t> a;
        std::vector<std::int32_t> b;
        bool groesser;
    };
    // Keys are compared from the left and the first difference decides, so {2, 1} is greater than
    // {1, 5}. {1, 3, 9} and {1, 3} agree over their two common keys and count as equal, so neither
    // is greater.
    for (const Fall& f : {Fall{{2, 1}, {1, 5}, true}, Fall{{1, 5}, {1, 3}, true}, Fall{{1, 3}, {1, 5}, false},
                          Fall{{1, 3, 9}, {1, 3}, false}, Fall{{1, 3}, {1, 3, -9}, false}}) {
        const ProzessPrm a = Block(f.a, {}, {});
        const ProzessPrm b = Block(f.b, {}, {});
        EXPECT_EQ(a.IstGroesserAls(&b), f.groesser);
    }
}

TEST(ProzessPrmListe, InsertLookupReplaceDelete)
{
    std::unique_ptr<ProzessPrmListe2> liste(ProzessPrmListe2::Erzeuge());
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->LoescheErsten(), 1);
    DreiBloecke(*liste);
    EXPECT_EQ(liste->count, 3);

    ProzessPrm gefunden;
    const std::int32_t schluessel[] = {2, 2, 0};
    EXPECT_EQ(liste->HoleNachSchluessel(3, schluessel, &gefunden), 0);
    EXPECT_STREQ(gefunden.name, "Zweiter");
    // Fewer search keys than block keys are allowed: 2, 2 matches the leading keys of {2, 2, 0}.
    EXPECT_EQ(liste->HoleNachSchluessel(2, schluessel, &gefunden), 0);
    const std::int32_t fehlt[] = {9, 9, 9};
    EXPECT_EQ(liste->HoleNachSchluessel(3, fehlt, &gefunden), 1);
    EXPECT_EQ(liste->HoleNachName("Dritter", &gefunden), 0);
    EXPECT_EQ(gefunden.IPrm[0], 42);
    // Names must match in full; a leading part is not enough.
    EXPECT_EQ(liste->HoleNachName("Dritt", &gefunden), 1);
    EXPECT_EQ(liste->HoleNachIndex(3, &gefunden), 1);
    EXPECT_EQ(liste->HoleNachIndex(-1, &gefunden), 1);

    // Blocks with fewer than three keys are skipped by a three-key lookup.
    const ProzessPrm kurz = Block({2, 2}, {}, {}, "Kurz");
    liste->FuegeVorneEin(&kurz);
    EXPECT_EQ(liste->HoleNachSchluessel(3, schluessel, &gefunden), 0);
    EXPECT_STREQ(gefunden.name, "Zweiter");
    // Removes the short block again, so the positions below start from the original three blocks.
    EXPECT_EQ(liste->LoescheErsten(), 0);

    const ProzessPrm neu = Block({7}, {}, {}, "Neu");
    // The order is now Erster, Neu, Zweiter, Dritter. A position past the end appends and a
    // negative one inserts at the front, so neither is an error here.
    EXPECT_EQ(liste->FuegeEin(0, &neu), 0);  // behind position 0
    EXPECT_EQ(AlleSchluessel(*liste)[1], std::vector<std::int32_t>{7});
    EXPECT_EQ(liste->FuegeEin(99, &neu), 0);  // at the end
    EXPECT_EQ(AlleSchluessel(*liste).back(), std::vector<std::int32_t>{7});
    EXPECT_EQ(liste->FuegeEin(-5, &neu), 0);  // at the front
    EXPECT_EQ(AlleSchluessel(*liste).front(), std::vector<std::int32_t>{7});
    EXPECT_EQ(liste->count, 6);

    EXPECT_EQ(liste->ErsetzeNachIndex(0, &kurz), 0);
    // Six blocks have the positions 0 to 5. Unlike FuegeEin, replacing does not clamp the
    // position.
    EXPECT_EQ(liste->ErsetzeNachIndex(6, &kurz), 1);
    liste->HoleNachIndex(0, &gefunden);
    EXPECT_STREQ(gefunden.name, "Kurz");

    // Three blocks are called Neu or were at this point replaced by Kurz; the final count of 3
    // after three successful deletions from 6 shows that one call removes one block, even though
    // the name occurs twice.
    EXPECT_EQ(liste->LoescheNachName("Neu"), 0);
    EXPECT_EQ(liste->LoescheNachSchluessel(3, schluessel), 0);
    // The short block {2, 2} is still in the list but does not match three keys, so the second
    // deletion finds nothing.
    EXPECT_EQ(liste->LoescheNachSchluessel(3, schluessel), 1);
    EXPECT_EQ(liste->LoescheNachIndex(10), 1);
    EXPECT_EQ(liste->LoescheNachIndex(liste->count - 1), 0);
    EXPECT_EQ(liste->count, 3);
    EXPECT_EQ(liste->Clear(), 0);
    EXPECT_EQ(liste->count, 0);
    EXPECT_EQ(liste->first, nullptr);
}

TEST(ProzessPrmListe, SortIsStableAndAscending)
{
    ProzessPrmListe2 liste;
    // Sorting an empty list reports 1 instead of 0.
    EXPECT_EQ(liste.Sortiere(), 1);
    const ProzessPrm a = Block({2, 1}, {}, {}, "a");
    const ProzessPrm b = Block({1, 5}, {}, {}, "b");
    const ProzessPrm c = Block({1, 3}, {}, {}, "c");
    liste.FuegeEin(99, &a);
    liste.FuegeEin(99, &b);
    liste.FuegeEin(99, &c);
    EXPECT_EQ(liste.Sortiere(), 0);
    EXPECT_EQ(AlleSchluessel(liste), (std::vector<std::vector<std::int32_t>>{{1, 3}, {1, 5}, {2, 1}}));

    // Equal keys keep their order.
    ProzessPrmListe2 gleich;
    const ProzessPrm x = Block({4}, {}, {}, "x");
    const ProzessPrm y = Block({4}, {}, {}, "y");
    const ProzessPrm z = Block({3}, {}, {}, "z");
    gleich.FuegeEin(99, &x);
    gleich.FuegeEin(99, &y);
    gleich.FuegeEin(99, &z);
    // The order x, y, z becomes z, x, y: the smaller key moves to the front, and x stays ahead of
    // y.
    gleich.Sortiere();
    ProzessPrm p;
    gleich.HoleNachIndex(1, &p);
    EXPECT_STREQ(p.name, "x");
    gleich.HoleNachIndex(2, &p);
    EXPECT_STREQ(p.name, "y");
    // Sorting must also repair the backward links, which a walk by index would not reveal.
    EXPECT_EQ(gleich.first->previous, nullptr);
    EXPECT_EQ(gleich.first->next->previous, gleich.first);
}

TEST(ProzessPrmListe, NearestBlock)
{
    ProzessPrmListe2 liste;
    ProzessPrm out;
    EXPECT_EQ(liste.SucheNaechsten(1, 1, &out), -1);
    const ProzessPrm einSchluessel = Block({15}, {}, {});
    liste.FuegeVorneEin(&einSchluessel);
    // The list is not empty, but its one block has a single key, and the search needs two.
    EXPECT_EQ(liste.SucheNaechsten(1, 1, &out), -3);
    const ProzessPrm a = Block({10, 1}, {}, {}, "a");
    const ProzessPrm b = Block({20, 1}, {}, {}, "b");
    const ProzessPrm c = Block({20, 5}, {}, {}, "c");
    liste.FuegeEin(99, &a);
    liste.FuegeEin(99, &b);
    liste.FuegeEin(99, &c);
    // The first key is settled before the second. 10 and 20 are both 5 away from 15, so the
    // earlier 10 wins, and c is not considered although its second key 5 is closer to 4.
    EXPECT_EQ(liste.SucheNaechsten(15, 4, &out), 0);
    EXPECT_STREQ(out.name, "a");  // equal distance: the earlier block
    // Now 20 is closer to 16 than 10 is, and among b and c the second key 5 is closer to 4 than 1.
    EXPECT_EQ(liste.SucheNaechsten(16, 4, &out), 0);
    EXPECT_STREQ(out.name, "c");
}

TEST(ProzessPrmListe, CornerSearches)
{
    ProzessPrmListe2 liste;
    ProzessPrm out;
    // An empty list gives 1, in contrast to the negative codes for a missing neighbour below.
    EXPECT_EQ(liste.SucheUntenUnten(1, 1, &out), 1);
    for (std::int32_t k0 : {10, 20})
        for (std::int32_t k1 : {100, 200}) {
            const ProzessPrm b = Block({k0, k1}, {}, {});
            liste.FuegeEin(99, &b);
        }
    // The first word of the method name picks the side for the first key, the second word the side
    // for the second key. For 15 and 150, UntenOben therefore takes 10 from below and 200 from
    // above.
    EXPECT_EQ(liste.SucheUntenUnten(15, 150, &out), 0);
    EXPECT_EQ(Schluessel(out), (std::vector<std::int32_t>{10, 100}));
    EXPECT_EQ(liste.SucheUntenOben(15, 150, &out), 0);
    EXPECT_EQ(Schluessel(out), (std::vector<std::int32_t>{10, 200}));
    EXPECT_EQ(liste.SucheObenUnten(15, 150, &out), 0);
    EXPECT_EQ(Schluessel(out), (std::vector<std::int32_t>{20, 100}));
    EXPECT_EQ(liste.SucheObenOben(15, 150, &out), 0);
    EXPECT_EQ(Schluessel(out), (std::vector<std::int32_t>{20, 200}));
    // -1 means that no first key lies on the wanted side, as nothing is below 5 or above 25. -2
    // means that the first key was found but the second key has no neighbour there.
    EXPECT_EQ(liste.SucheUntenUnten(5, 150, &out), -1);
    EXPECT_EQ(liste.SucheObenOben(25, 150, &out), -1);
    EXPECT_EQ(liste.SucheUntenOben(15, 250, &out), -2);
    EXPECT_EQ(liste.SucheObenUnten(15, 50, &out), -2);
}


// A full two-by-two grid: first keys 10 and 20, second keys 100 and 200.
void Gitter(ProzessPrmListe2& liste)
{
    const ProzessPrm b1 = Block({20, 200}, {7, -7}, {4.0}, "g");
    const ProzessPrm b2 = Block({10, 200}, {3, -3}, {2.0}, "g");
    const ProzessPrm b3 = Block({20, 100}, {4, -4}, {3.0}, "g");
    const ProzessPrm b4 = Block({10, 100}, {1, -1}, {1.0}, "g");
    // Inserting at the front gives the order (10, 100), (20, 100), (10, 200), (20, 200). This is
    // not ascending, so the interpolation test starts from an unsorted list.
    for (const ProzessPrm* b : {&b1, &b2, &b3, &b4})
        liste.FuegeVorneEin(b);
}


TEST(ProzessPrmListe, InterpolationOverTheGrid)
{
    ProzessPrmListe2 liste;
    ProzessPrm out;
    EXPECT_EQ(liste.InterpoliereBlock(1, 1, &out), -1);
    Gitter(liste);

    struct Fall
    {
        std::int32_t a;
        std::int32_t b;
        std::vector<std::int32_t> ints;
        double d;
    };
    // Grid points return the stored values, and points on an edge mix two blocks: at (15, 100) the
    // integers 1 and 4 give 2.5, cut to 2, and -2.5 is cut to -2. In the middle the doubles 2.0
    // and 3.0 of the two edges give 2.5.
    for (const Fall& f : {Fall{10, 100, {1, -1}, 1.0}, Fall{20, 200, {7, -7}, 4.0}, Fall{10, 200, {3, -3}, 2.0},
                          Fall{15, 100, {2, -2}, 2.0}, Fall{15, 200, {5, -5}, 3.0}, Fall{10, 150, {2, -2}, 1.5},
                          Fall{15, 150, {3, -3}, 2.5}}) {
        SCOPED_TRACE(std::to_string(f.a) + ", " + std::to_string(f.b));
        ASSERT_EQ(liste.InterpoliereBlock(f.a, f.b, &out), 0);
        EXPECT_EQ(Schluessel(out), (std::vector<std::int32_t>{f.a, f.b}));
        EXPECT_EQ(std::vector<std::int32_t>(out.IPrm, out.IPrm + out.IPrmLen), f.ints);
        EXPECT_EQ(out.DPrm[0], f.d);
    }
    // Below every first key and above every second key: an empty block.
    ASSERT_EQ(liste.InterpoliereBlock(5, 300, &out), 0);
    // The call still returns 0 here, so a caller has to look at the lengths to notice that nothing
    // was found.
    EXPECT_EQ(out.OPrmLen, 0);
    EXPECT_EQ(out.DPrmLen, 0);
    // Above every first key: the corner block found below.
    ASSERT_EQ(liste.InterpoliereBlock(30, 100, &out), 0);
    // The keys stay 20, 100 and are not set to the requested 30, 100, since nothing was
    // interpolated.
    EXPECT_EQ(Schluessel(out), (std::vector<std::int32_t>{20, 100}));
    // The list itself is now sorted.
    EXPECT_EQ(AlleSchluessel(liste).front(), (std::vector<std::int32_t>{10, 100}));
}

TEST(ProzessPrmListe, TwoBlockInterpolation)
{
    ProzessPrmListe2 liste;
    const ProzessPrm a = Block({10, 5}, {1, -3}, {1.0}, "A");
    const ProzessPrm b = Block({20, 9}, {4, -8}, {3.0}, "B");
    ProzessPrm out = Block({0}, {}, {}, "vorher");

    // The arguments are the wanted key value, the index of that key, the two blocks and the
    // result. A value equal to the key of a yields the contents of a.
    EXPECT_EQ(liste.InterpoliereZwischenBloecken(10, 0, &a, &b, &out), 0);
    EXPECT_EQ(out.IPrm[0], 1);
    EXPECT_EQ(out.OPrm[0], 10);
    EXPECT_STREQ(out.name, "A");
    // 12 lies 2 / 10 of the way from 10 to 20: 1 + 0.2 * 3 = 1.6, -3 + 0.2 * -5 = -4 and 1 + 0.2 *
    // 2 = 1.4. Only the selected key is replaced, the other key and the name come from a.
    EXPECT_EQ(liste.InterpoliereZwischenBloecken(12, 0, &a, &b, &out), 0);
    EXPECT_EQ(out.IPrm[0], 1);   // 1.6 truncated
    EXPECT_EQ(out.IPrm[1], -4);  // -4.0
    EXPECT_DOUBLE_EQ(out.DPrm[0], 1.4);
    EXPECT_EQ(out.OPrm[0], 12);
    EXPECT_EQ(out.OPrm[1], 5);
    // The blocks are passed in reverse order, which must not matter. Outside their range the
    // values are not extrapolated, but the selected key still becomes 5.
    EXPECT_EQ(liste.InterpoliereZwischenBloecken(5, 0, &b, &a, &out), 0);
    EXPECT_STREQ(out.name, "A");  // below both: the smaller key
    EXPECT_EQ(out.OPrm[0], 5);
    EXPECT_EQ(liste.InterpoliereZwischenBloecken(25, 0, &a, &b, &out), 0);
    EXPECT_STREQ(out.name, "B");

    const ProzessPrm gleich = Block({10, 9}, {4, -8}, {3.0}, "G");
    // Equal keys leave no distance to divide by, so the plain mean is used whatever the wanted
    // value is.
    EXPECT_EQ(liste.InterpoliereZwischenBloecken(77, 0, &a, &gleich, &out), 0);
    EXPECT_EQ(out.IPrm[0], 2);   // (1 + 4) / 2 truncated
    EXPECT_EQ(out.IPrm[1], -5);  // (-3 - 8) / 2 toward zero
    EXPECT_EQ(out.DPrm[0], 2.0);
    EXPECT_EQ(out.OPrm[0], 77);

    ProzessPrm unveraendert = Block({1}, {}, {}, "U");
    const ProzessPrm andereLaenge = Block({10, 5}, {1}, {1.0}, "X");
    // Blocks with different array lengths give -1, and key index 2 is out of range for two keys
    // and gives -2. Both leave the result block alone.
    EXPECT_EQ(liste.InterpoliereZwischenBloecken(12, 0, &a, &andereLaenge, &unveraendert), -1);
    EXPECT_EQ(liste.InterpoliereZwischenBloecken(12, 2, &a, &b, &unveraendert), -2);
    EXPECT_STREQ(unveraendert.name, "U");
}

TEST(ProzessPrmDatei, WritesThirtyCrLfLinesAndReadsBackReversed)
{
    TempOrdner ordner;
    ProzessPrmListe2 liste;
    DreiBloecke(liste);
    ASSERT_EQ(liste.SchreibeDatei(ordner.Pfad(), "prm.txt"), 0);
    const std::string text = LeseDatei(ordner.Datei("prm.txt"));
    const auto zeilen = ZeilenCrLf(text);
    // Five header lines, eight lines for each of the three blocks and one closing line make 5 + 24
    // + 1 = 30.
    ASSERT_EQ(zeilen.size(), 30u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 30);
    EXPECT_EQ(zeilen[0], "Log");
    EXPECT_EQ(zeilen[1].rfind("Log \t Erzeugungszeit (GM) : ", 0), 0u);
    // The time itself changes from run to run, so only its length of 24 characters is checked.
    EXPECT_EQ(zeilen[1].size(), std::string("Log \t Erzeugungszeit (GM) : ").size() + 24);
    EXPECT_EQ(zeilen[3], "Anzahl \t ProzessPrm : 3");
    EXPECT_EQ(zeilen[5], "ProzessPrm \t 0");
    EXPECT_EQ(zeilen[6], "Name \t Erster");
    EXPECT_EQ(zeilen[7], "OPrmLen \t 3");
    EXPECT_EQ(zeilen[8], "OPrm \t 2 \t 1 \t 0");
    EXPECT_EQ(zeilen[10], "IPrm \t 1 \t -2 \t 3");
    EXPECT_EQ(zeilen[12], "DPrm \t 0.500000 \t -1.250000");
    // The number behind ProzessPrm rises by two per block, so the second block carries 2 and the
    // third 4.
    EXPECT_EQ(zeilen[13], "ProzessPrm \t 2");
    EXPECT_EQ(zeilen[17], "IPrmLen \t 0");
    // An empty array still takes a line with its keyword, which keeps every block at eight lines.
    EXPECT_EQ(zeilen[18], "IPrm");
    EXPECT_EQ(zeilen[21], "ProzessPrm \t 4");
    EXPECT_EQ(zeilen[29], "Log");

    ProzessPrmListe2 gelesen;
    ASSERT_EQ(gelesen.LeseDatei(ordner.Pfad(), "prm.txt"), 0);
    ASSERT_EQ(gelesen.count, 3);
    EXPECT_EQ(AlleSchluessel(gelesen),
              (std::vector<std::vector<std::int32_t>>{{3, 1, 0}, {2, 2, 0}, {2, 1, 0}}));
    ProzessPrm p;
    // The order is reversed, so index 2 holds the block that was written first. Its doubles 0.5
    // and -1.25 survive the six decimals exactly.
    gelesen.HoleNachIndex(2, &p);
    ProzessPrm original;
    liste.HoleNachIndex(0, &original);
    EXPECT_TRUE(Gleich(p, original));

    // Writing the reversed list restores the first file's order; reading twice doubles.
    ASSERT_EQ(gelesen.SchreibeDatei(ordner.Pfad(), "zurueck.txt"), 0);
    ProzessPrmListe2 zweimal;
    ASSERT_EQ(zweimal.LeseDatei(ordner.Pfad(), "zurueck.txt"), 0);
    EXPECT_EQ(AlleSchluessel(zweimal), AlleSchluessel(liste));
    ASSERT_EQ(zweimal.LeseDatei(ordner.Pfad(), "zurueck.txt"), 0);
    EXPECT_EQ(zweimal.count, 6);
    // Both passes put the same sequence in the list, so the expected result is the sequence
    // written twice.
    auto doppelt = AlleSchluessel(liste);
    const auto einfach = doppelt;
    doppelt.insert(doppelt.end(), einfach.begin(), einfach.end());
    EXPECT_EQ(AlleSchluessel(zweimal), doppelt);
}

TEST(ProzessPrmDatei, NamesNumbersAndEmptyLists)
{
    TempOrdner ordner;
    ProzessPrmListe2 liste;
    const ProzessPrm ohneName = Block({1}, {}, {0.1234567, -2.0, 1e20}, "");
    liste.FuegeVorneEin(&ohneName);
    const ProzessPrm mitLeerzeichen = Block({2}, {}, {}, "zwei Worte");
    liste.FuegeVorneEin(&mitLeerzeichen);
    // An empty folder is allowed when the file name already holds the whole path.
    ASSERT_EQ(liste.SchreibeDatei("", ordner.Datei("namen.txt")), 0);
    const auto zeilen = ZeilenCrLf(LeseDatei(ordner.Datei("namen.txt")));
    EXPECT_EQ(zeilen[6], "Name \t zwei Worte");
    EXPECT_EQ(zeilen[14], "Name");
    // Doubles are written in fixed notation with six decimals, so 0.1234567 is rounded and 1e20 is
    // spelled out in full.
    EXPECT_EQ(zeilen[20], "DPrm \t 0.123457 \t -2.000000 \t 100000000000000000000.000000");

    ProzessPrmListe2 gelesen;
    ASSERT_EQ(gelesen.LeseDatei(ordner.Pfad(), "namen.txt"), 0);
    ProzessPrm p;
    gelesen.HoleNachIndex(0, &p);
    // The line of an unnamed block holds just its keyword, and the reader then takes that keyword
    // as the name. Of a name with a space only the first word comes back, as checked below.
    EXPECT_STREQ(p.name, "Name");
    EXPECT_EQ(p.DPrm[0], 0.123457);
    EXPECT_EQ(p.DPrm[2], 1e20);
    gelesen.HoleNachIndex(1, &p);
    EXPECT_STREQ(p.name, "zwei");

    ProzessPrmListe2 leer;
    ASSERT_EQ(leer.SchreibeDatei(ordner.Pfad(), "leer.txt"), 0);
    // The five header lines and the closing line remain when there are no blocks.
    EXPECT_EQ(ZeilenCrLf(LeseDatei(ordner.Datei("leer.txt"))).size(), 6u);
    EXPECT_EQ(gelesen.LeseDatei(ordner.Pfad(), "leer.txt"), -1);
    // A failed read does not remove blocks that were already in the list.
    EXPECT_EQ(gelesen.count, 2);

    EXPECT_EQ(gelesen.LeseDatei(ordner.Pfad(), "fehlt.txt"), -1);
    SchreibeDatei(ordner.Datei("null.txt"), "");
    EXPECT_EQ(gelesen.LeseDatei(ordner.Pfad(), "null.txt"), -1);
    EXPECT_EQ(liste.SchreibeDatei(ordner.Datei("kein/ordner"), "x.txt"), -1);
}

TEST(ProzessPrmDatei, ReaderFollowsTheGrammar)
{
    const std::string block =
        "ProzessPrm \t 0\n"
        "Name \t B\n"
        "OPrmLen \t 3\n"
        "OPrm \t 1 \t 2\n"  // fewer values than the count: the last one repeats
        "IPrmLen \t 2\n"
        "IPrm \t 5 \t 6 \t 7\n"  // values beyond the count are ignored
        "DPrmLen \t 1\n"
        "DPrm \t 2.5\n";
    ProzessPrmListe2 liste;
    // No Log line at all; the count line comes first and any other line ends the blocks.
    EXPECT_EQ(liste.LeseText(0, ("Anzahl : 99\n" + block + "Ende\n").c_str()), 0);
    ASSERT_EQ(liste.count, 1);
    ProzessPrm p;
    liste.HoleNachIndex(0, &p);
    EXPECT_EQ(Schluessel(p), (std::vector<std::int32_t>{1, 2, 2}));
    EXPECT_EQ(p.IPrmLen, 2);
    EXPECT_EQ(p.IPrm[1], 6);
    EXPECT_EQ(p.DPrm[0], 2.5);

    struct Fall
    {
        const char* name;
        std::string text;
        int ergebnis;
        std::int32_t bloecke;
    };
    // Ends right before the first block, so each case adds just the part it is about.
    const std::string kopf = "Log\nAnzahl \t ProzessPrm : 1\nLog\n";
    const Fall faelle[] = {
        {"nothing but comments", "Log\nLog\n", -1, 0},
        {"no block behind the count line", kopf + "Log\nEtwas\n", 0, 0},
        {"end inside a block", kopf + "ProzessPrm \t 0\nName \t B\n", -1, 0},
        {"end right after the doubles", kopf + block, -1, 1},
        {"negative count", kopf + "ProzessPrm\nName \t B\nOPrmLen \t -1\nOPrm\nIPrmLen \t 0\nIPrm\nDPrmLen \t 0\nDPrm\nLog\n", -1, 0},
        {"count too large", kopf + "ProzessPrm\nName \t B\nOPrmLen \t 1048577\nOPrm \t 1\nIPrmLen \t 0\nIPrm\nDPrmLen \t 0\nDPrm\nLog\n", -1, 0},
        {"count line without tab", kopf + "ProzessPrm\nName \t B\nOPrmLen 1\nOPrm \t 1\nIPrmLen \t 0\nIPrm\nDPrmLen \t 0\nDPrm\nLog\n", -1, 0},
        {"array line without keyword", kopf + "ProzessPrm\nName \t B\nOPrmLen \t 1\nXYZ \t 1\nIPrmLen \t 0\nIPrm\nDPrmLen \t 0\nDPrm\nLog\n", -1, 0},
        {"array line without value", kopf + "ProzessPrm\nName \t B\nOPrmLen \t 1\nOPrm\nIPrmLen \t 0\nIPrm\nDPrmLen \t 0\nDPrm\nLog\n", -1, 0},
        {"second block broken, first kept", kopf + block + "ProzessPrm\nName \t C\nOPrmLen \t x\n", -1, 1},
    };
    // A fault inside a block discards that block and gives -1, while blocks completed before it
    // stay. This is why the result and the count are checked separately.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ProzessPrmListe2 l;
        EXPECT_EQ(l.LeseText(0, f.text.c_str()), f.ergebnis);
        EXPECT_EQ(l.count, f.bloecke);
    }
}

TEST(ProzessPrmText, LineEndsAndEmptyLines)
{
    ProzessPrmListe2 quelle;
    DreiBloecke(quelle);
    TempOrdner ordner;
    quelle.SchreibeDatei(ordner.Pfad(), "t.txt");
    std::string crlf = LeseDatei(ordner.Datei("t.txt"));
    std::string lf;
    std::string cr;
    std::string leerzeilen;
    // Derives three variants of the same text: LF only, CR only, and one with extra mixed empty
    // lines behind every line.
    for (char c : LeseDatei(ordner.Datei("t.txt"))) {
        if (c != '\r')
            lf += c;
        if (c != '\n')
            cr += c;
        leerzeilen += c;
        if (c == '\n')
            leerzeilen += "\r\n\n";
    }
    for (const std::string* text : {&crlf, &lf, &cr, &leerzeilen}) {
        ProzessPrmListe2 liste;
        EXPECT_EQ(liste.LeseText(0, text->c_str()), 0);
        EXPECT_EQ(AlleSchluessel(liste),
                  (std::vector<std::vector<std::int32_t>>{{3, 1, 0}, {2, 2, 0}, {2, 1, 0}}));
    }
    // The file reader takes LF and CR line ends too.
    for (const std::string* text : {&lf, &cr}) {
        SchreibeDatei(ordner.Datei("anders.txt"), *text);
        ProzessPrmListe2 liste;
        EXPECT_EQ(liste.LeseDatei(ordner.Pfad(), "anders.txt"), 0);
        EXPECT_EQ(liste.count, 3);
    }

    // Ending with the last double line and its line end: -1, all blocks kept;
    // without that line end the last block is missing.
    const std::size_t ende = crlf.rfind("Log");
    // The last Log is the closing line, so the cut leaves a text that ends with the DPrm line of
    // the third block and its CR LF.
    const std::string mitZeilenende = crlf.substr(0, ende);
    ProzessPrmListe2 a;
    EXPECT_EQ(a.LeseText(0, mitZeilenende.c_str()), -1);
    EXPECT_EQ(a.count, 3);
    // Drops the final CR LF. A line counts only when a line end follows, so the third block is
    // incomplete.
    const std::string ohneZeilenende = mitZeilenende.substr(0, mitZeilenende.size() - 2);
    ProzessPrmListe2 b;
    EXPECT_EQ(b.LeseText(0, ohneZeilenende.c_str()), -1);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.LeseText(0, nullptr), -1);
}

TEST(ProzessPrmText, NextLine)
{
    ProzessPrmListe2 liste;
    const char* text = "ab\r\n\ncd\nef";
    std::int32_t ende = -1;
    // The line end is returned as the index of the first CR or LF behind the line, here 2 for
    // "ab".
    EXPECT_EQ(liste.NaechsteZeile(text, 0, &ende), 0);
    EXPECT_EQ(ende, 2);
    EXPECT_EQ(liste.NaechsteZeile(text, 3, &ende), 0);  // skips the run and the empty line
    EXPECT_EQ(ende, 7);
    // "ef" starts at 8 but has no line end, so it is not a line. Text made of line ends alone
    // holds no line either.
    EXPECT_EQ(liste.NaechsteZeile(text, 8, &ende), -1);
    EXPECT_EQ(liste.NaechsteZeile("\r\n", 0, &ende), -1);
}


// The word buffer as a big-endian writer produces it: every word reversed, and every
// double reversed over its eight bytes.
std::vector<std::int32_t> AndereByteFolge(const std::vector<std::int32_t>& worte)
{
    auto umdrehen = [](std::int32_t w) {
        // Shifting as unsigned keeps a negative word from filling the upper bits with its sign. As
        // an example, 0x00000001 becomes 0x01000000.
        const auto u = static_cast<std::uint32_t>(w);
        return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
    };
    std::vector<std::int32_t> aus(worte.size());
    // The header has 65 words, the last of which is the block count.
    for (std::size_t k = 0; k < 65; ++k)
        aus[k] = umdrehen(worte[k]);
    std::size_t pos = 65;
    // The buffer must hold complete blocks, because the loop ends at the buffer size and does not
    // read the block count. Each block has one leading word, 64 name words, then keys, integers
    // and doubles, each behind its own count.
    while (pos < worte.size()) {
        aus[pos] = umdrehen(worte[pos]);
        ++pos;
        std::copy(worte.begin() + static_cast<std::ptrdiff_t>(pos), worte.begin() + static_cast<std::ptrdiff_t>(pos) + 64,
                  aus.begin() + static_cast<std::ptrdiff_t>(pos));  // name bytes stand as they are
        pos += 64;
        for (int feld = 0; feld < 2; ++feld) {
            // The count is taken from the unswapped input; the swapped one would be useless as a
            // loop limit.
            const std::int32_t n = worte[pos];
            aus[pos] = umdrehen(n);
            ++pos;
            for (std::int32_t k = 0; k < n; ++k, ++pos)
                aus[pos] = umdrehen(worte[pos]);
        }
        const std::int32_t nD = worte[pos];
        aus[pos] = umdrehen(nD);
        ++pos;
        // A double covers two words, so swapping each word alone would leave its halves in the
        // wrong order. The bytes go through memcpy because a word position need not be aligned for
        // a double.
        for (std::int32_t k = 0; k < nD; ++k, pos += 2) {
            unsigned char bytes[8];
            std::memcpy(bytes, &worte[pos], 8);
            std::reverse(bytes, bytes + 8);
            std::memcpy(&aus[pos], bytes, 8);
        }
    }
    return aus;
}


TEST(ProzessPrmBinaer, SizeChecksAndRoundTrip)
{
    ProzessPrmListe2 liste;
    DreiBloecke(liste);
    const std::int32_t groesse = liste.BinaerGroesse();
    // 68 is one leading word, 64 name words and three counts; each double adds two words. The sum
    // is 65 + 78 + 73 + 72 = 288.
    EXPECT_EQ(groesse, 65 + (68 + 3 + 3 + 4) + (68 + 3 + 0 + 2) + (68 + 3 + 1 + 0));

    std::vector<std::int32_t> knapp(static_cast<std::size_t>(groesse - 1), 0x5A5A5A5A);
    // A buffer that is one word short gets the needed size back as a negative number, and not a
    // single word is written.
    EXPECT_EQ(liste.SchreibeBinaer(groesse - 1, knapp.data()), -groesse);
    EXPECT_TRUE(std::all_of(knapp.begin(), knapp.end(), [](std::int32_t w) { return w == 0x5A5A5A5A; }));

    std::vector<std::int32_t> worte(static_cast<std::size_t>(groesse), 0x5A5A5A5A);
    ASSERT_EQ(liste.SchreibeBinaer(groesse, worte.data()), groesse);
    EXPECT_EQ(worte[0], 1);
    EXPECT_EQ(worte[1], 0);
    EXPECT_TRUE(std::all_of(worte.begin() + 3, worte.begin() + 64, [](std::int32_t w) { return w == 0; }));
    EXPECT_EQ(worte[64], 3);
    EXPECT_EQ(worte[65], 0);

    ProzessPrmListe2 gelesen;
    const ProzessPrm alt = Block({9}, {}, {});
    gelesen.FuegeVorneEin(&alt);  // the binary reader empties the list first
    EXPECT_EQ(gelesen.LeseBinaer(groesse, worte.data()), groesse);
    ASSERT_EQ(gelesen.count, 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        ProzessPrm a;
        ProzessPrm b;
        liste.HoleNachIndex(i, &a);
        // The reader reverses the order, so block i is compared with block 2 - i.
        gelesen.HoleNachIndex(2 - i, &b);
        EXPECT_TRUE(Gleich(a, b));
    }

    const auto anders = AndereByteFolge(worte);
    // The leading 1 appears as 0x01000000 in the other byte order, and reading such a buffer must
    // give the same list as reading the native one.
    EXPECT_EQ(anders[0], 16777216);
    ProzessPrmListe2 vertauscht;
    EXPECT_EQ(vertauscht.LeseBinaer(groesse, anders.data()), groesse);
    ASSERT_EQ(vertauscht.count, 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        ProzessPrm a;
        ProzessPrm b;
        // Both lists were read and so are reversed alike; the same index is used on both sides.
        gelesen.HoleNachIndex(i, &a);
        vertauscht.HoleNachIndex(i, &b);
        EXPECT_TRUE(Gleich(a, b));
    }

    ProzessPrmListe2 leer;
    std::vector<std::int32_t> leerWorte(65);
    EXPECT_EQ(leer.SchreibeBinaer(65, leerWorte.data()), 65);
    // A header without blocks is valid input: the call succeeds and leaves the list empty, unlike
    // reading an empty list from text.
    EXPECT_EQ(gelesen.LeseBinaer(65, leerWorte.data()), 65);
    EXPECT_EQ(gelesen.count, 0);
}

TEST(ProzessPrmBinaer, UnknownVersionsAndCutBuffers)
{
    ProzessPrmListe2 liste;
    DreiBloecke(liste);
    const std::int32_t groesse = liste.BinaerGroesse();
    std::vector<std::int32_t> worte(static_cast<std::size_t>(groesse));
    liste.SchreibeBinaer(groesse, worte.data());

    ProzessPrmListe2 ziel;
    DreiBloecke(ziel);
    // The first two words must be 1 and 0. Changing either one is refused before the list is
    // emptied, so its three blocks remain.
    for (const auto& kopf : {std::make_pair(2, 0), std::make_pair(1, 1)}) {
        auto falsch = worte;
        falsch[0] = kopf.first;
        falsch[1] = kopf.second;
        EXPECT_EQ(ziel.LeseBinaer(groesse, falsch.data()), 1);
        EXPECT_EQ(ziel.count, 3);
    }
    // 64 words cannot hold the header, and this too is refused before the list changes.
    EXPECT_EQ(ziel.LeseBinaer(64, worte.data()), 1);
    EXPECT_EQ(ziel.count, 3);

    // Cut inside the third block: two blocks, position after the second.
    const std::int32_t nachZweitem = 65 + (68 + 3 + 3 + 4) + (68 + 3 + 0 + 2);
    // The second block ends at word 216. The cuts at 217, 282 and 287 stop after the leading word,
    // after the key count, and just before the count of doubles. The result always names the end
    // of the last complete block.
    for (std::int32_t schnitt : {nachZweitem + 1, nachZweitem + 66, groesse - 1}) {
        EXPECT_EQ(ziel.LeseBinaer(schnitt, worte.data()), nachZweitem);
        EXPECT_EQ(ziel.count, 2);
    }
    // A negative block count reads as no block; a negative length ends the reading.
    auto negativ = worte;
    negativ[64] = -3;
    // The header itself was accepted, so 65 words are reported and the old blocks are gone.
    EXPECT_EQ(ziel.LeseBinaer(groesse, negativ.data()), 65);
    EXPECT_EQ(ziel.count, 0);
    negativ = worte;
    // Index 130 follows from 65 header words, one leading word and 64 name words.
    negativ[65 + 65] = -1;  // OPrmLen of the first block
    EXPECT_EQ(ziel.LeseBinaer(groesse, negativ.data()), 65);
    EXPECT_EQ(ziel.count, 0);
    // More blocks announced than present: stops at the end of the buffer.
    auto mehr = worte;
    mehr[64] = 100;
    // The position reached is the full 288 words, so the reader stops there without an error and
    // keeps the three blocks.
    EXPECT_EQ(ziel.LeseBinaer(groesse, mehr.data()), groesse);
    EXPECT_EQ(ziel.count, 3);
}

} // namespace core_prozessprm
