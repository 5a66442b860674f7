#pragma once

#include "mvprogramdriver.h"

class QGraphicsView;

#include <QVector>
#include <QPointF>
#include <QRect>

// Test-only tool plug-in, loaded after the measurement plug-in: once the program has started it
// measures a distance, an angle, a circle, a free form, a free line and the two line groups on a
// grey still through the real panel and view, logs what the kernel stored, saves a grab of the
// window and closes it.
class MeasureDriver : public MvProgramDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    MeasureDriver();
    int loadOrder() const override;

private:
    bool drive() override;
    bool driveShapes(QGraphicsView* view);
    void drag(QGraphicsView* view, const QPointF& from, const QPointF& to);
    // Press at the first point, moves with the button held through the others, release at the last.
    void trace(QGraphicsView* view, const QVector<QPointF>& points);
    void click(QGraphicsView* view, const QPointF& at);
    void hover(QGraphicsView* view, const QPointF& at);
    bool chooseLineKind(int kind);
    void logObject(int type, int index, const char* param, const QString& valueName);
    // The rectangle of editor coordinates in window coordinates.
    QRect windowRect(const QRectF& editorRect) const;
    void saveGrab();
};
