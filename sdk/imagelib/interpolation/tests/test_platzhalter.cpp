/*
 * Checks that two run operations of the interpolation facade return kNotAvailable and leave its
 * state alone. The test first puts recognisable values into the log, the monitor and a block's
 * changed flag, then looks for them after both calls.
 */
#include "core/ergebniscodes.h"
#include "core/i2matrix.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Run operations of families built later answer at once and touch nothing.
TEST(Platzhalter, RunOperationsAnswerNotAvailableAndLeaveLogsMonitorAndFlags)
{
    std::unique_ptr<QuirmInterpolationsInterface1> f(ErzeugeQuirmInterpolationsInterface1(0x3fff));
    // These values differ from what a new log entry, a monitor reset or a cleared flag would leave
    // behind.
    f->protokoll.schritte->AddEntry(3, "vorher");
    f->protokoll.monitor.total = 77;
    f->bloecke.Block(2000)->geaendert = true;
    I2Matrix bild;
    CBereich_Offset bereich;
    QuirmInterpolationsInterface* basis = f.get();
    EXPECT_EQ(basis->FuehreRGBTiefpassAus(-1, &bild, &bild, &bild, &bild, &bild, &bild), kNotAvailable);
    EXPECT_EQ(f->FuehreFarbentsaettigungAus(-1, &bereich, &bild, &bild, &bild), kNotAvailable);
    EXPECT_EQ(f->protokoll.schritte->count, 1);
    EXPECT_EQ(f->protokoll.monitor.total, 77);
    EXPECT_TRUE(f->bloecke.Block(2000)->geaendert);
    EXPECT_FALSE(f->protokoll.innen);
}

} // namespace
