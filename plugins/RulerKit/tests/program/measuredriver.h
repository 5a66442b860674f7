#pragma once

#include "rkplugininterface.h"

#include <QObject>
#include <QPointer>

class MvGuiMainWindowBase;
class QGraphicsView;
class QUndoStack;

// Test-only tool plug-in, loaded after the measurement plug-in: once the program has started it
// measures a distance and an angle on a grey still through the real panel and view, logs what
// the kernel stored, saves a grab of the window and closes it.
class MeasureDriver : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

private:
    void run();
    bool measure();
    void drag(QGraphicsView* view, const QPointF& from, const QPointF& to);
    bool checkButton(const char* name);
    void logObject(int type, int index, const char* param, const QString& valueName);
    void saveGrab();

    QPointer<MvGuiMainWindowBase> m_window;
    QUndoStack* m_undoStack = nullptr;
};
