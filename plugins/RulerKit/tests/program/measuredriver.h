#pragma once

#include "mvprogramdriver.h"

class QGraphicsView;

// Test-only tool plug-in, loaded after the measurement plug-in: once the program has started it
// measures a distance and an angle on a grey still through the real panel and view, logs what
// the kernel stored, saves a grab of the window and closes it.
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
    void drag(QGraphicsView* view, const QPointF& from, const QPointF& to);
    void logObject(int type, int index, const char* param, const QString& valueName);
    void saveGrab();
};
