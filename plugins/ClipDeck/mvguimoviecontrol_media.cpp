// The bar's media handlers: video suffixes, loading a video or its side file as the kernel's
// medium, saving the side file and making thumbnails.
#include "mvguimoviecontrol.h"

#include "irkkernelimage.h"
#include "irkvideoclip.h"
#include "mvsidefile.h"
#include "recordingfiles.h"
#include "rkcalibrationcommands.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkkernelobjectdata.h"
#include "rkmovieff.h"
#include "rkmoviemf.h"
#include "rkpixengine.h"
#include "rksignalcenter.h"

#include "qtsavefile.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QUndoStack>

#include <memory>
#include <utility>
#include <vector>

namespace
{

const char* const kLoadSource = "MvGuiMovieControl::slotMediaLoadRequest";
const char* const kSaveSource = "MvGuiMovieControl::slotMediaSaveRequest";

// The FFmpeg reader opens these first, the Media Foundation reader everything else.
iRkVideoClip* createReader(const QString& suffix, bool second)
{
    // A suffix in this list gives RkMovieFf when second is false and RkMovieMF when it is true;
    // for every other suffix the two are swapped. "mp4" with second false compares true != false
    // and gets RkMovieFf; "wmv" with second true compares false != true and gets RkMovieFf as
    // well. The comparison is case-sensitive, so callers pass the suffix in lower case. The caller
    // owns the returned reader.
    static const QStringList ffmpegFirst{"mpg", "mp4", "ogv", "mkv", "ivf", "webm"};
    if (ffmpegFirst.contains(suffix) != second)
        return new RkMovieFf;
    return new RkMovieMF;
}

// Decides for the load and the thumbnail handler whether a file concerns them. "ccmt" is accepted
// besides the video suffixes because a side file leads to its video. Expects lower case, like
// createReader.
bool isVideoSuffix(const QString& suffix)
{
    return MvGuiMovieControl::loadExtensions().contains(suffix) || suffix == QLatin1String("ccmt");
}

// Lets dialogs repaint during a load or save that blocks its caller. User input and other queued
// events are delivered too, so slots can run in the middle of the calling method.
void processEvents()
{
    QCoreApplication::processEvents();
}

// The bar lives inside the editor's scene, which would swallow its child windows into the scene;
// its dialogs belong to the window that shows the editor.
QWidget* dialogParent()
{
    // Without a scene or a view the result is null, and the dialogs become windows of their own.
    // With several views the first one decides.
    QGraphicsScene* scene = RkGsEditor::getInstance()->scene();
    if (!scene || scene->views().isEmpty())
        return nullptr;
    return scene->views().first()->window();
}

} // namespace

void MvGuiMovieControl::slotGetLoadExtensions(QMap<QString, QStringList>& aMap)
{
    // The video suffixes are appended, which keeps those already entered under the same heading,
    // while the metadata entry is replaced.
    aMap[tr("Video")] += loadExtensions();
    aMap[tr("Video metadata")] = QStringList{QStringLiteral("ccmt")};
}

void MvGuiMovieControl::slotGetSaveExtensions(QMap<QString, QStringList>& aMap)
{
    // A side file describes a video, so its suffix is offered only while the kernel's medium is
    // one.
    if (RkKernelData::getInstance()->getMediaInfo().isVideo())
        aMap[tr("Video metadata")] = QStringList{QStringLiteral("ccmt")};
}

void MvGuiMovieControl::slotMediaLoadRequest(const QString& aMovieFile, bool anActivate, bool& isHandled,
                                             RkAppStatus& anErr)
{
    // isHandled is read as well as written: a request that was already taken is left alone,
    // including its status.
    if (isHandled)
        return;
    anErr.reset();
    const QString suffix = QFileInfo(aMovieFile).suffix().toLower();
    if (!isVideoSuffix(suffix))
        return;
    // The owner below deletes the dialog on each return path. Closing it, as activateLoadedMovie
    // does, merely hides it.
    auto* loading = new QProgressDialog(QStringLiteral("Loading file"), QStringLiteral("Cancel"), 0, 100, dialogParent());
    const std::unique_ptr<QProgressDialog> loadingOwner(loading);
    processEvents();
    // The request is claimed before anything can fail. An error further down therefore comes back
    // with isHandled true and anErr set, whereas a foreign suffix returns above with isHandled
    // still false.
    isHandled = true;

    mvsidefile::Content side;
    side.document = QDomDocument(mvsidefile::docTypeName());
    QString moviePath = aMovieFile;
    if (suffix == QLatin1String("ccmt")) {
        side = mvsidefile::read(aMovieFile);
        if (!side.opened) {
            anErr.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("File open error."), QLatin1String(kLoadSource));
            return;
        }
        // From here on the reader is given the video that the side file leads to, not the side
        // file itself.
        moviePath = mvsidefile::moviePath(side.document, aMovieFile);
        loading->setValue(30);
        processEvents();
    }

    // The bar holds one reader at a time. An active one is closed through closeMovie before it is
    // deleted, and only then is its successor created.
    if (m_clip) {
        if (m_clip->isActive())
            closeMovie();
        delete m_clip;
        m_clip = nullptr;
    }
    m_clip = createReader(suffix, false);
    // Two attempts: the preferred reader for the suffix, then the other one. If both fail, anErr
    // receives the status of the second; that of the first is overwritten.
    RkAppStatus opened = m_clip->setMovieFile(moviePath, false);
    if (opened.isError()) {
        delete m_clip;
        m_clip = createReader(suffix, true);
        opened = m_clip->setMovieFile(moviePath, false);
        if (opened.isError()) {
            anErr = opened;
            return;
        }
    }
    // Connected only once a file is open, so a reader that failed above never reaches
    // slotFrameReady. Qt drops the connection when the reader is deleted. It has to exist before
    // activateLoadedMovie, which waits for a frame to arrive.
    connect(m_clip, &iRkVideoClip::signalMovieFrameReady, this, &MvGuiMovieControl::slotFrameReady);
    loading->setValue(50);
    processEvents();
    if (m_proxy)
        m_proxy->show();
    // Without activation the work ends here: the reader is open and the bar visible, but this
    // handler has not given the kernel a new image or media information, nor applied the side
    // file.
    if (!anActivate)
        return;
    activateLoadedMovie(loading, side);
}

// Makes the opened video the kernel's medium. The order is: announce it, reset the tools, install
// a black image, apply the side file, start the reader and wait for the first frame.
// signalMediaLoaded goes out last, also when no frame came.
void MvGuiMovieControl::activateLoadedMovie(QProgressDialog* loading, const mvsidefile::Content& side)
{
    // Leaves before m_pushing is set, so the flag cannot stay on after this return.
    if (!m_clip->getMovieInfo())
        return;
    m_pushing = true;
    // A copy, because signals and event handling follow and the size is still needed at the very
    // end.
    const RkMediaInfo description = *m_clip->getMovieInfo();
    bool cleanedUp = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(description, cleanedUp);
    // A side file brings its own filters, which buildObjects writes along with the other objects,
    // so the present ones are removed before applySideFile adds them.
    if (side.hasText)
        RkImageTools::getInstance()->clearFilters();
    RkImageTools::getInstance()->makeCleanState();
    loading->setValue(75);
    loading->setValue(90);
    processEvents();
    const QSize size = description.getParameter(RkMediaInfo::ParamSize).toSize();
    // The kernel has an image of the video's size before any stored object is created or any frame
    // is delivered. The pointer is used again further down, so nothing that runs in between may
    // destroy this image.
    auto* kernelImage = new RKKernelImage(size.width(), size.height(), 3, RkImage::Depth8);
    kernelImage->initialize(QColor("black"), false);
    RkKernelData::getInstance()->setImage(kernelImage);
    loading->setValue(100);
    processEvents();
    loading->close();

    // Lives here because openProgress and closeProgress share it. For a video without side text
    // openProgress is skipped, m_progress stays null and closeProgress returns at once.
    QTimer delay;
    if (side.hasText) {
        openProgress(delay, 100);
        processEvents();
        applySideFile(side.document);
        m_progress->setLabelText(tr("Initializing..."));
        m_progress->setRange(0, 100);
        m_progress->setValue(50);
        processEvents();
    }
    kernelImage->enableConnections(true, 0);
    startMovie();
    // Read again from the reader instead of using the copy above, so changes made while starting
    // the movie are included.
    RkKernelData::getInstance()->setMediaInfo(*m_clip->getMovieInfo());
    // Has to come after applySideFile: the objects and commands it adds are part of the loaded
    // state, not unsaved work.
    RkKernelData::getInstance()->setSavedState(true);
    m_fromKernel = true;
    m_clip->goToStart();
    if (!waitForFirstFrame()) {
        // The arrow replaces whatever override cursor is active while the message waits for an
        // answer; the matching restore follows after the black frame.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        QMessageBox::warning(dialogParent(), tr("Video media error"),
                             tr("Cannot retrieve video frames. Possibly a lack of proper video decoder.\n"
                                "Check error log for details"),
                             QMessageBox::Ok);
        // A missing frame does not end the load. Black stands in as frame 0, and the steps below
        // run as they do for a video that decodes.
        RkImage black(size.width(), size.height(), 3, RkImage::Depth8);
        black.fillColor(0, 0, 0);
        kernelImage->updateWithFrame(&black, 0, true, false);
        QApplication::restoreOverrideCursor();
    }
    // After a timeout the flag is still false from waitForFirstFrame, so it is set here for both
    // outcomes.
    m_stopped = true;
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    if (m_progress) {
        m_progress->setValue(80);
        processEvents();
        m_progress->setValue(100);
        processEvents();
    }
    closeProgress(delay);
    m_pushing = false;
}

// Uses m_stopped as the signal: it is cleared here, and the loop runs until a handler called from
// the event loop sets it or the time is up. User input is held back, so the bar's buttons cannot
// interfere. The clock is read after each slice of at most 50 ms of waiting, so the limit can be
// overrun by about that much, or more if a handler is slow.
bool MvGuiMovieControl::waitForFirstFrame()
{
    m_stopped = false;
    QElapsedTimer waited;
    waited.start();
    bool timedOut = false;
    while (!m_stopped && !timedOut) {
        waitForEvents(QEventLoop::ExcludeUserInputEvents, 50);
        timedOut = waited.elapsed() > 5000;
    }
    return !timedOut;
}

// Prepares a hidden dialog and a timer that calls slotDelayTimeout once after 5000 ms, unless the
// job ends sooner. A maximum of 0 gives Qt's busy indicator instead of a percentage. m_progress is
// overwritten, so each call needs its closeProgress before the next one.
void MvGuiMovieControl::openProgress(QTimer& delay, int maximum)
{
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, this, &MvGuiMovieControl::slotDelayTimeout);
    m_progress = new QProgressDialog(tr(""), tr("Cancel"), 0, maximum);
    m_progress->hide();
    delay.start(5000);
}

void MvGuiMovieControl::closeProgress(QTimer& delay)
{
    if (!m_progress)
        return;
    // Stopped before the dialog is deleted, so the timeout cannot fire afterwards for a dialog
    // that is gone.
    delay.stop();
    m_progress->hide();
    delete m_progress;
    m_progress = nullptr;
    delay.disconnect(this);
}

// Needs m_progress, so openProgress must have run. The document is taken by value at little cost,
// since QDom objects are handles that share their nodes.
void MvGuiMovieControl::applySideFile(QDomDocument document)
{
    QDomElement root = document.documentElement();
    RkSignalCenter::getInstance()->emitSignalMetadataAboutToLoad(root);

    const QDomElement common = root.firstChildElement(QStringLiteral("Common"));
    if (!common.isNull()) {
        // Missing attributes fall back to a translated "None", "pix" and a width of 0. That width
        // never leads to a new calibration below.
        const QString name = common.attribute(QStringLiteral("Calibration"), tr("None"));
        const QString unit = common.attribute(QStringLiteral("Unit"), QStringLiteral("pix"));
        const double value = common.attribute(QStringLiteral("CalibFrW"), QStringLiteral("0.0")).toDouble();
        const QMap<QString, RkCalibData>& calibrations = RkKernelData::getInstance()->getCalibrations();
        bool matched = false;
        for (auto it = calibrations.cbegin(); it != calibrations.cend() && !matched; ++it) {
            // Widths are compared to three decimals by cutting off the rest, as one of them has
            // passed through text: 12.3456 and 12.3459 both become 12345 and match. Name and unit
            // must be equal too.
            matched = it.key() == name && int(it.value().frameWidth * 1000) == int(value * 1000) &&
                      it.value().unit == unit;
        }
        // A known calibration is only made current. An unknown one with a width and a unit is
        // created first, because the second command refers to it by name. Pushing runs a command
        // at once and hands it to the stack, so both steps can be undone.
        if (m_undoStack) {
            if (matched) {
                m_undoStack->push(new CmdCurrentCalibration(name));
            } else if (value != 0.0 && !unit.isEmpty()) {
                m_undoStack->push(new CmdCreateCalibration(name, RkCalibData(value, unit, 0)));
                m_undoStack->push(new CmdCurrentCalibration(name));
            }
        }
    }

    const QDomNode objects = root.firstChildElement(QStringLiteral("Objects"));
    if (objects.isNull() || !objects.isElement())
        return;
    // Counted in advance for the label: families of 2 and 3 objects give 5, and the text runs from
    // "1 of 5" to "5 of 5".
    int total = 0;
    for (QDomNode family = objects.firstChild(); !family.isNull(); family = family.nextSibling())
        total += family.childNodes().count();
    processEvents();
    int count = 0;
    for (QDomElement family = objects.firstChildElement(); !family.isNull(); family = family.nextSiblingElement()) {
        // The type is stored once per family and applies to each object in it; a missing or
        // unreadable one becomes 0.
        const int type = family.attribute(QStringLiteral("Type"), QStringLiteral("0")).toInt();
        for (QDomNode object = family.firstChild(); !object.isNull(); object = object.nextSibling()) {
            ++count;
            m_progress->setLabelText(tr("Loading ") + QString::number(count) + tr(" of ") + QString::number(total) +
                                     tr(" objects"));
            processEvents();
            // Objects are created in document order. That order matters for filters, which
            // buildObjects writes in the order of the pipe.
            RkKernelData::getInstance()->createObjectDataFromXML(type, object.toElement(), m_progress);
        }
    }
}

// Collects calibration, objects and the additions of other listeners in one document, then writes
// it in a single step. isHandled and the saved state are set only after the commit, so a failure
// leaves both as they were.
void MvGuiMovieControl::slotMediaSaveRequest(const QString& aMovieFile, bool& isHandled, RkAppStatus& anErr)
{
    if (isHandled || QFileInfo(aMovieFile).suffix().toLower() != QLatin1String("ccmt"))
        return;
    // The previous side file stays until the new one is complete.
    SaveFile file(saveFileName(aMovieFile));
    if (!file.open()) {
        anErr.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("File open error."), QLatin1String(kSaveSource),
                              RkAppStatus(RkAppStatus::Error, -1, saveFileReason(file), QLatin1String(kSaveSource)));
        return;
    }
    RkKernelData* kernel = RkKernelData::getInstance();
    QDomDocument document(mvsidefile::docTypeName());
    QDomElement root = document.createElement(mvsidefile::rootName());
    QDomElement common = document.createElement(QStringLiteral("Common"));
    QString calibration;
    // The call returns the values and fills in the name. The attributes written below are the ones
    // applySideFile reads back, so names and defaults must agree in both places.
    const RkCalibData current = kernel->getCurrentCalibData(calibration);
    common.setAttribute(QStringLiteral("Calibration"), calibration);
    common.setAttribute(QStringLiteral("CalibFrW"), current.frameWidth);
    common.setAttribute(QStringLiteral("Unit"), current.unit);
    common.setAttribute(QStringLiteral("Media"), kernel->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString());
    root.appendChild(common);
    QDomElement objects = document.createElement(QStringLiteral("Objects"));

    QTimer delay;
    // The dialog must exist before buildObjects, which updates its label for each object.
    openProgress(delay, 0);
    buildObjects(document, objects);
    delay.stop();
    root.appendChild(objects);
    m_progress->setRange(0, 100);
    m_progress->setValue(80);
    // Sent before the document is turned into text, so whatever listeners add to the root ends up
    // in the file.
    RkSignalCenter::getInstance()->emitSignalMetadataAboutToSave(document, root);
    document.appendChild(root);

    m_progress->setValue(90);
    m_progress->setLabelText(tr("Writing file..."));
    processEvents();
    const QByteArray text = document.toString(1).toUtf8();
    // commit is reached only after a complete write. The dialog is closed before the result is
    // examined, which covers success and failure alike.
    const bool written = file.write(text.constData(), std::size_t(text.size())) && file.commit();
    closeProgress(delay);
    if (!written) {
        anErr.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("File write error."), QLatin1String(kSaveSource),
                              RkAppStatus(RkAppStatus::Error, -1, saveFileReason(file), QLatin1String(kSaveSource)));
        return;
    }
    kernel->setSavedState(true);
    isHandled = true;
}

// Works in two passes. The first writes ordinary objects, one family per type, and merely notes
// the filter objects; the second writes those in pipe order.
void MvGuiMovieControl::buildObjects(QDomDocument& document, QDomElement& objects)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    const QMap<int, RkKernelData::ObjectMap> all = kernel->getObjects();
    RkImageFilterPipe* pipe = kernel->getImageFilterPipe();
    const int filterCount = pipe ? pipe->getFilterCount() : 0;
    // One slot per pipe position. If the pipe holds object 7 at position 0 and object 2 at
    // position 1, the slots keep 7 before 2, whichever the object map yields first. A slot without
    // a matching object stays null and is skipped later.
    std::vector<std::pair<int, RkKernelObjectData*>> filterSlots(std::size_t(filterCount), {0, nullptr});
    int total = filterCount;
    for (const RkKernelData::ObjectMap& map : all)
        total += map.count();
    int count = 0;
    const auto progressText = [&](const QString& objectsText) {
        return tr("Saving ") + QString::number(count) + tr(" of ") + QString::number(total) + objectsText;
    };

    for (auto type = all.cbegin(); type != all.cend(); ++type) {
        if (kernel->getFilterManipulator(type.key())) {
            for (auto object = type.value().cbegin(); object != type.value().cend(); ++object) {
                for (int position = 0; position < filterCount; ++position) {
                    const RkImageFilter* filter = pipe->getFilter(position);
                    // The index alone is not enough: objects are kept in a separate map for each
                    // type, so two types can use the same index.
                    if (filter && filter->getFilterIndex() == object.key() && filter->getFilterType() == type.key()) {
                        filterSlots[std::size_t(position)] = {type.key(), object.value()};
                        break;
                    }
                }
            }
            continue;
        }
        QDomElement family = document.createElement(QStringLiteral("Family"));
        family.setAttribute(QStringLiteral("Type"), type.key());
        for (auto object = type.value().cbegin(); object != type.value().cend(); ++object) {
            QDomElement element = document.createElement(QStringLiteral("Object"));
            kernel->createXMLFromObjectData(object.key(), object.value(), document, element, nullptr);
            ++count;
            m_progress->setLabelText(progressText(tr(" objects")));
            processEvents();
            // An element that comes back null means there is nothing to store for this object.
            if (!element.isNull())
                family.appendChild(element);
        }
        objects.appendChild(family);
    }
    for (const auto& [type, object] : filterSlots) {
        if (!object)
            continue;
        // Each filter gets a family of its own, even when types repeat. Filters of types A, B, A
        // become three families; one family per type would lose the position of B between the two
        // others.
        QDomElement family = document.createElement(QStringLiteral("Family"));
        family.setAttribute(QStringLiteral("Type"), type);
        QDomElement element = document.createElement(QStringLiteral("Object"));
        ++count;
        m_progress->setLabelText(progressText(tr("objects")));
        processEvents();
        kernel->createXMLFromObjectData(kernel->getObjectIdx(object), object, document, element, m_progress);
        // Here the family is added only together with its element, so a filter without output
        // leaves no empty family.
        if (!element.isNull()) {
            family.appendChild(element);
            objects.appendChild(family);
        }
    }
}

// Makes a thumbnail from the middle of a video with a reader of its own, so the movie loaded in
// the bar is not touched. On the early returns *uProxy keeps its value.
void MvGuiMovieControl::slotMediaGetImage(const QString& imageFileName, RkImage** uProxy, int aWidth,
                                          RkAppStatus& error)
{
    const QString suffix = QFileInfo(imageFileName).suffix().toLower();
    if (!isVideoSuffix(suffix))
        return;
    QString moviePath = imageFileName;
    if (suffix == QLatin1String("ccmt")) {
        const mvsidefile::Content side = mvsidefile::read(imageFileName);
        if (!side.opened)
            return;
        moviePath = mvsidefile::moviePath(side.document, imageFileName);
    }
    // Still being recorded: no picture yet, and no error either.
    if (recordingfiles::isOpen(moviePath))
        return;
    // Held until return, so requests from different threads are served one after another. The
    // reader is declared after the lock and is therefore destroyed before the lock is released.
    const RkExclusiveLocker locker(&m_lock);
    // The emitting thread runs no event loop, so the reader is deleted here and not later.
    std::unique_ptr<iRkVideoClip> reader(createReader(suffix, false));
    RkAppStatus opened = reader->setMovieFile(moviePath, true);
    if (opened.isError()) {
        reader.reset(createReader(suffix, true));
        opened = reader->setMovieFile(moviePath, true);
        if (opened.isError()) {
            error.setAndLogStatus(RkAppStatus::Error, 0, QStringLiteral("Cannot set movie file"),
                                  QStringLiteral("MvGuiMovieControl::slotMediaGetImage"), opened);
            return;
        }
    }
    // Without movie information the count is 0, and frame 0 is requested.
    const qint64 frames = reader->getMovieInfo()
                              ? reader->getMovieInfo()->getParameter(RkMediaInfo::ParamVideoFrames).toLongLong()
                              : 0;
    auto frame = std::make_unique<RkImage>(RkImage::Depth8);
    // With 250 frames this asks for frame 125. If that one cannot be read, the first frame is
    // tried; its status is not needed because the image itself is checked next.
    if (reader->getImageFrame(qint64(frames * 0.5), frame.get()).isError())
        reader->getImageFrame(0, frame.get());
    if (!frame->isNull() && frame->getWidth() > 0 && aWidth > 0) {
        // Keeps the aspect ratio, rounding down: a 1920x1080 frame at a width of 160 gives 1080 *
        // 160 / 1920 = 90 rows. The condition above excludes a division by zero.
        const int height = int(double(frame->getHeight()) * aWidth / frame->getWidth());
        auto* thumbnail = new RkImage(aWidth, height, 3, RkImage::Depth8, nullptr, 4);
        m_pixEngine->resizeImage(frame.get(), thumbnail, 0);
        frame.reset();
        // The receiver takes over the thumbnail; when there is no place to put it, it is deleted
        // here.
        if (uProxy)
            *uProxy = thumbnail;
        else
            delete thumbnail;
    }
    reader->deactivateMovie();
}
