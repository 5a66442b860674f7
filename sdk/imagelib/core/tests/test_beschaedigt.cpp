// Damaged files, texts and word buffers, made from what the writers produce: every
// reader answers with one of its result codes, and what it read can be used safely.
#include "core/blemishpurkorrektur000.h"
#include "core/cblemishpixel2.h"
#include "core/cblemishpixelpur.h"
#include "core/i2matrix.h"
#include "core/prozessprmliste2.h"

#include "testhilfen.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace core_beschaedigt {

// With a fixed seed the same build makes the same damage in each run, so a failing round can be
// repeated. Each test seeds its own generator and does not depend on which tests ran before.
constexpr unsigned kSaat = 20240611;

// Fills each kind of defect for a frame of 48 rows and 64 columns, with entries touching the last
// row and column: column 63, row 47, and a cluster where 46 + 2 = 48 and 60 + 4 = 64. Small damage
// to such a value already points outside the frame.
void FuelleDefekte(CBlemishPixel2& liste)
{
    liste.Zeilenanzahl = 48;
    liste.Spaltenanzahl = 64;
    liste.Korrelationslaenge = 6;
    for (int k = 0; k < 6; ++k)
        liste.points.Add(3 * k, 5 * k);
    liste.columnDefects.Add(10, 2, 40);
    liste.columnDefects.Add(63, 0, 47);
    liste.rowDefects.Add(47, 1, 62);
    liste.doubleColumns.Add(0, 3, 9);
    liste.doubleColumns.Add(62, 40, 47);
    liste.clusters.AddRechteck(20, 20, 4, 5);
    liste.clusters.segments[0].mask[3] = 0;
    liste.clusters.AddRechteck(46, 60, 2, 4);
    // The list keeps these totals beside the counts of its parts, so they are copied after the
    // last entry is added; copied earlier they would be too small.
    liste.pointCount = liste.points.count;
    liste.columnCount = liste.columnDefects.count;
    liste.rowCount = liste.rowDefects.count;
    liste.doubleColumnCount = liste.doubleColumns.count;
    liste.clusterCount = liste.clusters.count;
}

// The three blocks differ in their second key and carry 3, 2 and 1 doubles, and the middle one has
// an empty text. Records of unequal length make a damaged count shift what is read after it.
void FuelleParameter(ProzessPrmListe2& liste)
{
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::int32_t keys[3] = {2, k, 0};
        const std::int32_t ints[4] = {k, -k, 100000 * k, 7};
        const double doubles[3] = {0.5 * k, -1e6, 3.25};
        ProzessPrm b;
        b.Setze(3, keys, 4, ints, 3 - k, doubles, k == 1 ? "" : "Block");
        liste.FuegeVorneEin(&b);
    }
}

// Uses a list read from damaged data the way the SDK does: sorted, copied into the plain
// list, painted and corrected on a small frame, and written again.
void Benutze(CBlemishPixel2& liste)
{
    CBlemishPixelPur pur;
    liste.KopiereNachPur(&pur);
    // The buffer has exactly the size of the undamaged frame, whatever size or positions the list
    // claims. The calls below have to keep to the size they are given, not to the list's.
    std::vector<std::uint16_t> pixel(64 * 48, 100);
    BlemishPurKorrektur000 korrektur;
    korrektur.Korrigiere(64, 48, pixel.data(), 0, 0, &pur);
    korrektur.Korrigiere(64, 48, pixel.data(), -3, 7, &pur);
    I2Matrix bild;
    bild.rows = 48;
    bild.columns = 64;
    bild.pixels = pixel.data();
    liste.ZeichneMarkierung(&bild, 1, 2, 3, 4, 0);
    // With no buffer the answer is minus the number of words needed. The limit skips lists that
    // would need a million words or more; otherwise the second call must report exactly the size
    // announced by the first.
    const int groesse = liste.SchreibeBinaer(0, nullptr);
    if (groesse < 0 && groesse > -1000000) {
        std::vector<std::uint16_t> worte(static_cast<std::size_t>(-groesse));
        EXPECT_EQ(liste.SchreibeBinaer(-groesse, worte.data()), -groesse);
    }
    liste.SortiereUndBereinige();
}

// A reader's answer must be in its set, or the test fails: -3 is accepted from a file but not from
// a word table.
const std::set<int> kDateiCodes = {0, -1, -2, -3};
const std::set<int> kTabellenCodes = {0, -1, -2};

// Applies one to four random changes to a copy of the text: a byte overwritten, a number replaced,
// or a few characters removed. The loop ends early when the text has become empty, since taking a
// position modulo size 0 would be undefined.
std::string Beschaedige(std::string text, std::mt19937& zufall)
{
    static const char* const kZahlen[] = {"2147483647", "-2147483648", "99999999999999", "-1", "1048577",
                                          "70000",      "0",           "-0",             "1e308", "nan"};
    std::uniform_int_distribution<int> art(0, 2);
    const int anzahl = 1 + static_cast<int>(zufall() % 4);
    for (int k = 0; k < anzahl && !text.empty(); ++k) {
        const std::size_t pos = zufall() % text.size();
        switch (art(zufall)) {
        case 0:
            // Can also put a zero byte in the middle of the text, which ends it early for code
            // that reads it as a C string.
            text[pos] = static_cast<char>(zufall() % 256);
            break;
        case 1: {
            // Replace the number at or after pos by an extreme one.
            const std::size_t anfang = text.find_first_of("-0123456789", pos);
            // There is no number from pos on: the break leaves the switch, and this change does
            // nothing.
            if (anfang == std::string::npos)
                break;
            // The number ends at the first other character or at the end of the text. In "12 -7 x"
            // with pos 3, "-7" is replaced; with pos 1 only the "2" is, so the new value is glued
            // to the "1".
            const std::size_t ende = text.find_first_not_of("-0123456789.", anfang);
            text.replace(anfang, ende == std::string::npos ? std::string::npos : ende - anfang, kZahlen[zufall() % 10]);
            break;
        }
        default:
            // Removes one to eight characters, fewer when the text ends first.
            text.erase(pos, 1 + zufall() % 8);
            break;
        }
    }
    return text;
}


TEST(Beschaedigt, DefectListFiles)
{
    TempOrdner ordner;
    CBlemishPixel2 quelle(10000);
    FuelleDefekte(quelle);
    std::vector<std::string> vorlagen;
    for (const char* name : {"g0.txt", "g1.txt", "g2.txt"}) {
        // The digit in the name picks the class whose writer is used. The qualified calls reach
        // the base class versions, so one list yields three file formats.
        if (name[1] == '0')
            quelle.CBlemishPixel::SchreibeDatei(name, ordner.Pfad());
        else if (name[1] == '1')
            quelle.CBlemishPixel1::SchreibeDatei(name, ordner.Pfad());
        else
            quelle.SchreibeDatei(name, ordner.Pfad());
        vorlagen.push_back(LeseDatei(ordner.Datei(name)));
    }
    // Gives the same text to the readers of all three classes, so each also meets the formats of
    // the other two. The list is used whatever code came back: a failed read must leave it usable
    // as well.
    auto lies = [&](const std::string& inhalt) {
        SchreibeDatei(ordner.Datei("d.txt"), inhalt);
        CBlemishPixel2 zwei(10000);
        EXPECT_TRUE(kDateiCodes.count(zwei.LeseDatei("d.txt", ordner.Pfad())));
        Benutze(zwei);
        CBlemishPixel2 eins(10000);
        EXPECT_TRUE(kDateiCodes.count(eins.CBlemishPixel1::LeseDatei("d.txt", ordner.Pfad())));
        Benutze(eins);
        CBlemishPixel2 null(10000);
        // Unlike the two lists before, this one already holds defects when the damaged file is
        // read into it.
        FuelleDefekte(null);
        EXPECT_TRUE(kDateiCodes.count(null.CBlemishPixel::LeseDatei("d.txt", ordner.Pfad())));
        Benutze(null);
    };
    // Cuts each file after every character, from the empty text up to the whole file, so a reader
    // meets the end of input at every possible place.
    for (const std::string& vorlage : vorlagen)
        for (std::size_t laenge = 0; laenge <= vorlage.size(); ++laenge)
            lies(vorlage.substr(0, laenge));
    std::mt19937 zufall(kSaat);
    // The rounds take the three formats in turn, 100 each.
    for (int runde = 0; runde < 300; ++runde)
        lies(Beschaedige(vorlagen[static_cast<std::size_t>(runde) % 3], zufall));
}

TEST(Beschaedigt, DefectTables)
{
    CBlemishPixel2 quelle(10000);
    FuelleDefekte(quelle);
    // The negative answer to the size query is turned round to size the buffer that the next call
    // fills.
    std::vector<std::uint16_t> v2(static_cast<std::size_t>(-quelle.SchreibeBinaer(0, nullptr)));
    quelle.SchreibeBinaer(static_cast<std::int32_t>(v2.size()), v2.data());
    std::vector<std::uint16_t> v1(static_cast<std::size_t>(-quelle.CBlemishPixel1::SchreibeBinaer(0, nullptr)));
    quelle.CBlemishPixel1::SchreibeBinaer(static_cast<std::int32_t>(v1.size()), v1.data());

    auto lies = [](const std::vector<std::uint16_t>& worte, std::int32_t n) {
        const auto vorher = worte;
        CBlemishPixel2 zwei(10000);
        EXPECT_TRUE(kTabellenCodes.count(zwei.LeseBinaer(n, worte.data())));
        // The reader must leave its input as it was, also when the words arrive with their bytes
        // swapped.
        EXPECT_EQ(worte, vorher);
        Benutze(zwei);
        CBlemishPixel2 eins(10000);
        EXPECT_TRUE(kTabellenCodes.count(eins.CBlemishPixel1::LeseBinaer(n, worte.data())));
        Benutze(eins);
    };
    for (const auto* vorlage : {&v1, &v2}) {
        for (std::size_t n = 0; n <= vorlage->size(); ++n) {
            // A copy of exactly n words, not the start of the longer buffer, so that reading past
            // n leaves the vector's own elements and a memory checker can notice it.
            const std::vector<std::uint16_t> kurz(vorlage->begin(), vorlage->begin() + static_cast<std::ptrdiff_t>(n));
            lies(kurz, static_cast<std::int32_t>(n));
        }
    }
    std::mt19937 zufall(kSaat);
    const std::uint16_t extreme[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x00FF, 0x0100};
    for (int runde = 0; runde < 2000; ++runde) {
        auto worte = runde % 2 ? v1 : v2;
        // Every fifth round swaps the two bytes of each word, 0x1234 to 0x3412, before the other
        // damage. As 2 and 5 share no factor, both formats get such rounds.
        if (runde % 5 == 0)
            for (std::uint16_t& w : worte)
                w = static_cast<std::uint16_t>((w >> 8) | (w << 8));
        const int anzahl = 1 + static_cast<int>(zufall() % 4);
        for (int k = 0; k < anzahl; ++k) {
            // Mostly behind the format and version words, so that the records are read.
            const std::size_t pos = zufall() % 8 == 0 ? zufall() % 2 : 2 + zufall() % (worte.size() - 2);
            // Half of the changes write a random word, the other half a value at the edge of a
            // byte or of a signed or unsigned 16-bit number.
            worte[pos] = zufall() % 2 ? static_cast<std::uint16_t>(zufall()) : extreme[zufall() % 7];
        }
        // Longer buffers too, so that large claimed counts can be met.
        if (runde % 7 == 0)
            worte.resize(worte.size() + zufall() % 5000, static_cast<std::uint16_t>(zufall()));
        lies(worte, static_cast<std::int32_t>(worte.size()));
    }
}

TEST(Beschaedigt, ParameterTextsAndFiles)
{
    TempOrdner ordner;
    ProzessPrmListe2 quelle;
    FuelleParameter(quelle);
    // Stops the test here on failure, since all damaged texts are made from this file.
    ASSERT_EQ(quelle.SchreibeDatei(ordner.Pfad(), "p.txt"), 0);
    const std::string vorlage = LeseDatei(ordner.Datei("p.txt"));
    auto lies = [&](const std::string& text) {
        ProzessPrmListe2 ausText;
        // The length counts every byte, so after a zero byte has been written into the text it is
        // larger than the length of the C string passed with it.
        const int ergebnis = ausText.LeseText(static_cast<std::int32_t>(text.size()), text.c_str());
        EXPECT_TRUE(ergebnis == 0 || ergebnis == -1);
        SchreibeDatei(ordner.Datei("d.txt"), text);
        ProzessPrmListe2 ausDatei;
        const int ergebnisDatei = ausDatei.LeseDatei(ordner.Pfad(), "d.txt");
        EXPECT_TRUE(ergebnisDatei == 0 || ergebnisDatei == -1);
        // What was read can be used: sorted, interpolated, packed and written again.
        ProzessPrm block;
        // The results of these calls are not checked: a list from damaged text may have no fitting
        // block, and the calls only have to cope with that.
        ausDatei.InterpoliereBlock(1, 1, &block);
        ausDatei.SucheNaechsten(2, 1, &block);
        // This class gives its size through a call of its own, not as a negative result of the
        // writer.
        std::vector<std::int32_t> worte(static_cast<std::size_t>(ausDatei.BinaerGroesse()));
        ausDatei.SchreibeBinaer(static_cast<std::int32_t>(worte.size()), worte.data());
        ausDatei.SchreibeDatei(ordner.Pfad(), "w.txt");
    };
    for (std::size_t laenge = 0; laenge <= vorlage.size(); ++laenge)
        lies(vorlage.substr(0, laenge));
    std::mt19937 zufall(kSaat);
    for (int runde = 0; runde < 500; ++runde)
        lies(Beschaedige(vorlage, zufall));
}

TEST(Beschaedigt, ParameterWordBuffers)
{
    ProzessPrmListe2 quelle;
    FuelleParameter(quelle);
    std::vector<std::int32_t> vorlage(static_cast<std::size_t>(quelle.BinaerGroesse()));
    quelle.SchreibeBinaer(static_cast<std::int32_t>(vorlage.size()), vorlage.data());
    auto lies = [](const std::vector<std::int32_t>& worte) {
        ProzessPrmListe2 liste;
        const std::int32_t n = static_cast<std::int32_t>(worte.size());
        const int ergebnis = liste.LeseBinaer(n, worte.data());
        // Either 1 or a value from 65 to n. A buffer of 64 words or fewer can therefore only
        // answer 1, which the shortest prefixes below check.
        EXPECT_TRUE(ergebnis == 1 || (ergebnis >= 65 && ergebnis <= n)) << ergebnis;
        ProzessPrm block;
        liste.InterpoliereBlock(0, 0, &block);
        std::vector<std::int32_t> aus(static_cast<std::size_t>(liste.BinaerGroesse()));
        liste.SchreibeBinaer(static_cast<std::int32_t>(aus.size()), aus.data());
    };
    for (std::size_t n = 0; n <= vorlage.size(); ++n)
        lies(std::vector<std::int32_t>(vorlage.begin(), vorlage.begin() + static_cast<std::ptrdiff_t>(n)));
    std::mt19937 zufall(kSaat);
    const std::int32_t extreme[] = {0, -1, 1, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000), 1048577, 255, 256};
    for (int runde = 0; runde < 2000; ++runde) {
        auto worte = vorlage;
        const int anzahl = 1 + static_cast<int>(zufall() % 4);
        for (int k = 0; k < anzahl; ++k) {
            // One change in eight hits word 0 or 1, the others word 64 or later; words 2 to 63
            // stay as written. The template must be longer than 64 words, or the modulo would have
            // no valid range.
            const std::size_t pos = zufall() % 8 == 0 ? zufall() % 2 : 64 + zufall() % (worte.size() - 64);
            // The cast keeps all 32 random bits, so about half of these values are negative.
            worte[pos] = zufall() % 2 ? static_cast<std::int32_t>(zufall()) : extreme[zufall() % 8];
        }
        lies(worte);
    }
}

} // namespace core_beschaedigt
