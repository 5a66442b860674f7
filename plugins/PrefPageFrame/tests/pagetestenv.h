#pragma once

#include "workspacetestenv.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QDialog;
class QListWidget;
class QStackedLayout;
class TestMainWindow;

namespace pagetest {

// A fresh main window whose dialog stands in for the preferences dialog: a QDialog with the bool
// property "preventUserActions", a list and a stacked layout.
class PageWindow
{
public:
    PageWindow();
    ~PageWindow();
    TestMainWindow* window() const { return m_window; }
    QDialog* dialog() const;
    QListWidget* list() const;
    QStackedLayout* stack() const;

private:
    TestMainWindow* m_window;
};

// The title and text of each message box the action opened, every box answered with its default
// (or escape) button.
QStringList boxesDuring(const std::function<void()>& action);

// The cameras of the driver folder's plug-ins alone, whatever other drivers the build made;
// created once per test program.
void createSimulatedCamerasOnly(const QString& driverFolder);

// A user's choice of a combo-box row: the selection moves and the user-only signals are emitted.
void choose(QComboBox* combo, int row);
void chooseText(QComboBox* combo, const QString& text);

class PageTest : public workspacetest::WorkspaceTest
{
protected:
    void TearDown() override;
};

} // namespace pagetest
