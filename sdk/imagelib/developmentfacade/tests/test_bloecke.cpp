/*
 * Checks how the development facade keeps its numbered parameter blocks: their sizes and names,
 * the values they start with, and how oversized counts are cut. Blocks also travel through a
 * ProzessPrmListe2: SetzeParameter fills a block, SpeichereParameterInListe puts it in the list
 * under its id and a set number, and LadeParameterAusListe or SetzeProzessPrmListe brings it back.
 * The fixture gives each of its tests a new facade and an empty list, so no state passes between
 * them. The last test uses a recording subclass to pin down which sets are loaded and in which
 * order.
 */
#include "aufzeichnendefabrik.h"

#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace developmentfacade_bloecke {

class Bloecke : public ::testing::Test
{
protected:
    // Declared before f, which is built with its address, so it is destroyed after f.
    Aufzeichnung a;
    std::unique_ptr<BildEntwicklungInterface1> f = AufzeichnendeFassade(&a);
    ProzessPrmListe2 liste;

    // Asks for the sizes first, because HoleParameter is given no buffer lengths. The doubles get
    // one spare element, so their pointer is valid even for a block without doubles.
    std::vector<int> Ints(int id)
    {
        int n = 0, m = 0;
        f->HoleParameterGroesse(id, &n, &m);
        std::vector<int> werte(n);
        std::vector<double> d(m + 1);
        f->HoleParameter(id, werte.data(), d.data());
        return werte;
    }
    // Counterpart of Ints: here the ints are the by-product and get the spare element.
    std::vector<double> Doubles(int id)
    {
        int n = 0, m = 0;
        f->HoleParameterGroesse(id, &n, &m);
        std::vector<int> werte(n + 1);
        std::vector<double> d(m);
        f->HoleParameter(id, werte.data(), d.data());
        return d;
    }
    std::string Name(int id)
    {
        char name[256] = {};
        f->HoleParameterName(id, name);
        return name;
    }
};

TEST_F(Bloecke, SizesOfPipelinesAndUnknownIds)
{
    // A count followed by four ints for each stage: 1 + 4 * 3 = 13, the size expected below.
    const int drei[13] = {3, 0, 2133, 0, 0, 4, 509, 0, 0, 6, 6021, 0, 0};
    f->SetzeParameter(1000, drei, nullptr);
    int n = 0, m = -1;
    f->HoleParameterGroesse(1000, &n, &m);
    EXPECT_EQ(n, 13);
    EXPECT_EQ(m, 0);
    // No stages were set in this block, so only the count itself remains.
    f->HoleParameterGroesse(2000, &n, &m);
    EXPECT_EQ(n, 1);
    // Ids without a block of their own still answer a size, at least the 29 ints and 16 doubles of
    // block 4000, so a caller that allocates by the answer gets usable buffers.
    for (int id : {6003, 4711}) {
        f->HoleParameterGroesse(id, &n, &m);
        EXPECT_GE(n, 29);
        EXPECT_GE(m, 16);
    }
    EXPECT_EQ(Ints(1000), std::vector<int>(drei, drei + 13));
}

TEST_F(Bloecke, OverlongPipelineIsClampedToCapacity)
{
    // Room for 80 stages, 321 ints, so the count of 80 matches the data and only the block's
    // capacity can cut it: 60 stages for block 1000, 15 for block 3000.
    std::vector<int> lang(1 + 4 * 80, 7);
    lang[0] = 80;
    f->SetzeParameter(1000, lang.data(), nullptr);
    EXPECT_EQ(Ints(1000)[0], 60);
    lang[0] = 80;
    f->SetzeParameter(3000, lang.data(), nullptr);
    EXPECT_EQ(Ints(3000)[0], 15);
    // A negative count must end as an empty pipeline.
    lang[0] = -4;
    f->SetzeParameter(8000, lang.data(), nullptr);
    EXPECT_EQ(Ints(8000)[0], 0);
}

TEST_F(Bloecke, NamesIdsAndRenames)
{
    f->SetzeParameterName(6001, "Mein Typ");
    EXPECT_EQ(Name(6001), "Mein Typ");
    // A null name brings the built-in name back. Block 1000, in contrast, ignores a rename and
    // keeps its fixed name.
    f->SetzeParameterName(6001, nullptr);
    EXPECT_EQ(Name(6001), "IDBE_BILD_TYP_PRM");
    f->SetzeParameterName(1000, "anders");
    EXPECT_EQ(Name(1000), "IDBE_BM_I2_PIPELINE_PRM");
    // 255 characters and the terminator just fill the 256 bytes that Name() provides.
    f->SetzeParameterName(4000, std::string(400, 'x').c_str());
    EXPECT_EQ(Name(4000), std::string(255, 'x'));
    int id = 0;
    EXPECT_EQ(f->HoleParameterId(&id, "IDBE_RGB_RGB_CI1_PRM"), 0);
    EXPECT_EQ(id, 14000);
    // An unknown name is not reported through the answer, which stays 0; the id of -1 is the only
    // sign.
    EXPECT_EQ(f->HoleParameterId(&id, "IDBE_NICHTS"), 0);
    EXPECT_EQ(id, -1);
}

TEST_F(Bloecke, DefaultsOfSettingsBlocks)
{
    std::vector<int> k(29, 0);
    k[1] = 1;
    k[2] = 16383;
    k[15] = -1;
    k[21] = -3;
    k[24] = -1;
    EXPECT_EQ(Ints(4000), k);
    std::vector<double> kd(16, 0.0);
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9})
        kd[i] = 1.0;
    kd[4] = 5000.0;
    EXPECT_EQ(Doubles(4000), kd);
    EXPECT_EQ(Doubles(4001), (std::vector<double>{0.5, 2.0, 0.5, 2.0, 0.5, 2.0}));
    EXPECT_EQ(Ints(6000), std::vector<int>(11, 0));
    EXPECT_EQ(Doubles(6000), (std::vector<double>{1.0, 1.0, 1.0, 1.0, 5000.0, 0.0, 0.0}));
    EXPECT_EQ(Ints(6001), (std::vector<int>{2, 0, 16, 16, 252, 252, 0, 0, 0}));
    EXPECT_EQ(Ints(6002), (std::vector<int>{1024, 1024, 12, 0, 0, 0, 0, -1, 0}));
    EXPECT_EQ(Ints(7000), (std::vector<int>{0, 1, 0}));
    // Prefilled with 9 to show how far the call writes: three ints are set and the fourth keeps
    // its 9.
    int zaehler[4] = {9, 9, 9, 9};
    f->HoleParameter(9001, zaehler, nullptr);
    EXPECT_EQ(zaehler[0], 0);
    EXPECT_EQ(zaehler[1], -2);
    EXPECT_EQ(zaehler[2], 0);
    EXPECT_EQ(zaehler[3], 9);
}

TEST_F(Bloecke, StoringReplacesAtFrontAndSetsListAscending)
{
    f->SpeichereParameterInListe(5000, 0, &liste);
    f->SpeichereParameterInListe(6001, 2, &liste);
    // Storing the same id and set again replaces the entry, so the count stays at 2, and the entry
    // stored last stands first.
    f->SpeichereParameterInListe(6001, 2, &liste);
    EXPECT_EQ(liste.count, 2);
    ASSERT_GE(liste.first->block.OPrmLen, 3);
    // The key's ints are 3, the block id and the set number; LoadedEntriesAreCutToTheBlock builds
    // its keys by hand in the same form.
    EXPECT_EQ(liste.first->block.OPrm[0], 3);
    EXPECT_EQ(liste.first->block.OPrm[1], 6001);
    EXPECT_EQ(liste.first->block.OPrm[2], 2);
    // Stored out of order on purpose: the sets must come back as 1, 3, 5 and not in list order.
    for (int satz : {5, 1, 3})
        f->SpeichereParameterInListe(1000, satz, &liste);
    int anzahl = 0, saetze[5] = {};
    f->HoleParameterSaetze(1000, 5, &anzahl, saetze, &liste);
    ASSERT_EQ(anzahl, 3);
    EXPECT_EQ(saetze[0], 1);
    EXPECT_EQ(saetze[1], 3);
    EXPECT_EQ(saetze[2], 5);
}

TEST_F(Bloecke, LoadingMissingSetChangesNothing)
{
    // A name that differs from the default, so a failed load that reset the block would be
    // noticed.
    f->SetzeParameterName(6001, "vorher");
    EXPECT_EQ(f->LadeParameterAusListe(6001, 9, &liste), 1);
    EXPECT_EQ(Name(6001), "vorher");
    EXPECT_EQ(Ints(6001)[0], 2);
}

TEST_F(Bloecke, LoadedEntriesAreCutToTheBlock)
{
    // Oversized and truncated entries: outside input that must stay within the storage.
    std::vector<int> riesig(5000, 3);
    // Claims 4000 stages, which would take 16001 ints. The entry holds 5000 and block 1000 has
    // room for 60 stages, so both the count and the copy have to be cut.
    riesig[0] = 4000;
    const int key[3] = {3, 1000, 1};
    ProzessPrm eintrag;
    eintrag.Setze(3, key, static_cast<int>(riesig.size()), riesig.data(), 0, nullptr, "X");
    liste.FuegeVorneEin(&eintrag);
    const int kurzKey[3] = {3, 4000, 1};
    // Too short and too long in one entry: 2 ints for a block of 29, and 100 doubles for a block
    // of 16.
    const int kurz[2] = {5, 6};
    std::vector<double> vieleD(100, 2.5);
    eintrag.Setze(3, kurzKey, 2, kurz, 100, vieleD.data(), "kurz");
    liste.FuegeVorneEin(&eintrag);
    EXPECT_EQ(f->LadeParameterAusListe(1000, 1, &liste), 0);
    EXPECT_EQ(Ints(1000)[0], 60);
    EXPECT_EQ(f->LadeParameterAusListe(4000, 1, &liste), 0);
    EXPECT_EQ(Ints(4000)[0], 5);
    EXPECT_EQ(Ints(4000)[2], 16383);  // not in the entry: kept
    EXPECT_EQ(Doubles(4000)[15], 2.5);
    EXPECT_EQ(Name(4000), "kurz");
}

TEST_F(Bloecke, EmptyListLeavesDefaultsAndKeepsTheList)
{
    // Nonzero values set beforehand, so the zeros expected later prove that setting an empty list
    // resets the block to its defaults.
    const int b[7] = {1, 1, 0, 0, 0, 0, 0};
    f->SetzeParameter(5001, b, nullptr);
    f->SetzeProzessPrmListe(&liste);
    ProzessPrmListe2* gesetzt = nullptr;
    f->HoleProzessPrmListe(&gesetzt);
    EXPECT_EQ(gesetzt, &liste);
    EXPECT_EQ(Ints(5001), std::vector<int>(7, 0));
    EXPECT_EQ(Ints(6001), (std::vector<int>{2, 0, 16, 16, 252, 252, 0, 0, 0}));
    EXPECT_EQ(Ints(1000)[0], 0);
}

// Notes each load and version selection, then forwards to the base class, so the behaviour stays
// the same. This relies on the facade making its own loads through these virtual methods.
class LadeRecorder : public BildEntwicklungInterface1
{
public:
    using BildEntwicklungInterface1::BildEntwicklungInterface1;
    std::vector<std::pair<int, int>> ladungen;
    std::vector<std::pair<int, int>> auswahlen;
    int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste) override
    {
        ladungen.push_back({id, satz});
        return BildEntwicklungInterface1::LadeParameterAusListe(id, satz, liste);
    }
    int WaehleFunktionsVersion(int n, int v) override
    {
        auswahlen.push_back({n, v});
        return BildEntwicklungInterface1::WaehleFunktionsVersion(n, v);
    }
};

TEST(BlockListe, LoadOrderFollowsTheSelectionBlocks)
{
    ProzessPrmListe2 liste;
    Aufzeichnung a;
    LadeRecorder f(std::make_unique<AufzeichnendeFabrik>(&a));
    // Block 5001 names the sets of other blocks by position: 4 for block 5000, 5 for 7000, 6 for
    // 8000 and 7 for 4000. Four different numbers make a mixed-up position visible.
    const int auswahl2[7] = {4, 5, 6, 7, 0, 0, 0};
    int auswahl[14];
    // Entry i holds 20 + i, so an expected set number reveals its position: block 1001 with set 29
    // comes from entry 9, block 2001 with set 32 from entry 12.
    for (int i = 0; i < 14; ++i)
        auswahl[i] = 20 + i;
    const int parallel[3] = {1, 3, 0};
    f.SetzeParameter(5001, auswahl2, nullptr);
    f.SpeichereParameterInListe(5001, 0, &liste);
    f.SetzeParameter(5000, auswahl, nullptr);
    f.SpeichereParameterInListe(5000, 4, &liste);
    f.SetzeParameter(7000, parallel, nullptr);
    f.SpeichereParameterInListe(7000, 5, &liste);
    f.SpeichereParameterInListe(4000, 7, &liste);
    f.SpeichereParameterInListe(8000, 6, &liste);

    // Drops loads noted so far, leaving those that setting the list causes. The selections are not
    // cleared, so the three expected ones are all that were noted since f was built.
    f.ladungen.clear();
    f.SetzeProzessPrmListe(&liste);
    // The record counts attempts, not successes: no pipeline block was stored in the list, yet
    // their loads appear.
    const std::vector<std::pair<int, int>> erwartet = {
        {5001, 0},  {5002, 0},   {5000, 4},   {7000, 5},   {4000, 7},  {8000, 6},  {1000, 20}, {1001, 29},
        {1003, 31}, {2000, 21},  {2001, 32},  {3000, 22},  {12000, 26}, {13000, 27}, {14000, 28}, {10000, 25},
        {6001, 0},  {6002, 0}};
    EXPECT_EQ(f.ladungen, erwartet);
    const std::vector<std::pair<int, int>> versionen = {{86, 0}, {87, 0}, {9, 0}};
    EXPECT_EQ(f.auswahlen, versionen);
    EXPECT_EQ(f.Streifenanzahl(), 3);  // loading 7000 applies it
    EXPECT_EQ(f.GeladenerAuswahlSatz(1), 5);
    // Answers the set that was selected, although the list has no entry for block 1000.
    EXPECT_EQ(f.GeladenerPipelineSatz(0), 20);
    EXPECT_EQ(f.GeladenerPipelineSatz(10), -1);  // 1002 is not loaded here
}

}  // namespace
