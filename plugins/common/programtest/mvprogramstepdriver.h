#pragma once

#include "rkplugininterface.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class MvGuiMainWindowBase;
class QPoint;
class QTimer;
class QWidget;

// Base of the test-only driver plug-ins that use a tool in the running program as a user would,
// step by step: once the program has started each step acts once and is then asked every 100 ms
// whether it is done, for at most 30 s. Every finished step logs "ok <name>" to the file named by
// the given environment variable; the last line is "DONE" or "FAIL <name>: <detail>", and the
// program closes.
class MvProgramStepDriver : public QObject, public RkPluginInterface
{
    Q_OBJECT

public:
    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

protected:
    struct Step
    {
        QString name;
        std::function<void()> act;
        std::function<bool()> done;
    };

    MvProgramStepDriver(const QString& key, const char* logVariable);
    // Called by create: connections and settings, then the steps.
    virtual void buildSteps() = 0;
    void write(const QString& line) const;
    // A left click (press and release) at a point of the widget.
    static void click(QWidget* target, const QPoint& at);

    QPointer<MvGuiMainWindowBase> m_window;
    QList<Step> m_steps;
    // What the running step saw last, for its failure line.
    QString m_detail;

private:
    void tick();
    void finish(const QString& outcome);

    QString m_key;
    QString m_logPath;
    int m_step = 0;
    bool m_acted = false;
    QElapsedTimer m_clock;
    QTimer* m_timer = nullptr;
};
