#pragma once

#include "rkplugininterface.h"

#include <QObject>

class RkMediaInfo;

// A tool plug-in that reports its creation, the signals of the start and the new medium, and acts
// as the environment asks:
// - KESTRIX_PROBE_CLOSE_MS: closes the main window that long after the start;
// - KESTRIX_PROBE_RECORD_FRAMES=n: starts a video recording through the video tool, as a user
//   does, and reports "recording <n> frames" once n frames arrived while it records;
// - KESTRIX_PROBE_CLOSE_WHILE_RECORDING, with the former: then closes the window as its close
//   button does and reports "question <text>" once the question is open;
// - KESTRIX_PROBE_AT_CLOSE: "hang": the close routine never returns from the probe; "ask": the
//   probe asks a question in the close routine and reports "answer at close <button>";
// - KESTRIX_PROBE_SAVE_SHOTS=n: makes a picture the medium, asks the saver for n files of it and
//   raises SIGTERM at once, while the saver still has them.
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
    void closeAndReportTheQuestion(MvGuiMainWindowBase* window);
    void saveShotsAndTerminate(int shots);

    int m_recordedFrames = 0;
};
