/*
 * Checks three parts on their own: a time table that records labelled moments, a progress monitor
 * that counts sub-steps and calls back, and a routine that joins text rows into one buffer. The
 * monitor tests share two globals: the callbacks log what they are told in one and answer with the
 * other, and the fixture resets both before each test. The monitor turns sub-steps into whole
 * steps, reports some of them through the callback of the current mode, and throws when the
 * callback answers nonzero.
 */
#include "core/ablaufueberwachung.h"
#include "core/beschreibung.h"
#include "core/ctimetable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

TEST(TimeTable, FullTableKeepsOverwritingItsLastEntry)
{
    auto t = std::make_unique<CTimeTable>();
    for (int k = 0; k < 2000; ++k)
        t->AddEntry(1, ("Schritt " + std::to_string(k)).c_str());
    // Once count reaches 1999 it stays there, and later entries go to slot 1999. The entry with k
    // = 1998 is the last one counted; k = 1999 is stored just past it, as is the further entry
    // below.
    EXPECT_EQ(t->count, 1999);
    EXPECT_STREQ(t->labels[1999], "Schritt 1999");
    EXPECT_STREQ(t->labels[1998], "Schritt 1998");
    EXPECT_EQ(t->AddEntry(0, "noch einer"), 0);
    EXPECT_EQ(t->count, 1999);
    EXPECT_STREQ(t->labels[1999], "noch einer");
    EXPECT_EQ(t->tags[1999], 0);
}

TEST(TimeTable, AppendStopsBelowCapacity)
{
    auto gross = std::make_unique<CTimeTable>();
    auto klein = std::make_unique<CTimeTable>();
    for (int k = 0; k < 1995; ++k)
        gross->AddEntry(1, "x");
    for (int k = 0; k < 10; ++k)
        klein->AddEntry(k, ("k" + std::to_string(k)).c_str());
    // 1995 entries leave room for four more below the limit of 1999: entries k0 to k3 land in
    // slots 1995 to 1998 and the other six are dropped, still with result 0. Tags and times come
    // along unchanged.
    EXPECT_EQ(gross->Append(klein.get()), 0);
    EXPECT_EQ(gross->count, 1999);
    EXPECT_STREQ(gross->labels[1998], "k3");
    EXPECT_EQ(gross->tags[1995], 0);
    EXPECT_EQ(gross->times[1996], klein->times[1]);

    auto leer = std::make_unique<CTimeTable>();
    leer->Append(klein.get());
    EXPECT_EQ(leer->count, 10);
}

TEST(TimeTable, LongLabelsAreCutAndTotalTimeIsOrdered)
{
    auto t = std::make_unique<CTimeTable>();
    double gesamt = -1.0;
    // An empty table has a total of 0, written to the output in place of the -1 set before.
    EXPECT_EQ(t->Gesamtzeit(&gesamt), 0);
    EXPECT_EQ(gesamt, 0.0);
    const std::string lang(100, 'L');
    t->AddEntry(0, lang.c_str());
    // 79 characters and the terminator fill 80 bytes, so a label of 100 characters loses its last
    // 21.
    EXPECT_EQ(std::strlen(t->labels[0]), 79u);
    EXPECT_EQ(std::string(t->labels[0]), lang.substr(0, 79));
    t->AddEntry(1, nullptr);
    EXPECT_STREQ(t->labels[1], "");
    t->Gesamtzeit(&gesamt);
    EXPECT_GE(gesamt, 0.0);
    EXPECT_EQ(gesamt, t->times[1] - t->times[0]);
    EXPECT_EQ(t->Clear(), 0);
    EXPECT_EQ(t->count, 0);
}

namespace core_ablauf {

// The callbacks are plain functions without captured state, so what they see and what they answer
// has to live in globals.
std::vector<std::pair<int, int>> berichte;
std::int32_t antwort = 0;

std::int32_t Merke(std::int32_t done, std::int32_t total)
{
    berichte.emplace_back(done, total);
    return antwort;
}

std::int32_t MitZahl(std::int32_t done, std::int32_t total, std::int32_t argument)
{
    berichte.emplace_back(done + argument, total);
    return 0;
}

// Writes to the caller's int and leaves the shared log alone, so a test with this callback must
// look at its own variable.
std::int32_t MitZeiger(std::int32_t done, std::int32_t, void* argument)
{
    *static_cast<int*>(argument) = done;
    return 0;
}

class MonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        berichte.clear();
        antwort = 0;
        monitor.SetzeRueckruf1(Merke);
    }
    AblaufUeberwachung monitor;
};


TEST_F(MonitorTest, ReportsOnlyWholeStepsAtTheInterval)
{
    // 250000 sub-steps at divisor 1000 make 250 steps. That jump passes 100 and 200 without a
    // report: what counts is where done lands, and only the next 50 steps bring it to 300.
    EXPECT_EQ(monitor.Weiter(250000), 1);
    EXPECT_EQ(monitor.done, 250);
    EXPECT_TRUE(berichte.empty());
    EXPECT_EQ(monitor.Weiter(50000), 1);
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_EQ(berichte[0], std::make_pair(300, 1000));
    // Sub-steps that add no whole step make no report even at a multiple.
    monitor.Weiter(999);
    EXPECT_EQ(berichte.size(), 1u);
    EXPECT_EQ(monitor.pending, 999);
}

TEST_F(MonitorTest, DoneNeverPassesTheTotal)
{
    // Worth 2000 steps, but done is cut to the total of 1000 and a single report is made.
    monitor.Weiter(2000000);
    EXPECT_EQ(monitor.done, 1000);
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_EQ(berichte[0].first, 1000);
    berichte.clear();
    EXPECT_EQ(monitor.Fertig(), 1);  // nothing missing: no report
    EXPECT_TRUE(berichte.empty());
    EXPECT_EQ(monitor.Reset(), 1);
    EXPECT_EQ(monitor.done, 0);
    monitor.Weiter(100000);
    berichte.clear();
    monitor.Fertig();
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_EQ(berichte[0].first, 1000);
}

TEST_F(MonitorTest, DivisorRescalesPending)
{
    monitor.Weiter(600);
    EXPECT_EQ(monitor.SetzeTeiler(500), 1);
    // The open fraction of a step is kept: 600 of 1000 becomes 300 of 500.
    EXPECT_EQ(monitor.pending, 300);
    EXPECT_EQ(monitor.divisor, 500);
}

TEST_F(MonitorTest, AbortThrowsTheIdAsInt32)
{
    monitor.id = 5;
    antwort = 1;
    try {
        monitor.Weiter(100000);
        FAIL() << "no abort";
    } catch (std::int32_t id) {
        EXPECT_EQ(id, 5);
    }
    EXPECT_EQ(monitor.done, 100);  // the state stays as counted
    monitor.Reset();
    // Reset leaves the callback and its nonzero answer in force. With 50 steps missing, the
    // closing call has something to report, so it can be aborted too.
    monitor.done = 950;
    EXPECT_THROW(monitor.Fertig(), std::int32_t);
}

TEST_F(MonitorTest, CallbackModes)
{
    EXPECT_EQ(monitor.SetzeRueckruf2(MitZahl), 0);
    EXPECT_EQ(monitor.mode, 2);
    monitor.intArgument = 7;
    monitor.Weiter(100000);
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_EQ(berichte[0].first, 107);

    int gesehen = 0;
    monitor.SetzeRueckruf3(MitZeiger);
    monitor.pointerArgument = &gesehen;
    // The count goes on from the first 100 steps, hence 200.
    monitor.Weiter(100000);
    EXPECT_EQ(gesehen, 200);

    EXPECT_EQ(monitor.SetzeRueckruf1(nullptr), 0);
    EXPECT_EQ(monitor.mode, 0);
    berichte.clear();
    // Reaches 300, a step that would be reported with a callback set, so the silence comes from
    // mode 0.
    monitor.Weiter(100000);
    EXPECT_TRUE(berichte.empty());
}

TEST_F(MonitorTest, ZeroDivisorOrIntervalNeverDivideByZero)
{
    monitor.divisor = 0;
    EXPECT_EQ(monitor.Weiter(5), 1);
    EXPECT_EQ(monitor.done, 0);
    // With divisor 1 the sub-steps count as whole steps, so this call gets as far as the interval
    // of 0.
    monitor.divisor = 1;
    monitor.interval = 0;
    EXPECT_EQ(monitor.Weiter(5), 1);
    EXPECT_TRUE(berichte.empty());
}


// Lays the texts out as rows of 80 bytes, the form the joining routine reads. Each text must be at
// most 79 characters, or its copy runs beyond its row.
std::vector<char> Zeilen(const std::vector<std::string>& texte)
{
    std::vector<char> tabelle(texte.size() * 80, '\0');
    for (std::size_t i = 0; i < texte.size(); ++i)
        std::memcpy(&tabelle[i * 80], texte[i].c_str(), texte[i].size() + 1);
    return tabelle;
}


TEST(Beschreibung, JoinsLinesWhileTheyLeaveRoomForTheTerminator)
{
    const auto zeilen = Zeilen({"abcd", "efgh"});
    char text[16];
    std::memset(text, '#', sizeof text);
    std::int32_t laenge = -1;
    // Each row costs its text and a newline, 5 characters here. Both need 10 and the terminator an
    // eleventh, so size 10 takes only the first row and size 11 takes both.
    EXPECT_EQ(BeschreibungZusammensetzen(10, &laenge, text, 2, 0, zeilen.data()), 0);
    EXPECT_EQ(laenge, 5);
    EXPECT_STREQ(text, "abcd\n");
    EXPECT_EQ(text[6], '#');  // nothing beyond

    EXPECT_EQ(BeschreibungZusammensetzen(11, &laenge, text, 2, 0, zeilen.data()), 0);
    EXPECT_EQ(laenge, 10);
    EXPECT_STREQ(text, "abcd\nefgh\n");

    std::memset(text, '#', sizeof text);
    EXPECT_EQ(BeschreibungZusammensetzen(10, &laenge, text, 0, 0, zeilen.data()), 0);
    EXPECT_EQ(laenge, 0);
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(text[1], '#');

    const auto mitLeer = Zeilen({"a", "", "b"});
    BeschreibungZusammensetzen(16, &laenge, text, 3, 0, mitLeer.data());
    EXPECT_STREQ(text, "a\n\nb\n");
}

} // namespace core_ablauf
