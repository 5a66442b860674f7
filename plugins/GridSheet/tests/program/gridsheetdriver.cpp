/*
 * Lines up the steps that take the running program from a still image to an exported measurement
 * table. A step pairs an action with a check of its outcome, and later steps rely on earlier ones:
 * the table can only be opened with the tool active, and measuring needs the open window. Windows
 * and tools are looked up again at each use, since they come into being along the way. Paths for
 * the export and the screenshot exchange come from environment variables.
 */
#include "gridsheetdriver.h"

#include "measuremanipulator.h"

#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkimage.h"
#include "rkimagetools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QUndoStack>

namespace {

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

MvToolBase* reportTool()
{
    return MvToolBase::getTool(QStringLiteral("report"));
}

// Searches the top-level widgets by object name, because the driver holds no pointer to the
// window; null while there is none.
QWidget* tableWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("MvGuiDataTable"))
            return widget;
    return nullptr;
}

// Null as long as the window does not exist, so a check can call it early.
QTableWidget* table()
{
    QWidget* window = tableWindow();
    return window ? window->findChild<QTableWidget*>(QStringLiteral("theTable")) : nullptr;
}

// Answers the save dialog that the export opens, from the dialog's own event loop; again while
// the dialog stays open.
void answerSaveDialog(const QString& path)
{
    // On the heap, because it must outlive this function: the ticks come later, while the caller
    // is held up in the modal dialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, path] {
        // The written file ends the polling. A file already at this path would end it on the first
        // tick, with the dialog unanswered, so the path must be free beforehand.
        if (QFile::exists(path)) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        // Null when nothing modal is open yet, or when it is another kind of dialog; the next tick
        // looks again.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Typed as a user would: selectFile does not reach the name field while the folder loads.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(path).fileName());
        // Called by name because QFileDialog declares accept protected, and queued so that it runs
        // after this handler has returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    poll->start(250);
}

} // namespace

GridSheetDriver::GridSheetDriver() : MvProgramStepDriver(QStringLiteral("Data table driver"), "GRIDSHEET_DRIVER_LOG") {}

void GridSheetDriver::buildSteps()
{
    // Registered in create, so the data table makes its statistics tab once all plug-ins loaded.
    m_tool = gridsheettest::registerMeasureManipulator(66770, QStringLiteral("Distance"), {QStringLiteral("Length")},
                                                       QStringLiteral("mm"));
    // The driver is the parent and thus owns the stack. The manipulator needs it before the
    // "measure" step, whose create calls push commands onto it.
    auto* stack = new QUndoStack(this);
    m_tool->setUndoStackForTest(stack);

    // The report tool works on still images: one becomes the medium first.
    m_steps << Step{QStringLiteral("medium"),
                    [] {
                        auto* image = new RkImage(640, 480, 3, RkImage::Depth8);
                        image->fillColor(120, 120, 120, false);
                        RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(1, 1), 1.0,
                                                                        QStringLiteral("Slide"));
                    },
                    [] { return reportTool() && reportTool()->isEnabled(); }};
    m_steps << Step{QStringLiteral("activate"), [] { reportTool()->slotActivate(true); },
                    [] { return reportTool()->isActive(); }};
    m_steps << Step{QStringLiteral("open table"),
                    [] {
                        auto* button = reportTool()->getGuiWidget()->findChild<QAbstractButton*>(
                            QStringLiteral("theDataTableButton"));
                        button->click();
                    },
                    [] { return tableWindow() && tableWindow()->isVisible(); }};
    m_steps << Step{QStringLiteral("measure"),
                    [this] {
                        // The two average (1.005 + 2.009) / 2 = 1.507, the figure to hold against
                        // the average text written below.
                        m_tool->create(QStringLiteral("Distance 1"), 1.005);
                        m_tool->create(QStringLiteral("Distance 2"), 2.009);
                    },
                    [this] {
                        auto* tabs = tableWindow()->findChild<QTabWidget*>(QStringLiteral("theTabType"));
                        // Set before the conditions, so the row count is noted even when the check
                        // fails.
                        m_detail = QStringLiteral("rows %1").arg(table()->rowCount());
                        if (table()->rowCount() != 2 || !tabs || tabs->count() < 1)
                            return false;
                        auto* statistics = qobject_cast<QTableWidget*>(tabs->currentWidget());
                        // Reached only with both rows and a tab present, so the line reports the
                        // finished table. A missing average cell is written as empty text.
                        write(QStringLiteral("rows %1 tab %2 average %3")
                                  .arg(table()->rowCount())
                                  .arg(tabs->tabText(tabs->currentIndex()))
                                  .arg(statistics && statistics->item(0, 0) ? statistics->item(0, 0)->text()
                                                                             : QString()));
                        return true;
                    }};
    m_steps << Step{QStringLiteral("screenshot"),
                    [] {
                        QWidget* window = tableWindow();
                        // Brought to the front, since the picture is taken from the screen area.
                        window->raise();
                        // The table's rectangle in global coordinates, without the window around
                        // it.
                        const QRect area(table()->mapToGlobal(QPoint(0, 0)), table()->size());
                        QFile request(env("GRIDSHEET_SHOT_REQUEST"));
                        // One line of x, y, width, height and title, such as "100 200 580 300
                        // Measurement data". The title stands last because it may contain spaces.
                        if (request.open(QIODevice::WriteOnly | QIODevice::Text))
                            QTextStream(&request) << area.x() << ' ' << area.y() << ' ' << area.width() << ' '
                                                  << area.height() << ' ' << window->windowTitle() << '\n';
                    },
                    [] { return QFile::exists(env("GRIDSHEET_SHOT_DONE")); }};
    m_steps << Step{QStringLiteral("export"),
                    [] {
                        // The polling must start before the click, because the click does not
                        // return while the modal dialog is open.
                        answerSaveDialog(env("GRIDSHEET_EXPORT"));
                        tableWindow()->findChild<QAbstractButton*>(QStringLiteral("theTbExport"))->click();
                    },
                    [this] {
                        const QWidget* modal = QApplication::activeModalWidget();
                        // Notes the class of the dialog that is open at the moment, which tells
                        // what a stalled export is waiting for.
                        m_detail = modal ? QString::fromLatin1(modal->metaObject()->className()) : QString();
                        return QFile::exists(env("GRIDSHEET_EXPORT"));
                    }};
}
