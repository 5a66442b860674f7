/*
 * Checks how operations are wrapped with logging, progress monitoring and work images, first on
 * Laufprotokoll alone and then through a small facade subclass. A run clears the logs, writes a
 * start entry, calls the operation and closes with an end entry or label. The shared inside mark
 * tells a nested region operation that an outer one has already started the log, and it must be
 * down again when a run ends, even after a failure or an abort. An abort travels as a thrown int
 * carrying the monitor id.
 */
#include "core/arbeitsspeicher.h"
#include "interpolation/arbeitsbilder.h"
#include "interpolation/laufprotokoll.h"
#include "interpolation/quirminterpolationsinterface1_laufmuster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace interpolation_laufprotokoll {

using Eintraege = std::vector<std::pair<int, std::string>>;

// Copies numbers and texts out of the log so that whole logs can be compared in a single check.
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
    // The first callback sizes the planes and its result decides whether the other two run. The
    // second is the copy step, empty here, and the third just records that it was reached. Sizing
    // takes columns before rows, the reverse of the log text.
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
    // A leftover entry that must be gone afterwards, showing that the run starts the log anew.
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
    // With sizing failing, no operation reports progress. Finding done at 40 later means that the
    // pattern itself filled the count up to total.
    p.monitor.total = 40;
    bool gelaufen = false;
    ArbeitsspeicherFehlschlagAb(1);
    const int ergebnis = GanzesBild(p, bilder, 6, 9, gelaufen);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(ergebnis, 2);
    EXPECT_FALSE(gelaufen);
    // The copy entry is missing and the label moves up from number 2 to 1, so the number follows
    // what was logged before it.
    EXPECT_EQ(Liste(*p.schritte), (Eintraege{{0, "Start : 6 9 0 0"}, {1, "RauschFilter 6009 : 6 9 0 0"}}));
    EXPECT_EQ(p.monitor.done, 40);
    EXPECT_FALSE(p.innen);
}

TEST(Laufprotokoll, NestedRegionOperationWritesNoStartAndClearsTheMark)
{
    Laufprotokoll p;
    CBereich aussen, innen;
    // Arguments are first column, first row, last column, last row. The log prints differences and
    // then the origin, rows first: 8 - 3 = 5, 11 - 2 = 9, then 3 and 2.
    aussen.Set(2, 3, 11, 8);
    innen.Set(0, 1, 4, 5);
    p.algorithmen->AddEntry(0, "alt");
    bool markeInnen = false;
    // Starts as true so that the later false must come from the assignment after the inner call.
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
    // The inner operation adds no start entry and its end carries number 0; the outer end carries
    // 1. Both still write their own region.
    EXPECT_EQ(Liste(*p.schritte),
              (Eintraege{{0, "Start : 5 9 3 2"}, {0, "Ende : 4 4 1 0"}, {1, "Ende : 5 9 3 2"}}));
}

TEST(Laufprotokoll, OperationNotHonouringTheMarkAlwaysStartsAfresh)
{
    Laufprotokoll p;
    CBereich b;
    b.Set(0, 0, 3, 2);
    // The mark is raised although nothing encloses the call. Passing false makes the operation
    // ignore it, drop the old entry and write its own start.
    p.innen = true;
    p.schritte->AddEntry(0, "alt");
    EXPECT_EQ(p.Bereich(b, false, [] { return 7; }), 7);
    EXPECT_EQ(Liste(*p.schritte), (Eintraege{{0, "Start : 2 3 0 0"}, {1, "Ende : 2 3 0 0"}}));
    EXPECT_FALSE(p.innen);
}

TEST(Laufprotokoll, MonitorPatternCallsFertigOnlyAfterANormalReturn)
{
    Laufprotokoll p;
    // Leftovers of an earlier run; both counters must read 0 by the time the operation is called.
    p.monitor.done = 3;
    p.monitor.pending = 2;
    EXPECT_EQ(p.Ueberwacht(120, [&] {
        EXPECT_EQ(p.monitor.done, 0);
        EXPECT_EQ(p.monitor.pending, 0);
        EXPECT_EQ(p.monitor.total, 120);
        return 4;
    }), 4);
    // The operation reported no progress, so the full count comes from the closing step after its
    // normal return.
    EXPECT_EQ(p.monitor.done, 120);

    bool nichtGefangen = true;
    try {
        // The explicit return type is needed because a body that just throws would otherwise be
        // deduced as void.
        p.Ueberwacht(50, [&]() -> int { throw p.monitor.id; });
    } catch (int id) {
        EXPECT_EQ(id, 5);
        nichtGefangen = false;
    }
    EXPECT_FALSE(nichtGefangen);
    // The exception skips the closing step: done stays at 0 while total has already been set.
    EXPECT_EQ(p.monitor.done, 0);
    EXPECT_EQ(p.monitor.total, 50);
}

// The facade with one test-only plane operation in each pattern: a region operation that
// honours the inside mark and copies its input under the monitor, and its whole-image form.
class PruefFassade : public QuirmInterpolationsInterface1 {
public:
    static constexpr int kSchritte = 4;

    int PruefBereich(CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus)
    {
        I2Matrix* e[1] = {ein};
        I2Matrix* a[1] = {aus};
        // The try block encloses the log pattern too, so the abort passes through
        // protokoll.Bereich before its id becomes the return value.
        try {
            return protokoll.Bereich(*bereich, true, [&] {
                return BereichsMuster(*bereich, e, a, 1, [&](I2Matrix* const* quelle, const CBereich_Offset& b) {
                    return protokoll.Ueberwacht(kSchritte, [&] {
                        // b is the region within the work plane quelle[0], not the caller's region
                        // in the full image, so the two must not be mixed.
                        b.BereichCopyI2(*quelle[0], *aus);
                        // Reports the whole work in one call. The step count is multiplied by the
                        // monitor's divisor to match the unit Weiter expects.
                        protokoll.monitor.Weiter(kSchritte * protokoll.monitor.divisor);
                        return 0;
                    });
                });
            });
        } catch (int abbruch) {
            return abbruch;
        }
    }

    int PruefBild(int version, I2Matrix* bild)
    {
        // The one image is both source and target. The pattern passes a work copy as input, so
        // writing the result does not disturb what is still to be read.
        I2Matrix* b[1] = {bild};
        return GanzesBildMuster("PruefFilter %d : %d %d %d %d", version, b, 1,
                                [&](CBereich_Offset* bereich, I2Matrix* const* arbeit, I2Matrix* const* aus) {
                                    return PruefBereich(bereich, arbeit[0], aus[0]);
                                });
    }
};

// Owns its pixels and releases them in the destructor, so a Bild must not be copied: two objects
// would free the same memory.
struct Bild {
    I2Matrix m;
    Bild(int rows, int columns)
    {
        m.Create(rows, columns);
        // Gives each pixel its own non-zero value at the sizes used here, the largest being 119 *
        // 7 + 1 = 834, so a shifted copy shows up.
        for (int i = 0; i < rows * columns; ++i)
            m.pixels[i] = static_cast<std::uint16_t>(i * 7 + 1);
    }
    ~Bild() { std::free(m.pixels); }
    std::vector<int> Werte() const { return std::vector<int>(m.pixels, m.pixels + m.rows * m.columns); }
};

TEST(Laufmuster, WholeImageRunLogsStartCopyNestedEndAndLabel)
{
    PruefFassade f;
    Bild bild(6, 8);
    const std::vector<int> vorher = bild.Werte();
    EXPECT_EQ(f.PruefBild(42, &bild.m), 0);
    // Whole-image entries print row and column counts, 6 8, while the nested region entry prints
    // last minus first, 5 7.
    EXPECT_EQ(Liste(*f.protokoll.schritte), (Eintraege{{0, "Start : 6 8 0 0"},
                                                       {1, "CopyMatrix : 6 8 0 0"},
                                                       {0, "Ende : 5 7 0 0"},
                                                       {2, "PruefFilter 42 : 6 8 0 0"}}));
    EXPECT_EQ(bild.Werte(), vorher);
    EXPECT_FALSE(f.protokoll.innen);
    EXPECT_EQ(f.protokoll.monitor.total, PruefFassade::kSchritte);
}

TEST(Laufmuster, WholeImageRunWithFailedSizingReturnsTwo)
{
    PruefFassade f;
    Bild bild(6, 8);
    ArbeitsspeicherFehlschlagAb(1);
    const int ergebnis = f.PruefBild(7, &bild.m);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(ergebnis, 2);
    EXPECT_EQ(Liste(*f.protokoll.schritte), (Eintraege{{0, "Start : 6 8 0 0"}, {1, "PruefFilter 7 : 6 8 0 0"}}));
    EXPECT_FALSE(f.protokoll.innen);
}

TEST(Laufmuster, RegionRunCutsTheRegionIntoWorkPlanesAndFreesThem)
{
    PruefFassade f;
    Bild ein(10, 12);
    Bild aus(4, 5);
    CBereich_Offset bereich;
    // Columns 3 to 7 and rows 2 to 5, hence the target of 4 rows by 5 columns. Its first pixel
    // comes from source index 2 * 12 + 3 = 27, with value 190.
    bereich.SetMitOffset(3, 2, 7, 5, 0);
    f.protokoll.algorithmen->AddEntry(9, "alt");
    EXPECT_EQ(f.PruefBereich(&bereich, &ein.m, &aus.m), 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            ASSERT_EQ(aus.m.pixels[r * 5 + c], ein.m.pixels[(r + 2) * 12 + c + 3]) << r << "," << c;
    EXPECT_EQ(Liste(*f.protokoll.schritte), (Eintraege{{0, "Start : 3 4 2 3"}, {1, "Ende : 3 4 2 3"}}));
    EXPECT_EQ(f.protokoll.algorithmen->count, 0);
    // The planes cut out for the run are released when it ends, and the descriptor is reset along
    // with the pointer.
    EXPECT_EQ(f.arbeitsbilder.ebenen[1].pixels, nullptr);
    EXPECT_EQ(f.arbeitsbilder.ebenen[1].rows, 0);
    EXPECT_FALSE(f.protokoll.innen);
}

// Kept at namespace scope because the two-int callback has no argument through which a test could
// pass its own counter.
int aufrufe = 0;
// A non-zero return asks the monitor to abort.
std::int32_t Abbrechen(std::int32_t, std::int32_t)
{
    ++aufrufe;
    return 1;
}

TEST(Laufmuster, AbortLeavesAsTheMonitorIdAndSkipsFertig)
{
    PruefFassade f;
    ZeigerParameter z;
    z.feld[0] = reinterpret_cast<void*>(&Abbrechen);
    f.SetzeZeigerParameter(1002, &z);
    // Interval 1 makes the first progress report reach the callback, so the abort happens inside
    // the operation.
    int eins = 1;
    f.SetzeParameter(1003, &eins, nullptr);
    Bild ein(4, 4);
    Bild aus(4, 4);
    CBereich_Offset bereich;
    bereich.SetMitOffset(0, 0, 3, 3, 0);
    aufrufe = 0;
    // 5 is the monitor id that was thrown, not a result of the operation.
    EXPECT_EQ(f.PruefBereich(&bereich, &ein.m, &aus.m), 5);
    EXPECT_EQ(aufrufe, 1) << "Fertig would report once more";
    EXPECT_FALSE(f.protokoll.innen);
}

} // namespace
