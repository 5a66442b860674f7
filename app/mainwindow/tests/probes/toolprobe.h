#pragma once

#include "rkplugininterface.h"

#include <QObject>

class RkMediaInfo;

// A tool plug-in that only reports: its creation, the signals of the start and the new medium.
// With KESTRIX_PROBE_CLOSE_MS set it closes the main window that long after the start. With
// KESTRIX_PROBE_RECORD_FRAMES=n it starts a video recording through the video tool, as a user
// does, and reports "recording <n> frames" once n frames arrived while it records. With
// KESTRIX_PROBE_HANG_AT_CLOSE set the close routine never returns from the probe. With
// KESTRIX_PROBE_SAVE_SHOTS=n it makes a picture the medium, asks the saver for n files of it and
// raises SIGTERM at once, while the saver still has them.
class ToolProbe : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

private:
    void report(const QString& text) const;
    void onNewMedia(const RkMediaInfo& info, bool&);
    void recordVideo(MvGuiMainWindowBase* window, int frames);
    void saveShotsAndTerminate(int shots);

    int m_recordedFrames = 0;
};
