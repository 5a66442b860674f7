#pragma once

#include "mvprogramdriver.h"

#include <QRect>

class QGraphicsView;

// Test-only tool plug-in, loaded after the annotation plug-in: once the program has started it
// draws an arrow and places the text "Note" on a grey still through the real panel and view,
// logs what the kernel stored, saves grabs of the window before and after and closes it.
class AnnotationDriver : public MvProgramDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    AnnotationDriver();
    int loadOrder() const override;

private:
    bool drive() override;
    QPoint viewPoint(QGraphicsView* view, const QPointF& editorPoint) const;
    // The editor rectangle in window coordinates.
    QRect windowRect(const QRectF& editorRect) const;
    bool saveGrab(const QString& suffix);
};
