#include "core/arbeitsspeicher.h"
#include "interpolation/arbeitsbilder.h"
#include "interpolation/laufprotokoll.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Eintraege = std::vector<std::pair<int, std::string>>;

Eintraege Liste(const CTimeTable& t)
{
    Eintraege e;
    for (int i = 0; i < t.count; ++i)
        e.emplace_back(t.tags[i], t.labels[i]);
    return e;
}

// A whole-image run as the facade's filter operations make it, on the real work images.
int GanzesBild(Laufprotokoll& p, Arbeitsbilder& bilder, int rows, int columns, bool& gelaufen)
{
    return p.GanzesBild(
        rows, columns, "RauschFilter %d : %d %d %d %d", 6009,
        [&] { return bilder.PasseArbeitsebenenAn(columns, rows); }, [] {},
        [&] {
            gelaufen = true;
            return 0;
        });
}

TEST(Laufprotokoll, WholeImagePatternWritesStartCopyAndLabel)
{
    Laufprotokoll p;
    Arbeitsbilder bilder;
    p.schritte->AddEntry(0, "alt");
    bool gelaufen = false;
    EXPECT_EQ(GanzesBild(p, bilder, 6, 9, gelaufen), 0);
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(Liste(*p.schritte),
              (Eintraege{{0, "Start : 6 9 0 0"}, {1, "CopyMatrix : 6 9 0 0"}, {2, "RauschFilter 6009 : 6 9 0 0"}}));
    EXPECT_FALSE(p.innen);
}

TEST(Laufprotokoll, WholeImagePatternWithFailedSizingReturnsTwoAndFinishesTheMonitor)
{
    Laufprotokoll p;
    Arbeitsbilder bilder;
    p.monitor.total = 40;
    bool gelaufen = false;
    ArbeitsspeicherFehlschlagAb(1);
    const int ergebnis = GanzesBild(p, bilder, 6, 9, gelaufen);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(ergebnis, 2);
    EXPECT_FALSE(gelaufen);
    EXPECT_EQ(Liste(*p.schritte), (Eintraege{{0, "Start : 6 9 0 0"}, {1, "RauschFilter 6009 : 6 9 0 0"}}));
    EXPECT_EQ(p.monitor.done, 40);
    EXPECT_FALSE(p.innen);
}

TEST(Laufprotokoll, NestedRegionOperationWritesNoStartAndClearsTheMark)
{
    Laufprotokoll p;
    CBereich aussen, innen;
    aussen.Set(2, 3, 11, 8);
    innen.Set(0, 1, 4, 5);
    p.algorithmen->AddEntry(0, "alt");
    bool markeInnen = false;
    bool markeNachInnen = true;
    p.Bereich(aussen, true, [&] {
        p.Bereich(innen, true, [&] {
            markeInnen = p.innen;
            return 0;
        });
        markeNachInnen = p.innen;
        return 0;
    });
    EXPECT_TRUE(markeInnen);
    EXPECT_FALSE(markeNachInnen);
    EXPECT_FALSE(p.innen);
    EXPECT_EQ(p.algorithmen->count, 0);
    EXPECT_EQ(Liste(*p.schritte),
              (Eintraege{{0, "Start : 5 9 3 2"}, {0, "Ende : 4 4 1 0"}, {1, "Ende : 5 9 3 2"}}));
}

TEST(Laufprotokoll, OperationNotHonouringTheMarkAlwaysStartsAfresh)
{
    Laufprotokoll p;
    CBereich b;
    b.Set(0, 0, 3, 2);
    p.innen = true;
    p.schritte->AddEntry(0, "alt");
    EXPECT_EQ(p.Bereich(b, false, [] { return 7; }), 7);
    EXPECT_EQ(Liste(*p.schritte), (Eintraege{{0, "Start : 2 3 0 0"}, {1, "Ende : 2 3 0 0"}}));
    EXPECT_FALSE(p.innen);
}

TEST(Laufprotokoll, MonitorPatternCallsFertigOnlyAfterANormalReturn)
{
    Laufprotokoll p;
    p.monitor.done = 3;
    p.monitor.pending = 2;
    EXPECT_EQ(p.Ueberwacht(120, [&] {
        EXPECT_EQ(p.monitor.done, 0);
        EXPECT_EQ(p.monitor.pending, 0);
        EXPECT_EQ(p.monitor.total, 120);
        return 4;
    }), 4);
    EXPECT_EQ(p.monitor.done, 120);

    bool nichtGefangen = true;
    try {
        p.Ueberwacht(50, [&]() -> int { throw p.monitor.id; });
    } catch (int id) {
        EXPECT_EQ(id, 5);
        nichtGefangen = false;
    }
    EXPECT_FALSE(nichtGefangen);
    EXPECT_EQ(p.monitor.done, 0);
    EXPECT_EQ(p.monitor.total, 50);
}

} // namespace
