#pragma once

#include "scenetestenv.h"

#include "measuremanipulator.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class MvDataTable;
class MvGuiReportToolUi;
class MvToolBase;
class QTableWidget;
class TestMainWindow;

namespace gridsheettest {

constexpr int kDistanceType = 66760;
constexpr int kAngleType = 66761;
constexpr int kUnlistedType = 66762;

MeasureManipulator* distances();
MeasureManipulator* angles();
// Without bit 0x200: its objects are never listed.
MeasureManipulator* unlisted();

// The scene fixture with a fresh profile, a main window, a report tool entry with the panel, and
// a fresh data table controller whose statistics tabs exist (as after the plug-ins loaded).
class DataTableTest : public scenetest::SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Text of the statistics cell of the type ("Average", "Min", "Max", "Std dev." = 0..3).
    QString statistic(const QString& typeName, int row, int column = 0) const;
    QStringList rowNames() const;
    QTableWidget* table() const;

    // The row menu and the colour query as the test answers them: the action of that text (none
    // when empty) and the colour (invalid: the popup closed).
    QStringList menuTexts;
    QString menuAnswer;
    QColor colourAnswer;
    int colourQueries = 0;

    TestMainWindow* window = nullptr;
    MvToolBase* tool = nullptr;
    QWidget* panel = nullptr;
    MvGuiReportToolUi* form = nullptr;
    MvDataTable* dataTable = nullptr;
};

} // namespace gridsheettest
