// The general-algorithms facade: parameter blocks, strips, strip runs and placeholders.
#include "general/bildalgorithmeninterface1.h"
#include "general/pixelarithmetik.h"

#include "core/ctimetable.h"
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include "filters/bilddwt01.h"
#include "filters/houghtransformation000.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace general_fassade
{

// Opens the facade's strip descriptors and runs to the tests.
class TestFassade : public BildAlgorithmenInterface1
{
public:
    using BildAlgorithmenInterface1::StreifenLaufBinningC3I1;
    using BildAlgorithmenInterface1::StreifenLaufBinningI2;
    using BildAlgorithmenInterface1::StreifenLaufI2;
    using BildAlgorithmenInterface1::streifenAusC3I1;
    using BildAlgorithmenInterface1::streifenAusI1;
    using BildAlgorithmenInterface1::streifenAusI2;
    using BildAlgorithmenInterface1::streifenEinC3I1;
    using BildAlgorithmenInterface1::streifenEinI1;
    using BildAlgorithmenInterface1::streifenEinI2;
    using BildAlgorithmenInterface1::hough;
    using BildAlgorithmenInterface1::prmWavelet;
    using BildAlgorithmenInterface1::wavelet;
};

// The ids stand in ascending order, and that order is part of the expectations: PrmIdListe is
// compared with this array element by element, and the store and load test walks it to compare all
// sixteen blocks.
const int kIds[16] = {1000, 1100, 1200, 1300, 1400, 1401, 1402, 1403,
                      1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200};

// Returns the current name of a block as a string, which keeps the comparisons short. The buffer
// holds 255 characters and the terminating zero, the longest name the facade hands out, and starts
// zeroed.
std::string Name(BildAlgorithmenInterface& fassade, int id)
{
    char name[256] = {};
    fassade.HolePrmName(id, name);
    return name;
}


// Pins the state before any setter has run: version, maximum value, strip count, marks, block
// sizes, names and default values. Other tests build on these defaults, for example on blocks that
// start out marked.
TEST(FassadePrm, AFreshFacadeReportsItsDefaults)
{
    std::unique_ptr<BildAlgorithmenInterface1> fassade(ErzeugeBildAlgorithmenInterface1());
    ASSERT_TRUE(fassade);
    int a = 0, b = 0, c = 0;
    fassade->HoleVersion(&a, &b, &c);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 34);
    EXPECT_EQ(c, 1);
    int wert = 0;
    fassade->HoleMaxWert(&wert);
    EXPECT_EQ(wert, 16383);
    fassade->HoleStreifenAnzahl(&wert);
    EXPECT_EQ(wert, 1);
    for (int id : kIds)
    {
        // Six blocks start out marked as changed. A test that wants to see a mark being set on one
        // of them has to clear it first.
        const bool markiert = id == 1000 || id == 1100 || id == 1300 || id == 1800 || id == 1900 || id == 2000;
        EXPECT_EQ(fassade->PrmGeaendert(id), markiert ? 1 : 0) << id;
    }
    EXPECT_EQ(fassade->PrmGeaendert(4711), 0);
    int n = 0, m = 0;
    fassade->PrmGroesse(1600, &n, &m);
    EXPECT_EQ(n, 22);
    EXPECT_EQ(m, 16);
    fassade->PrmGroesse(1400, &n, &m);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(m, 40);
    // For an unknown id the answer is the largest size of either kind: 22 integers as in block
    // 1600 and 40 doubles as in block 1400. The 22 is really written here, because n held 2 from
    // the call before.
    fassade->PrmGroesse(4711, &n, &m);
    EXPECT_EQ(n, 22);
    EXPECT_EQ(m, 40);
    EXPECT_EQ(Name(*fassade, 4711), "IDBA_UNBEKANNT_PRM");
    EXPECT_EQ(Name(*fassade, 1900), "IDBA_BAI_KREIS_BEREICH_PRM");
    // The first three entries start at -1, so an entry that HolePrm leaves alone can be told from
    // one it sets to 0.
    int ints[40] = {-1, -1, -1};
    double doubles[40] = {};
    fassade->HolePrm(1000, ints, doubles);
    EXPECT_EQ(ints[0], 0);
    EXPECT_EQ(ints[1], 0);
    EXPECT_EQ(ints[2], -1);  // only the block's own values are copied
    fassade->HolePrm(1300, ints, doubles);
    EXPECT_EQ(doubles[0], 6.103888176768602e-05);
    EXPECT_EQ(doubles[1], 255.0);
    fassade->HolePrm(1600, ints, doubles);
    EXPECT_EQ(ints[21], 0);
    EXPECT_EQ(ints[9], 256);
    EXPECT_EQ(doubles[15], 4.0);
    fassade->HolePrm(1402, ints, doubles);
    EXPECT_EQ(doubles[3], 0.5);
    EXPECT_EQ(doubles[39], 0.0);
}

// Works on one block in three steps: the same values, a NaN, and one real change. Each step relies
// on the mark still being clear after the one before.
TEST(FassadePrm, SetzePrmMarksChangedValuesOnly)
{
    BildAlgorithmenInterface1 fassade;
    int ints[40];
    double doubles[40];
    fassade.HolePrm(1300, ints, doubles);
    // Block 1300 is marked from the start, so without this call the next check could not show that
    // writing identical values leaves the mark alone.
    fassade.LoeschePrmGeaendert(1300);
    fassade.SetzePrm(1300, ints, doubles);
    EXPECT_EQ(fassade.PrmGeaendert(1300), 0);
    // A NaN compares unequal to everything, so a plain comparison would see a change here. The
    // expectation is that the NaN is not taken over: no mark, and the stored value stays.
    doubles[0] = std::numeric_limits<double>::quiet_NaN();
    fassade.SetzePrm(1300, ints, doubles);
    EXPECT_EQ(fassade.PrmGeaendert(1300), 0);
    double gelesen[40];
    fassade.HolePrm(1300, ints, gelesen);
    EXPECT_EQ(gelesen[0], 6.103888176768602e-05);
    // Putting the stored value back in place of the NaN leaves doubles[5] as the one difference,
    // so the mark that follows comes from that entry.
    doubles[0] = gelesen[0];
    doubles[5] = 1.5;
    fassade.SetzePrm(1300, ints, doubles);
    EXPECT_EQ(fassade.PrmGeaendert(1300), 1);
    // Block 2100's mark is set but never reported.
    int median[2] = {1, 1};
    fassade.SetzePrm(2100, median, nullptr);
    EXPECT_EQ(fassade.PrmGeaendert(2100), 0);
}

// Block 2200 holds the maximum value, the strip count and the flag for serial runs, in this order.
// The getters show new values straight after SetzePrm, and the single setters in turn show up when
// the block is read.
TEST(FassadePrm, GeneralBlockActsAtOnceAndClampsTheStripCount)
{
    BildAlgorithmenInterface1 fassade;
    const int allgemein[3] = {255, 4, 1};
    fassade.SetzePrm(2200, allgemein, nullptr);
    int wert = 0;
    fassade.HoleMaxWert(&wert);
    EXPECT_EQ(wert, 255);
    fassade.HoleStreifenAnzahl(&wert);
    EXPECT_EQ(wert, 4);
    // 40 strips are cut to 32, and the block itself reads back 32, so the limit applies to the
    // stored value and not just to the getter.
    const int viele[3] = {255, 40, 0};
    fassade.SetzePrm(2200, viele, nullptr);
    fassade.HoleStreifenAnzahl(&wert);
    EXPECT_EQ(wert, 32);
    int ints[3];
    fassade.HolePrm(2200, ints, nullptr);
    EXPECT_EQ(ints[1], 32);
    fassade.SetzeStreifenAnzahl(40);
    fassade.HoleStreifenAnzahl(&wert);
    EXPECT_EQ(wert, 32);
    // The limit works upwards only: -3 is stored and reported unchanged. It is the strip division
    // that later treats such a count as one strip.
    fassade.SetzeStreifenAnzahl(-3);
    fassade.HoleStreifenAnzahl(&wert);
    EXPECT_EQ(wert, -3);
    fassade.SetzeMaxWert(4095);
    fassade.HolePrm(2200, ints, nullptr);
    EXPECT_EQ(ints[0], 4095);
    EXPECT_EQ(ints[1], -3);
}

// A block has a changeable current name and a fixed standard name. The test keeps the two apart,
// because the lookup by name uses the standard one.
TEST(FassadePrm, NamesCanBeChangedAndRestored)
{
    BildAlgorithmenInterface1 fassade;
    fassade.SetzePrmName(1100, "X");
    EXPECT_EQ(Name(fassade, 1100), "X");
    char standard[256];
    fassade.StandardPrmName(1100, standard);
    EXPECT_STREQ(standard, "IDBA_REKURSIVER_TIEFPASS_PRM");
    int id = 0;
    // "X" is the current name of block 1100 at this point, yet the lookup answers -1. The id
    // starts at 0, so the -1 must have been written by the call.
    fassade.PrmIdAusName(&id, "X");
    EXPECT_EQ(id, -1);
    fassade.PrmIdAusName(&id, "IDBA_REKURSIVER_TIEFPASS_PRM");
    EXPECT_EQ(id, 1100);
    // A null name brings the standard name back.
    fassade.SetzePrmName(1100, nullptr);
    EXPECT_EQ(Name(fassade, 1100), "IDBA_REKURSIVER_TIEFPASS_PRM");
    // 300 characters are cut to 255, which with the terminating zero just fills the 256 characters
    // of the reading buffer.
    const std::string lang(300, 'n');
    fassade.SetzePrmName(1200, lang.c_str());
    EXPECT_EQ(Name(fassade, 1200), std::string(255, 'n'));
}

// Writes the blocks into a list under a record number and reads them into a second facade. The
// record number is part of the key, so one list can hold several states of the same block, as
// records 3 and 7 of block 1100 show.
TEST(FassadePrm, StoresAndLoadsAllBlocks)
{
    BildAlgorithmenInterface1 quelle;
    const int tiefpass[8] = {1, 10, 5, 16, 4, 2, 5, 3};
    quelle.SetzePrm(1100, tiefpass, nullptr);
    double lut[40] = {};
    int lutInts[2] = {9, 2};
    // Sets the last of the 40 doubles, so a transfer that stopped short of the full length would
    // show in the comparison.
    lut[39] = 0.25;
    quelle.SetzePrm(1403, lutInts, lut);
    quelle.SetzePrmName(1403, "Kurve");
    ProzessPrmListe2 liste;
    quelle.SpeichereAllePrm(&liste, 7);
    ASSERT_EQ(liste.count, 16);
    // The key has three parts: the constant 2, the block id and the record number. The length is
    // asserted because the next lines index into the key.
    ASSERT_EQ(liste.first->block.OPrmLen, 3);
    EXPECT_EQ(liste.first->block.OPrm[0], 2);
    EXPECT_EQ(liste.first->block.OPrm[1], 2200);
    EXPECT_EQ(liste.first->block.OPrm[2], 7);
    // Storing the same id and record again replaces the entry, so the count stays at 16 instead of
    // growing to 17.
    quelle.SpeicherePrm(1100, 7, &liste);
    EXPECT_EQ(liste.count, 16);

    BildAlgorithmenInterface1 ziel;
    // Block 1100 is marked in a fresh facade. Clearing the mark makes the later check prove that
    // loading set it.
    ziel.LoeschePrmGeaendert(1100);
    ziel.LadeAllePrm(&liste, 7);
    for (int id : kIds)
    {
        // HolePrm writes just the values a block has. The zeroed arrays make the unused tail equal
        // on both sides, so 40 entries can be compared for blocks of any size.
        int a[40] = {}, b[40] = {};
        double x[40] = {}, y[40] = {};
        quelle.HolePrm(id, a, x);
        ziel.HolePrm(id, b, y);
        EXPECT_EQ(std::vector<int>(a, a + 40), std::vector<int>(b, b + 40)) << id;
        EXPECT_EQ(std::vector<double>(x, x + 40), std::vector<double>(y, y + 40)) << id;
        EXPECT_EQ(Name(quelle, id), Name(ziel, id)) << id;
    }
    EXPECT_EQ(ziel.PrmGeaendert(1100), 1);  // loading goes through SetzePrm

    int saetze[4] = {};
    int anzahl = 0;
    quelle.SpeicherePrm(1100, 3, &liste);
    // Record 3 was stored after record 7 and is still listed first. With room for one entry, the
    // next call reports a count of 1 and not the 2 that exist.
    quelle.PrmSatzListe(1100, 4, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 2);
    EXPECT_EQ(saetze[0], 3);
    EXPECT_EQ(saetze[1], 7);
    quelle.PrmSatzListe(1100, 1, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 1);
    quelle.LoeschePrm(1100, 3, &liste);
    quelle.PrmSatzListe(1100, 4, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 1);
}

// Stored entries may be longer or shorter than the block they are loaded into. One entry of each
// kind is built by hand with the key layout {2, id, record}.
TEST(FassadePrm, LoadTakesAtMostTheBlocksOwnValues)
{
    ProzessPrmListe2 liste;
    // 30 values for a block that takes eight: 100 to 129, of which 100 to 107 may arrive.
    std::vector<std::int32_t> lang(30);
    for (int i = 0; i < 30; ++i)
        lang[static_cast<std::size_t>(i)] = 100 + i;
    const std::int32_t schluessel[3] = {2, 1100, 0};
    ProzessPrm block;
    block.Setze(3, schluessel, 30, lang.data(), 0, nullptr, "Gross");
    // The same ProzessPrm is filled again right after this, while the first entry is still read
    // correctly later, so the list has to keep its own copy.
    liste.FuegeVorneEin(&block);
    const std::int32_t kurzSchluessel[3] = {2, 1600, 0};
    const std::int32_t kurz[2] = {5, 6};
    block.Setze(3, kurzSchluessel, 2, kurz, 0, nullptr, "Kurz");
    liste.FuegeVorneEin(&block);

    BildAlgorithmenInterface1 fassade;
    fassade.LadePrm(1100, 0, &liste);
    int ints[40] = {};
    double doubles[40] = {};
    fassade.HolePrm(1100, ints, doubles);
    EXPECT_EQ(ints[0], 100);
    EXPECT_EQ(ints[7], 107);
    EXPECT_EQ(Name(fassade, 1100), "Gross");
    // The next block id must still hold its default after the load. It would not if the surplus
    // values had spilled over into it.
    int geschuetzt[40] = {};
    fassade.HolePrm(1200, geschuetzt, doubles);
    EXPECT_EQ(geschuetzt[0], 1000);
    fassade.LadePrm(1600, 0, &liste);
    fassade.HolePrm(1600, ints, doubles);
    EXPECT_EQ(ints[0], 5);
    EXPECT_EQ(ints[1], 6);
    EXPECT_EQ(ints[2], 64);  // missing values keep their current ones
    fassade.LadePrm(1600, 1, &liste);  // not stored: nothing happens
    EXPECT_EQ(Name(fassade, 1600), "Kurz");
}

// The return value is 1 as soon as the capacity is reached, even when nothing was left out: 16 ids
// in 16 places give 1, while 20 places give 0. A caller cannot conclude from a 1 that ids are
// missing.
TEST(FassadePrm, IdListReportsWhetherTheCapacityWasReached)
{
    BildAlgorithmenInterface1 fassade;
    int ids[20] = {};
    int anzahl = 0;
    EXPECT_EQ(fassade.PrmIdListe(16, &anzahl, ids), 1);
    EXPECT_EQ(anzahl, 16);
    EXPECT_EQ(std::vector<int>(ids, ids + 16), std::vector<int>(kIds, kIds + 16));
    EXPECT_EQ(fassade.PrmIdListe(20, &anzahl, ids), 0);
    EXPECT_EQ(anzahl, 16);
    EXPECT_EQ(fassade.PrmIdListe(3, &anzahl, ids), 1);
    EXPECT_EQ(anzahl, 3);
}

// With factor f and n strips, each strip but the last gets rows / (f * n) output rows and f times
// as many input rows; the last gets what remains. Strips are views into the image, so the pointers
// are checked as well as the sizes.
TEST(FassadeStreifen, DividesByTheScaleFactorAndGivesTheLastStripTheRest)
{
    TestFassade fassade;
    TestBild ein(10, 6);
    TestBild aus(5, 3);
    int anzahl = 0;
    // Counts below 1 are accepted by the setter and handled here: the division yields one strip
    // that covers the whole image.
    for (int streifen : {0, -3})
    {
        fassade.SetzeStreifenAnzahl(streifen);
        fassade.StreifenAufteilungI2(2, &ein.bild, &aus.bild, &anzahl);
        EXPECT_EQ(anzahl, 1);
        EXPECT_EQ(fassade.streifenEinI2[0].rows, 10);
        EXPECT_EQ(fassade.streifenAusI2[0].rows, 5);
    }
    // 10 rows, factor 2 and 4 strips give 10 / 8 = 1 output row and 2 input rows per strip. The
    // last strip keeps 10 - 6 = 4 input rows and 5 - 3 = 2 output rows.
    fassade.SetzeStreifenAnzahl(4);
    fassade.StreifenAufteilungI2(2, &ein.bild, &aus.bild, &anzahl);
    ASSERT_EQ(anzahl, 4);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(fassade.streifenEinI2[i].rows, 2);
        EXPECT_EQ(fassade.streifenEinI2[i].pixels, ein.bild.pixels + i * 2 * 6);
        EXPECT_EQ(fassade.streifenAusI2[i].rows, 1);
        EXPECT_EQ(fassade.streifenAusI2[i].pixels, aus.bild.pixels + i * 3);
        EXPECT_EQ(fassade.streifenAusI2[i].columns, 3);
    }
    EXPECT_EQ(fassade.streifenEinI2[3].rows, 4);
    EXPECT_EQ(fassade.streifenAusI2[3].rows, 2);
    // Fewer rows than f x n: every strip but the last is empty.
    TestBild klein(5, 6);
    TestBild kleinAus(2, 3);
    fassade.StreifenAufteilungI2(2, &klein.bild, &kleinAus.bild, &anzahl);
    EXPECT_EQ(fassade.streifenEinI2[0].rows, 0);
    EXPECT_EQ(fassade.streifenEinI2[3].rows, 5);
    EXPECT_EQ(fassade.streifenEinI2[3].pixels, klein.bild.pixels);
    // A factor below 1 counts as 1.
    fassade.StreifenAufteilungI2(0, &ein.bild, &ein.bild, &anzahl);
    // With factor 1 the strip height is 10 / 4 = 2 rows, which leaves 10 - 6 = 4 for the last
    // strip.
    EXPECT_EQ(fassade.streifenEinI2[0].rows, 2);
    EXPECT_EQ(fassade.streifenEinI2[3].rows, 4);
    // 8-bit and colour strips: 1 and 3 bytes a pixel.
    std::vector<std::uint8_t> bytes(10 * 6 * 3);
    I1Matrix grau;
    grau.rows = 10;
    grau.columns = 6;
    grau.pixels = bytes.data();
    fassade.StreifenAufteilungI1(2, &grau, &grau, &anzahl);
    // Strip 1 starts after 2 rows of 6 pixels, so at byte 12 for the 8-bit image and at byte 36
    // for the colour image.
    EXPECT_EQ(fassade.streifenEinI1[1].pixels, bytes.data() + 12);
    C3I1Matrix farbe;
    farbe.SetzeDaten(10, 6, bytes.data(), 0);
    // The source gets a format other than 0 so that the check below can tell that strip
    // descriptors start with format 0 instead of inheriting it.
    farbe.format = 1;
    fassade.StreifenAufteilung(2, &farbe, &farbe, &anzahl);
    EXPECT_EQ(fassade.streifenEinC3I1[1].pixels, bytes.data() + 36);
    EXPECT_EQ(fassade.streifenEinC3I1[1].format, 0);
    EXPECT_EQ(fassade.streifenEinC3I1[1].alphaState, 0);
}

// How the rows are cut and whether the strips run in parallel must not show in the result. For
// each strip count the same binning runs once in parallel and once serially, and the outputs are
// compared byte for byte.
TEST(FassadeStreifen, ParallelAndSerialRunsGiveTheSameBytes)
{
    TestBild ein(96, 40);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 11); });
    TestFarbbild farbe(96, 40);
    for (std::size_t i = 0; i < farbe.bytes.size(); ++i)
        farbe.bytes[i] = static_cast<std::uint8_t>(i * 37 % 251);
    // The counts include uneven divisions: 7 strips give 96 / 14 = 6 output rows each and 12 for
    // the last, 32 strips give 1 each and 17 for the last.
    for (int streifen : {1, 2, 7, 32})
    {
        std::vector<std::uint16_t> ergebnisI2[2][3];
        std::vector<std::uint8_t> ergebnisC3[2][2];
        for (int seriell = 0; seriell < 2; ++seriell)
        {
            TestFassade fassade;
            const int allgemein[3] = {16383, streifen, seriell};
            fassade.SetzePrm(2200, allgemein, nullptr);
            int k = 0;
            for (auto [koerper, modus] : {std::pair{1, 0}, std::pair{3, 0}, std::pair{3, 1}})
            {
                TestBild aus(48, 20, 1);
                fassade.StreifenLaufBinningI2(koerper, 2, &ein.bild, &aus.bild, modus);
                ergebnisI2[seriell][k++] = aus.Werte();
            }
            for (int koerper : {2, 4})
            {
                TestFarbbild aus(48, 20, 1);
                fassade.StreifenLaufBinningC3I1(koerper, 2, &farbe.bild, &aus.bild);
                // Bodies 2 and 4 land in places 0 and 1.
                ergebnisC3[seriell][koerper / 2 - 1] = aus.bytes;
            }
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(ergebnisI2[0][k], ergebnisI2[1][k]) << "strips " << streifen << " body " << k;
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(ergebnisC3[0][k], ergebnisC3[1][k]) << "strips " << streifen;
    }
    // Body 1 is the mean of 2 x 2 blocks; body 3 in mode 1 clips at the maximum value.
    TestFassade fassade;
    // Four pixels of 10000 have the mean 10000 and the sum 40000. The sum exceeds the default
    // maximum of 16383 but still fits into 16 bits, so clipped and unclipped results differ.
    TestBild hell(8, 8, 10000);
    TestBild aus(4, 4);
    fassade.StreifenLaufBinningI2(1, 2, &hell.bild, &aus.bild, 0);
    EXPECT_EQ(aus(3, 3), 10000);
    fassade.StreifenLaufBinningI2(3, 2, &hell.bild, &aus.bild, 1);
    EXPECT_EQ(aus(3, 3), 16383);
    fassade.StreifenLaufBinningI2(3, 2, &hell.bild, &aus.bild, 0);
    EXPECT_EQ(aus(3, 3), 40000);
}

// An exception raised inside a strip has to reach the caller with its type and value, in parallel
// runs as well as serial ones. An exception that escaped from a thread would end the whole process
// instead.
TEST(FassadeStreifen, AnIntThrownInOneStripComesOutOfTheRun)
{
    for (int seriell = 0; seriell < 2; ++seriell)
    {
        TestFassade fassade;
        const int allgemein[3] = {16383, 8, seriell};
        fassade.SetzePrm(2200, allgemein, nullptr);
        TestBild ein(64, 8, 3);
        TestBild aus(64, 8, 0);
        try
        {
            fassade.StreifenLaufI2(1, &ein.bild, &aus.bild, [&](const I2Matrix& e, I2Matrix& a) {
                // 64 rows in 8 strips make 8 rows of 8 pixels each, so strip 5 begins at pixel 5 *
                // 8 * 8 = 320. The start address identifies the strip, since the body is not told
                // its number.
                if (e.pixels == ein.bild.pixels + 5 * 8 * 8)
                    throw 4242;
                a.pixels[0] = e.pixels[0];
            });
            FAIL() << "nothing thrown";
        }
        catch (int code)
        {
            EXPECT_EQ(code, 4242);
        }
        // Here each strip that runs throws, so several exceptions may be pending at once; the
        // caller still receives one, with its type kept.
        EXPECT_THROW(fassade.StreifenLaufI2(1, &ein.bild, &aus.bild,
                                            [](const I2Matrix&, I2Matrix&) { throw std::bad_alloc(); }),
                     std::bad_alloc);
    }
}

// The images differ in their pixels but not in their size, which shows that the contents play no
// part in the answer.
TEST(FassadeGroessen, SameSizeAnswers)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(4, 4, 100);
    TestBild gleich(4, 4, 7);
    EXPECT_EQ(fassade.GleicheGroesse(&ein.bild, &gleich.bild), 1);
    TestBild anders(4, 5);
    EXPECT_EQ(fassade.GleicheGroesse2(&ein.bild, &anders.bild), 0);
}

// Each case calls a facade method and the free function behind it with the same arguments, then
// compares return value and pixels. Step 11 on 10 columns is the case that must be refused with
// -1.
TEST(FassadeDifferenzbilder, RunTheirFunctionsAndPassTheirResultsOn)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(3, 10);
    ein.Fuelle([](int r, int c) { return 100 * r + 10 * c; });
    struct Fall
    {
        int slot;
        int schritt;
    };
    for (const Fall& fall : {Fall{186, 2}, Fall{187, 1}, Fall{188, 2}, Fall{189, 1}, Fall{186, 11}, Fall{189, 2}})
    {
        // Both outputs start with the same value, so pixels that a function leaves unwritten also
        // compare equal.
        TestBild ausFassade(3, 10, 1);
        TestBild ausFunktion(3, 10, 1);
        int ergebnis = -1;
        int erwartet = 0;
        switch (fall.slot)
        {
        case 186:
            ergebnis = fassade.WaagerechteDifferenzBild(500, fall.schritt, &ein.bild, &ausFassade.bild);
            erwartet = WaagerechteDifferenz(500, fall.schritt, ein, ausFunktion);
            break;
        case 187:
            ergebnis = fassade.SenkrechteDifferenzBild(500, fall.schritt, &ein.bild, &ausFassade.bild);
            erwartet = SenkrechteDifferenz(500, fall.schritt, ein, ausFunktion);
            break;
        case 188:
            ergebnis = fassade.WaagerechteZweiteDifferenzBild(500, fall.schritt, &ein.bild, &ausFassade.bild);
            erwartet = WaagerechteZweiteDifferenz(500, fall.schritt, ein, ausFunktion);
            break;
        default:
            ergebnis = fassade.SenkrechteZweiteDifferenzBild(500, fall.schritt, &ein.bild, &ausFassade.bild);
            erwartet = SenkrechteZweiteDifferenz(500, fall.schritt, ein, ausFunktion);
            break;
        }
        EXPECT_EQ(ergebnis, erwartet) << fall.slot;
        EXPECT_EQ(ausFassade.Werte(), ausFunktion.Werte()) << fall.slot;
        if (fall.schritt > 2)
        {
            EXPECT_EQ(erwartet, -1);
        }
    }
    EXPECT_EQ(fassade.HoleTimeTable()->count, 0);
}


// HoughBereitstellen creates the object on first use, brings its parameters up to date and returns
// the number it was given, so a status can be passed through it.
TEST(FassadeObjekte, HoughBereitstellenUndRaumGroesse)
{
    TestFassade fassade;
    EXPECT_EQ(fassade.hough, nullptr);
    EXPECT_EQ(fassade.HoughBereitstellen(17), 17);
    ASSERT_NE(fassade.hough, nullptr);
    int parameter[2] = {};
    fassade.hough->HoleParameter(parameter);
    EXPECT_EQ(parameter[0], 256);
    EXPECT_EQ(parameter[1], 16);
    const int neu[2] = {128, 12};
    // The object already exists at this point. The new block values reach it with the next
    // HoughBereitstellen, not through SetzePrm alone being checked here.
    fassade.SetzePrm(2000, neu, nullptr);
    EXPECT_EQ(fassade.HoughBereitstellen(-4), -4);
    fassade.hough->HoleParameter(parameter);
    EXPECT_EQ(parameter[0], 128);
    EXPECT_EQ(parameter[1], 12);

    // A fresh facade is needed because the first one now works with 128 instead of 256. The
    // diagonal of 300 x 400 is 500, already even, and 2 more give 502.
    TestFassade frisch;
    const int groesse[2] = {300, 400};
    int raum[2] = {-1, -1};
    EXPECT_EQ(frisch.HoughRaumGroesse(groesse, raum), 0);
    EXPECT_EQ(raum[0], 256);
    EXPECT_EQ(raum[1], 502);
    const int klein[2] = {3, 4}; // d = 5: next even 6, plus 2
    frisch.HoughRaumGroesse(klein, raum);
    EXPECT_EQ(raum[1], 8);
}

// The mark on block 1000 drives the transfer: a marked block is copied into the wavelet object and
// the mark is cleared, while the object itself is kept.
TEST(FassadeObjekte, WaveletBereitstellenUebernimmtMarkiertenBlock)
{
    TestFassade fassade;
    EXPECT_EQ(fassade.WaveletBereitstellen(5), 5);
    ASSERT_NE(fassade.wavelet, nullptr);
    EXPECT_EQ(fassade.wavelet->Typ(), 0);
    EXPECT_EQ(fassade.wavelet->Modus(), 0);
    EXPECT_EQ(fassade.prmWavelet.geaendert, 0);
    const int haar[2] = {1, 2};
    fassade.SetzePrm(1000, haar, nullptr);
    EXPECT_EQ(fassade.prmWavelet.geaendert, 1);
    BildDWT01* vorher = fassade.wavelet;
    EXPECT_EQ(fassade.WaveletBereitstellen(-3), -3);
    EXPECT_EQ(fassade.wavelet, vorher);
    EXPECT_EQ(fassade.wavelet->Typ(), 1);
    EXPECT_EQ(fassade.wavelet->Modus(), 2);
    EXPECT_EQ(fassade.prmWavelet.geaendert, 0);
    // An unmarked block is not handed over again.
    fassade.wavelet->SetzeTyp(0);
    // The block still holds type 1 and the object was set to 0 by hand, so a repeated transfer
    // would show as type 1.
    fassade.WaveletBereitstellen(0);
    EXPECT_EQ(fassade.wavelet->Typ(), 0);
}

} // namespace general_fassade
