#pragma once

#include "mvprogramstepdriver.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <memory>

class iRkVideoWriter;
struct WriterRecord;

// A test-only tool plug-in that records the live image of the running program through the video
// tool, once as "webm" and once as "mp4", about 2 s each. It answers the writer request after the
// video plug-in and wraps each writer handed out, so that it knows the arguments each writer was
// initialised with and how many frames it accepted. Each finished file is logged to the file
// named by CLIPDECK_RECORD_LOG as "file <path> fourcc <code> size <w>x<h> rate <num>/<den>
// frames <n>"; files are written into CLIPDECK_RECORD_DIR.
class ClipDeckRecordDriver : public MvProgramStepDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    ClipDeckRecordDriver();

private:
    void buildSteps() override;
    void addRecording(const QString& suffix);
    void wrapWriters(const QString& path, QList<std::shared_ptr<iRkVideoWriter>>& writers);
    // The record of the writer the camera initialised last; null while none was.
    std::shared_ptr<WriterRecord> initialised() const;

    QList<std::shared_ptr<WriterRecord>> m_records;
    std::shared_ptr<WriterRecord> m_current;
    QElapsedTimer m_recording;
    bool m_clicked = false;
};
