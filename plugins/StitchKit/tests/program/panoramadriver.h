#pragma once

#include "rkplugininterface.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class MvGuiMainWindowBase;
class QTimer;

// A test-only tool plug-in that uses the live panorama tool in the running program as a user
// would: the tool button, the header's camera button to record and to stop. Each step acts once
// and then waits for its result; the outcome goes to the file named by PANORAMA_DRIVER_LOG, and
// the program closes at the end.
class PanoramaDriver : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

private:
    struct Step
    {
        QString name;
        std::function<void()> act;
        std::function<bool()> done;
    };
    void buildSteps();
    void tick();
    void finish(const QString& outcome);
    void write(const QString& line) const;

    QPointer<MvGuiMainWindowBase> m_window;
    QList<Step> m_steps;
    int m_step = 0;
    bool m_acted = false;
    QElapsedTimer m_clock;
    QTimer* m_timer = nullptr;
    int m_saveRequests = 0;
    // What the running step saw last, for its failure line.
    QString m_detail;
};
