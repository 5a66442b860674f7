/*
 * Exercises the functions that move parameter blocks between a block store and a linked list of
 * entries keyed by {0, block number, set number}. The list functions reach the store through the
 * ParameterZugriff interface, which Bloecke implements by forwarding to a real store. Storing puts
 * an entry at the front of the list, so the expected orders below run from newest to oldest.
 * Loading finds an entry by its key and writes it back through the same interface.
 */
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"
#include "interpolation/interpolationsparameter.h"
#include "interpolation/parameterliste.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace interpolation_parameterliste {

// The real block store seen through the facade's parameter operations.
class Bloecke : public ParameterZugriff {
public:
    // The raw pointers carry no length. The caller's arrays must hold as many values as the block
    // takes.
    int SetzeParameter(int nummer, int* ints, double* doubles) override
    {
        ++saetze;
        store.Setze(nummer, ints, doubles);
        return 0;
    }
    int HoleParameter(int nummer, int* ints, double* doubles) override
    {
        store.Hole(nummer, ints, doubles);
        return 0;
    }
    // Asks the class and not the store member, because the sizes depend on the block number alone.
    int HoleParameterGroesse(int nummer, int* ints, int* doubles) override
    {
        InterpolationsParameterBloecke::Groesse(nummer, ints, doubles);
        return 0;
    }
    int HoleParameterName(int nummer, char* aus) override
    {
        store.Name(nummer, aus);
        return 0;
    }
    int SetzeParameterName(int nummer, const char* name) override
    {
        store.SetzeName(nummer, name);
        return 0;
    }
    InterpolationsParameterBloecke store;
    // Counts calls of SetzeParameter, so a test can tell an untouched block from one rewritten
    // with equal values. Setting a name is not counted.
    int saetze = 0;
};

// Copies the keys from front to back, so comparing the result checks both the contents and the
// order of the list.
std::vector<std::vector<int>> Schluessel(const ProzessPrmListe2& liste)
{
    std::vector<std::vector<int>> s;
    for (const ProzessPrmKnoten* k = liste.first; k != nullptr; k = k->next)
        s.emplace_back(k->block.OPrm, k->block.OPrm + k->block.OPrmLen);
    return s;
}

TEST(ParameterListe, StoringTheSameKeyTwiceKeepsOneEntryAtTheFront)
{
    Bloecke b;
    ProzessPrmListe2 liste;
    SpeichereParameterInListe(b, 2000, 1, &liste);
    SpeichereParameterInListe(b, 1, 1, &liste);
    // The key {0, 2000, 1} is already in the list behind {0, 1, 1}. Storing it again must move it
    // to the front without leaving the old entry behind.
    SpeichereParameterInListe(b, 2000, 1, &liste);
    EXPECT_EQ(Schluessel(liste), (std::vector<std::vector<int>>{{0, 2000, 1}, {0, 1, 1}}));
    EXPECT_EQ(liste.first->block.IPrmLen, 10);
    EXPECT_EQ(liste.first->block.DPrmLen, 1);
    EXPECT_STREQ(liste.first->block.name, "ID_BMINTERPOLATION_PRM");
}

TEST(ParameterListe, NumberWithoutBlockStoresZerosUnderTheUnknownName)
{
    Bloecke b;
    ProzessPrmListe2 liste;
    // The store has no block 8001, yet an entry is still made, with 40 ints and 20 doubles.
    SpeichereParameterInListe(b, 8001, 0, &liste);
    const ProzessPrm& e = liste.first->block;
    EXPECT_EQ(e.IPrmLen, 40);
    EXPECT_EQ(e.DPrmLen, 20);
    EXPECT_STREQ(e.name, "ID_UNBEKANNT_PRM");
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(e.IPrm[i], 0);
}

TEST(ParameterListe, StoreAllThenLoadAllReproducesValuesAndNames)
{
    Bloecke quelle;
    quelle.store.SetzeFesteVorgaben(0x3fff);
    for (int f : kListenBloecke) {
        std::vector<int> ints(40);
        std::vector<double> doubles(30);
        // Makes the values differ by block and by index, so a swapped block or a shifted index
        // shows. Block 2000 starts with 6000, 6001, 6002.
        for (int i = 0; i < 40; ++i)
            ints[i] = f * 3 + i;
        for (int i = 0; i < 30; ++i)
            doubles[i] = f + 0.25 * i;
        quelle.store.Setze(f, ints.data(), doubles.data());
        quelle.store.SetzeName(f, ("Satz " + std::to_string(f)).c_str());
    }
    ProzessPrmListe2 liste;
    SpeichereAlleParameterInListe(quelle, &liste, 4);
    std::vector<std::vector<int>> erwartet;
    // Inserting at the front mirrors what storing does to the list, so the block stored last comes
    // first.
    for (int f : kListenBloecke)
        erwartet.insert(erwartet.begin(), {0, f, 4});
    EXPECT_EQ(Schluessel(liste), erwartet);

    // Starts without the values and names set in the source, so a match has to come from the list.
    Bloecke ziel;
    LadeAlleParameterAusListe(ziel, &liste, 4);
    for (int f : kListenBloecke) {
        SCOPED_TRACE(f);
        const ParameterBlock* a = quelle.store.Block(f);
        const ParameterBlock* z = ziel.store.Block(f);
        // Compares the whole arrays bit for bit, including slots beyond the number of values the
        // block uses.
        EXPECT_EQ(std::memcmp(a->ints, z->ints, sizeof a->ints), 0);
        EXPECT_EQ(std::memcmp(a->doubles, z->doubles, sizeof a->doubles), 0);
        EXPECT_STREQ(a->name, z->name);
    }
}

TEST(ParameterListe, LoadOfAnAbsentKeyChangesNothing)
{
    Bloecke b;
    ProzessPrmListe2 liste;
    SpeichereParameterInListe(b, 2000, 1, &liste);
    // Changes the name after storing. A load that wrongly took the entry of set 1 would bring the
    // stored name back.
    b.store.SetzeName(2000, "eigen");
    // The first load has the right block but an unknown set, the second an unknown block. Neither
    // may reach SetzeParameter.
    LadeParameterAusListe(b, 2000, 2, &liste);
    LadeParameterAusListe(b, 7001, 1, &liste);
    EXPECT_EQ(b.saetze, 0);
    char name[255];
    b.store.Name(2000, name);
    EXPECT_STREQ(name, "eigen");
}

// Stored entries are outside input: short ones keep the remaining values, long ones and
// long names are cut to what the block holds.
TEST(ParameterListe, LoadLaysTheEntryOverTheCurrentValuesWithinTheBlockCounts)
{
    Bloecke b;
    const int alt[4] = {1, 2, 3, 4};
    const double altD = 0.5;
    b.store.Setze(7001, alt, &altD);
    ProzessPrmListe2 liste;
    const std::int32_t kurzKey[3] = {0, 7001, 1};
    const std::int32_t kurz[2] = {70, 71};
    ProzessPrm e;
    // Gives two ints, no doubles and a null pointer for them. The ints 3 and 4 set above must
    // survive the load, giving 70, 71, 3, 4.
    e.Setze(3, kurzKey, 2, kurz, 0, nullptr, "kurz");
    liste.FuegeVorneEin(&e);
    LadeParameterAusListe(b, 7001, 1, &liste);
    const ParameterBlock* blk = b.store.Block(7001);
    EXPECT_EQ(std::vector<int>(blk->ints, blk->ints + 5), (std::vector<int>{70, 71, 3, 4, 0}));

    const std::int32_t langKey[3] = {0, 501, 2};
    std::vector<std::int32_t> viele(60, 9);
    std::vector<double> vieleD(40, 9.5);
    const std::string langerName(255, 'n');
    // Offers 60 ints, 40 doubles and a name of 255 characters to a block that takes 4 ints and 1
    // double. The zero after the last accepted value shows that the load stopped there, and the
    // name keeps 254 characters.
    e.Setze(3, langKey, 60, viele.data(), 40, vieleD.data(), langerName.c_str());
    liste.FuegeVorneEin(&e);
    LadeParameterAusListe(b, 501, 2, &liste);
    const ParameterBlock* k = b.store.Block(501);
    EXPECT_EQ(std::vector<int>(k->ints, k->ints + 5), (std::vector<int>{9, 9, 9, 9, 0}));
    EXPECT_EQ(k->doubles[0], 9.5);
    EXPECT_EQ(k->doubles[1], 0.0);
    EXPECT_EQ(std::string(k->name), langerName.substr(0, 254));
}

TEST(ParameterListe, SetNumbersInListOrderUpToCapacityAndDelete)
{
    Bloecke b;
    ProzessPrmListe2 liste;
    for (int satz : {5, 2, 9})
        SpeichereParameterInListe(b, 2000, satz, &liste);
    // An entry of another block at the front of the list, whose set number 7 must not appear in
    // the results for block 2000.
    SpeichereParameterInListe(b, 1, 7, &liste);
    int saetze[4] = {-1, -1, -1, -1};
    int anzahl = -1;
    // The list holds sets 9, 2, 5 of block 2000 in that order. With room for two, the call reports
    // 9 and 2 and must leave the third slot at -1.
    HoleSatzNummernAusListe(2000, 2, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 2);
    EXPECT_EQ(std::vector<int>(saetze, saetze + 3), (std::vector<int>{9, 2, -1}));
    LoescheParameterInListe(2000, 2, &liste);
    HoleSatzNummernAusListe(2000, 4, &anzahl, saetze, &liste);
    EXPECT_EQ(std::vector<int>(saetze, saetze + anzahl), (std::vector<int>{9, 5}));
}

} // namespace
