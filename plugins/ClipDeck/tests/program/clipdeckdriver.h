#pragma once

#include "mvprogramstepdriver.h"

#include <QList>

class QUndoStack;
class QWidget;

// A test-only tool plug-in that uses the video plug-in in the running program as a user would:
// opens a video as File > Open does, plays, stops, drags the slider, undoes, saves the side file
// and reopens it. Frames shown and the bar's place go to the file named by CLIPDECK_DRIVER_LOG.
class ClipDeckDriver : public MvProgramStepDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    ClipDeckDriver();

    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;

private:
    void buildSteps() override;
    // The bar's form inside the editor's scene; null while there is none.
    QWidget* bar() const;
    QString timeCode() const;
    bool open(const QString& path);

    QUndoStack* m_undoStack = nullptr;
    QList<qint64> m_shown;
    QString m_lastCode;
    int m_steady = 0;
};
