/*
 * Connects the plug-in to the signal centre and answers its two requests by adding to the caller's
 * lists. Both slots share the process-wide suffix list: a suffix missing there gets no writer, and
 * mp4 joins it only when the extensions are first asked for. The H.264 test waits until an mp4
 * writer is requested, and its result is kept for later requests.
 */
#include "mvvideohplugin.h"

#include "mvffvideowriter.h"
#include "mvguimoviecontrol.h"
#include "mvmfvideowriter.h"
#include "mvrecordingrecovery.h"
#include "mfobjects.h"
#include "mvguimainwindowbase.h"
#include "rkappstatus.h"
#include "rksignalcenter.h"

#include <QFileInfo>

namespace
{

// The H.264 test runs once per process, whatever its outcome.
bool theH264Tested = false;
// Means something only once theH264Tested is set; until then false just says that nobody has
// asked.
bool theH264Supported = false;
bool theMp4Offered = false;

} // namespace

MvVideoHPlugin::MvVideoHPlugin() = default;

MvVideoHPlugin::~MvVideoHPlugin() = default;

// Hands out the list itself, so a change made by a caller affects both slots.
QStringList& MvVideoHPlugin::recordExtensions()
{
    static QStringList extensions{QStringLiteral("wmv"), QStringLiteral("webm")};
    return extensions;
}

QStringList MvVideoHPlugin::keys() const
{
    return {QStringLiteral("VideoHandler")};
}

bool MvVideoHPlugin::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    if (key != QLatin1String("VideoHandler"))
        return false;
    RkSignalCenter* centre = RkSignalCenter::getInstance();
    connect(centre, &RkSignalCenter::signalVideoWriterRequest, this, &MvVideoHPlugin::slotVideoWriterRequest);
    // Matched by signature text at run time: a renamed slot or changed parameter type would still
    // compile but leave the request unanswered.
    connect(centre, SIGNAL(signalGetVideoRecordExtensions(QStringList&)), this,
            SLOT(slotGetVideoRecordExtensions(QStringList&)));
    // The bar lives in the editor's scene until the program ends; the plug-in keeps no pointer.
    auto* bar = new MvGuiMovieControl(mainWindow, Qt::WindowFlags());
    bar->connectToKernel(undoStack);
    m_undoStack = undoStack;
    // Owned by the plug-in as its parent. Its constructor connects to the start signal, so create
    // has to run before that signal is sent for the first look to happen.
    new MvRecordingRecovery(mainWindow, this);
    return true;
}

void MvVideoHPlugin::slotGetVideoRecordExtensions(QStringList& aList)
{
    if (!theMp4Offered) {
        theMp4Offered = true;
        recordExtensions().append(QStringLiteral("mp4"));
    }
    // On the first call a list holding "webm" becomes "webm", "wmv", "mp4": entries already there
    // keep their place and are not doubled.
    for (const QString& entry : recordExtensions()) {
        const QString lower = entry.toLower();
        if (!aList.contains(lower))
            aList.append(lower);
    }
}

void MvVideoHPlugin::testH264Support()
{
    // Set ahead of isH264Supported, which expects the choice about hardware encoders to be made
    // already.
    MvMFVideoWriter::theHardwareAcceleration = mfWindowsVersion() >= kWindowsVersion10;
    RkAppStatus::logMessage(QStringLiteral("Testing H264 encoding support on Media Foundation"));
    bool hardware = false;
    const RkAppStatus status = MvMFVideoWriter::isH264Supported(&hardware);
    if (status.isOk()) {
        // "used." only when an encoder really runs in hardware, which the flag alone does not tell.
        const bool used = hardware && MvMFVideoWriter::theHardwareAcceleration.load();
        RkAppStatus::logMessage(QStringLiteral("Media Foundation supports H264 encoding. Hardware acceleration %1")
                                    .arg(used ? QStringLiteral("used.") : QStringLiteral("not used.")));
        theH264Supported = true;
    } else {
        status.logStatus();
    }
    theH264Tested = true;
}

void MvVideoHPlugin::slotVideoWriterRequest(const QString& aPath, QList<std::shared_ptr<iRkVideoWriter>>& aWriters)
{
    const QString suffix = QFileInfo(aPath).suffix().toLower();
    if (!recordExtensions().contains(suffix))
        return;
    if (suffix == QLatin1String("webm") || suffix == QLatin1String("mp4"))
        aWriters.append(std::shared_ptr<iRkVideoWriter>(new MvFfVideoWriter));
    if (suffix == QLatin1String("wmv")) {
        aWriters.append(std::shared_ptr<iRkVideoWriter>(new MvMFVideoWriter));
        return;
    }
    if (suffix != QLatin1String("mp4"))
        return;
    if (!theH264Tested)
        testH264Support();
    // Goes in front of the writer added above, so mp4 yields MvMFVideoWriter first and
    // MvFfVideoWriter as the second choice; without support only the latter is offered.
    if (theH264Supported && mfWindowsVersion() >= kWindowsVersion10)
        aWriters.prepend(std::shared_ptr<iRkVideoWriter>(new MvMFVideoWriter));
}
