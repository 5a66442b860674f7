// Undo commands on the named calibrations.
#include "kernelfixtures.h"
#include "rkcalibrationcommands.h"

#include <QUndoStack>

namespace {

using namespace kerneltest;

// The log is connected throughout the test, so each test either checks all the lines or first
// drops those of its preparation with take().
class CalibrationCommands : public KernelTest
{
protected:
    // The name comes back through the reference argument; the returned record is not needed here.
    // It is empty when no calibration is selected.
    QString current() const
    {
        QString name;
        kernel()->getCurrentCalibData(name);
        return name;
    }

    QUndoStack m_stack;
    CenterLog m_log;
};

// Walks the stack forward and back and checks the whole signal sequence at the end.
TEST_F(CalibrationCommands, CreateChangeRemove)
{
    m_stack.push(new CmdCreateCalibration(QStringLiteral("x4"), RkCalibData(2200, QStringLiteral("um"), 0)));
    EXPECT_EQ(kernel()->getCalibrations().value(QStringLiteral("x4")).frameWidth, 2200.0);
    // A temporary that is never pushed: validity is settled in the constructor, so no redo is
    // needed and the log stays free of lines from it.
    EXPECT_FALSE(CmdCreateCalibration(QStringLiteral("x4"), RkCalibData()).isCommandOk());

    m_stack.push(new CmdChangeCalibration(QStringLiteral("x4"), RkCalibData(2100, QStringLiteral("um"), 0)));
    EXPECT_EQ(kernel()->getCalibrations().value(QStringLiteral("x4")).frameWidth, 2100.0);
    m_stack.undo();
    EXPECT_EQ(kernel()->getCalibrations().value(QStringLiteral("x4")).frameWidth, 2200.0);
    EXPECT_FALSE(CmdChangeCalibration(QStringLiteral("x5"), RkCalibData()).isCommandOk());

    // The removal keeps the record it took out, since its undo has to bring back the width of
    // 2200.
    m_stack.push(new CmdRemoveCalibration(QStringLiteral("x4")));
    EXPECT_FALSE(kernel()->getCalibrations().contains(QStringLiteral("x4")));
    m_stack.undo();
    EXPECT_EQ(kernel()->getCalibrations().value(QStringLiteral("x4")).frameWidth, 2200.0);
    EXPECT_FALSE(CmdRemoveCalibration(QStringLiteral("x5")).isCommandOk());

    m_stack.undo(); // the creation
    EXPECT_TRUE(kernel()->getCalibrations().isEmpty());
    // A change sends two lines, "changed" and "after", in both directions. Undoing the removal is
    // reported as a creation, and undoing the creation as a removal.
    EXPECT_EQ(m_log.take(),
              QStringList({"calib created x4 2200", "calib changed x4 2100", "calib after x4 2100 um",
                           "calib changed x4 2200", "calib after x4 2200 um", "calib removed x4",
                           "calib created x4 2200", "calib removed x4"}));
}

// The current calibration is held by name, so a rename has to move that name along with the
// record, in both directions.
TEST_F(CalibrationCommands, RenameCarriesTheCurrentCalibration)
{
    m_stack.push(new CmdCreateCalibration(QStringLiteral("old"), RkCalibData(500, QStringLiteral("um"), 0)));
    m_stack.push(new CmdCreateCalibration(QStringLiteral("taken"), RkCalibData(1, QStringLiteral("mm"), 0)));
    m_stack.push(new CmdCurrentCalibration(QStringLiteral("old")));
    // Renaming onto an existing name is refused, as it would otherwise collide with that record;
    // so is renaming a name that does not exist.
    EXPECT_FALSE(CmdRenameCalibration(QStringLiteral("old"), QStringLiteral("taken")).isCommandOk());
    EXPECT_FALSE(CmdRenameCalibration(QStringLiteral("missing"), QStringLiteral("free")).isCommandOk());
    m_log.take();

    m_stack.push(new CmdRenameCalibration(QStringLiteral("old"), QStringLiteral("new")));
    EXPECT_EQ(current(), "new");
    EXPECT_EQ(kernel()->getCalibrations().value(QStringLiteral("new")).frameWidth, 500.0);
    EXPECT_FALSE(kernel()->getCalibrations().contains(QStringLiteral("old")));
    m_stack.undo();
    EXPECT_EQ(current(), "old");
    EXPECT_FALSE(kernel()->getCalibrations().contains(QStringLiteral("new")));
    // Only the rename is announced, with the names swapped on undo; no "current" line follows
    // although the current name changed.
    EXPECT_EQ(m_log.take(), QStringList({"calib renamed old new", "calib renamed new old"}));
}

// An empty name is a valid choice that clears the selection, whereas an unknown name is refused.
TEST_F(CalibrationCommands, SelectingNoneSendsTheDefaultRecord)
{
    m_stack.push(new CmdCreateCalibration(QStringLiteral("x20"), RkCalibData(440, QStringLiteral("um"), 0)));
    m_stack.push(new CmdCurrentCalibration(QStringLiteral("x20")));
    EXPECT_FALSE(CmdCurrentCalibration(QStringLiteral("unknown")).isCommandOk());
    m_log.take();

    m_stack.push(new CmdCurrentCalibration(QString()));
    EXPECT_EQ(current(), QString());
    QString name;
    EXPECT_EQ(kernel()->getCurrentCalibData(name).unit, "pix");
    m_stack.undo();
    EXPECT_EQ(current(), "x20");
    // The doubled spaces come from the empty name. Each selection sends "current" before "after",
    // and undo sends the record of x20 again with its 440 um.
    EXPECT_EQ(m_log.take(), QStringList({"calib current  0 pix 0", "calib after  0 pix", "calib current x20 440 um 0",
                                         "calib after x20 440 um"}));
}

} // namespace
