/*
 * Supplies page tests with a window to put pages in, scripted answers to modal boxes and simulated
 * user choices. boxesDuring() arms a handler, runs the action and returns what the handler noted.
 */
#include "pagetestenv.h"

#include "guitestenv.h"
#include "rkdevicedirector.h"
#include "testmainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedLayout>

#include <memory>

namespace pagetest {

PageWindow::PageWindow() : m_window(new TestMainWindow)
{
    dialog()->setProperty("preventUserActions", false);
}

PageWindow::~PageWindow()
{
    delete m_window;
}

QDialog* PageWindow::dialog() const
{
    return static_cast<QDialog*>(m_window->getPreferencesDialog());
}

QListWidget* PageWindow::list() const
{
    return m_window->getPreferencesPageList();
}

QStackedLayout* PageWindow::stack() const
{
    return m_window->getPreferencesPageStack();
}

namespace {

void answerBoxes(std::shared_ptr<QStringList> seen)
{
    // The handler serves one modal only, so it arms itself again before it answers: the answer
    // returns control to the action, which may open the next box at once. The list is shared
    // because every newly armed handler holds on to it.
    guitest::onNextModal([seen](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen->append(box->windowTitle() + QStringLiteral(" / ") + box->text());
            answerBoxes(seen);
            QAbstractButton* button = box->defaultButton();
            if (!button)
                button = box->escapeButton();
            if (button)
                button->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            seen->append(dialog->windowTitle());
            answerBoxes(seen);
            dialog->reject();
        }
    });
}

} // namespace

QStringList boxesDuring(const std::function<void()>& action)
{
    auto seen = std::make_shared<QStringList>();
    answerBoxes(seen);
    action();
    // The last handler is still armed after the action and would otherwise answer a later,
    // unrelated dialog.
    guitest::cancelModalActions();
    return *seen;
}

void createSimulatedCamerasOnly(const QString& driverFolder)
{
    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    // Devices that already exist are kept, so a later call with another folder changes nothing.
    if (director->getPhotoDevices().isEmpty()) {
        director->setPluginFolder(driverFolder);
        director->createPhotoDevices();
    }
}

void choose(QComboBox* combo, int row)
{
    combo->setCurrentIndex(row);
    // setCurrentIndex() does not emit the signals reserved for user choices, so they are emitted
    // by hand, after the index has moved.
    emit combo->activated(row);
    emit combo->textActivated(combo->itemText(row));
}

void chooseText(QComboBox* combo, const QString& text)
{
    const int row = combo->findText(text);
    // A failed ASSERT leaves only this function: the choice is skipped, but the calling test goes
    // on.
    ASSERT_GE(row, 0) << text.toStdString();
    choose(combo, row);
}

void PageTest::TearDown()
{
    guitest::cancelModalActions();
    workspacetest::WorkspaceTest::TearDown();
}

} // namespace pagetest
