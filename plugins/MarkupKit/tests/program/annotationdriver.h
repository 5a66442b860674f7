#pragma once

#include "rkplugininterface.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class MvGuiMainWindowBase;
class QGraphicsView;
class QUndoStack;

// Test-only tool plug-in, loaded after the annotation plug-in: once the program has started it
// draws an arrow and places the text "Note" on a grey still through the real panel and view,
// logs what the kernel stored, saves grabs of the window before and after and closes it.
class AnnotationDriver : public QObject, public RkPluginInterface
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
    bool annotate();
    bool checkButton(const char* name);
    QPoint viewPoint(QGraphicsView* view, const QPointF& editorPoint) const;
    // The editor rectangle in window coordinates.
    QRect windowRect(const QRectF& editorRect) const;
    bool saveGrab(const QString& suffix);

    QPointer<MvGuiMainWindowBase> m_window;
    QUndoStack* m_undoStack = nullptr;
};
