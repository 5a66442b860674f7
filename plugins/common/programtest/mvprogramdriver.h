#pragma once

#include "rkplugininterface.h"

#include <QObject>
#include <QPointer>

class MvGuiMainWindowBase;
class QUndoStack;

// Base of the test-only driver plug-ins of the program tests: once the program has started it
// runs drive(), logs "done" or "failed" under its key and closes the main window.
class MvProgramDriver : public QObject, public RkPluginInterface
{
    Q_OBJECT
public:
    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;

protected:
    explicit MvProgramDriver(const QString& name);

    virtual bool drive() = 0;
    // One log line "<name>: <text>".
    void report(const QString& text) const;
    // Checks the panel button by a click; false (and logged) when it is missing or disabled.
    bool checkButton(const char* name);
    static QString pointText(const QVariant& value);
    // Asks the test script for a screenshot: writes the name and the region lines to the file
    // named by <prefix>_SHOT_REQUEST and waits for the file <prefix>_SHOT_DONE; logs the outcome.
    bool screenshot(const char* prefix, const QString& name, const QString& regions);
    // Waits for the window, stops the live view and shows a grey 640 x 480 still.
    bool showGreyStill();

    QPointer<MvGuiMainWindowBase> m_window;
    QUndoStack* m_undoStack = nullptr;

private:
    void run();

    QString m_name;
};
