/*
 * Turns a load request for a folder into a frame listing and one loaded frame, and steps through
 * the series by the panel's slider. A button or timer tick moves the slider; its change emits a
 * load request for the frame's folder, which comes back to slotMediaStackLoadRequest, and that
 * loads the frame at the slider's value. The kernel's loaded signal then shows the panel and
 * resumes the timer if playback is on. m_seriesName decides whether a request continues the series
 * or starts another, and m_next is rewritten inside the nested call.
 */
#include "mvtimelapsemainplayer.h"

#include "mvguimainwindowbase.h"
#include "mvtimelapseframes.h"
#include "mvtimelapseplaycontrol.h"
#include "rkappstatus.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkliveframes.h"
#include "rkmetadata.h"
#include "rksignalcenter.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace {

const QString kImagesKey = QStringLiteral("Images");

} // namespace

MvTimeLapseMainPlayer::MvTimeLapseMainPlayer(MvGuiMainWindowBase* mainWindow)
    : m_mainWindow(mainWindow)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    m_scene = editor->scene();
    if (m_scene && !m_scene->views().isEmpty())
        m_view = m_scene->views().first();

    QMap<QString, QStringList> extensions;
    RkSignalCenter::getInstance()->emitSignalGetLoadExtensions(extensions);
    for (auto entry = extensions.constBegin(); entry != extensions.constEnd(); ++entry) {
        if (entry.key() != kImagesKey)
            continue;
        // Two forms of each suffix: the pattern for the icon's directory filter, the bare one for
        // listFrames.
        for (const QString& extension : entry.value()) {
            m_nameFilters << QStringLiteral("*.") + extension;
            m_extensions << extension;
        }
    }

    m_control = new MvTimeLapsePlayControl(nullptr);
    setUpButtons([](QWidget* button, double) { static_cast<QPushButton*>(button)->setIconSize(QSize(21, 20)); }, 0);

    auto* proxy = new QGraphicsProxyWidget();
    proxy->setWidget(m_control->thePanel);
    if (m_scene)
        m_scene->addItem(proxy);
    // The proxy hangs under both the main window and the editor, and either may delete it first;
    // m_proxy then turns null, hence the checks of it.
    proxy->setParent(mainWindow);
    proxy->setParentItem(editor);
    proxy->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    proxy->setMinimumHeight(28);
    proxy->setMaximumHeight(28);
    proxy->setZValue(3000);
    proxy->hide();
    m_proxy = proxy;

    m_timer = new QTimer(this);

    // Direct connections run the slot in the emitter's thread before the emit returns, so
    // isHandled, the image pointer and the status are filled in when the emitter reads them.
    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalMediaLoadRequest, this, &MvTimeLapseMainPlayer::slotMediaStackLoadRequest,
            Qt::DirectConnection);
    connect(center, &RkSignalCenter::signalMediaGetImage, this, &MvTimeLapseMainPlayer::slotMediaGetImage,
            Qt::DirectConnection);
    connect(center, &RkSignalCenter::signalMetadataAboutToLoad, this, &MvTimeLapseMainPlayer::slotMetadataAboutToLoad);
    connect(center, &RkSignalCenter::signalMediaLoaded, this, &MvTimeLapseMainPlayer::slotNewMediaLoadedInKernel);
    // Live frames replace the series on the screen as a loaded file would; zooming the live image
    // must not bring the panel back, nor play switch the view back to the series.
    connect(RkLiveFrames::getInstance(), &RkLiveFrames::signalLiveFramesBegin, this, [this] {
        m_mediaInfo = RkMediaInfo();
        if (m_proxy)
            m_proxy->hide();
        stopTimer();
    });
    connect(editor, &QGraphicsObject::scaleChanged, this, &MvTimeLapseMainPlayer::slotScaleChanged);
    connect(editor, &RkGsEditor::signalEditorScrolledBy, this, &MvTimeLapseMainPlayer::slotScaleChanged);
    connect(m_control->thePlayButton, &QPushButton::clicked, this, &MvTimeLapseMainPlayer::slotPlayPause);
    connect(m_control->theRewindButton, &QPushButton::clicked, this, &MvTimeLapseMainPlayer::slotRewind);
    connect(m_control->theForwardButton, &QPushButton::clicked, this, &MvTimeLapseMainPlayer::slotForward);
    connect(m_control->theSlider, &QSlider::valueChanged, this, &MvTimeLapseMainPlayer::slotSliderValueChanged);
}

MvTimeLapseMainPlayer::~MvTimeLapseMainPlayer()
{
    // Proxy first: it takes the embedded panel along, which clears thePanel, so the control's
    // destructor finds nothing left to delete.
    delete m_proxy.data();
    delete m_control;
}

void MvTimeLapseMainPlayer::scanStackFolder(const QString& aFolder)
{
    // The listing holds no path twice and the only caller starts from an empty list.
    m_framePaths << timelapse::listFrames(aFolder, m_extensions, false);
}

void MvTimeLapseMainPlayer::slotMediaStackLoadRequest(QString aName, bool, bool& isHandled, RkAppStatus& anError)
{
    if (isHandled || aName.isEmpty() || !m_proxy)
        return;
    // A plain file is left to other handlers: isHandled stays false. m_stopped is kept, so
    // playback goes on if the same series is loaded again.
    if (QFileInfo(aName).isFile()) {
        m_proxy->hide();
        stopTimer();
        return;
    }
    m_framePaths.clear();
    scanStackFolder(aName);
    m_interval = timelapse::kDefaultInterval;

    QSlider* slider = m_control->theSlider;
    const int count = m_framePaths.size();
    m_control->theTimeLabel->clear();
    // Without the block, a new range or value would run slotSliderValueChanged and emit this
    // request again from within itself. The value is clamped to the new range: at frame 20 of a
    // series now 12 long it becomes 12.
    slider->blockSignals(true);
    slider->setMinimum(1);
    slider->setMaximum(count);
    if (aName != m_seriesName) {
        m_stopped = true;
        setPlayIcon("control-play.png");
        slider->setValue(1);
    }
    slider->blockSignals(false);
    m_next = slider->value();
    enableSteps(m_next, count);
    m_control->theTimeLabel->setText(counterText(m_next, count));

    if (m_view) {
        const int panelWidth = m_control->thePanel->width();
        const int panelHeight = m_control->thePanel->height();
        m_proxy->setPos(m_view->rect().center().x() - panelWidth / 2, m_view->height() - panelHeight - 20);
    }
    m_proxy->show();

    // Slider values count from 1, list positions from 0: value 7 takes position 6. An empty folder
    // makes the range 0 to 0, which gives -1 and an empty path.
    const int current = slider->value() - 1;
    const QString frame = current >= 0 && current < count ? m_framePaths.at(current) : QString();
    RkMediaInfo info;
    QDomDocument packet;
    std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(frame, info, packet, anError));
    if (anError.isError() || !image)
        return;

    // The medium is the folder, not the frame just read: this type and path mark it as a series
    // for slotNewMediaLoadedInKernel.
    info.setParameter(RkMediaInfo::ParamMediaType, timelapse::kMediaTimeSequence);
    info.setParameter(RkMediaInfo::ParamFilePath, aName);
    bool cleanedUp = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(info, cleanedUp);
    isHandled = true;
    RkKernelData* kernel = RkKernelData::getInstance();
    auto* kernelImage =
        new RKKernelImage(image->getWidth(), image->getHeight(), image->getChannelNum(), image->getBitDepth());
    kernelImage->initialize(QColor(QStringLiteral("black")), false);
    kernel->setImage(kernelImage);
    RkImageTools::getInstance()->decodeCustomMetadata(RkMetadata::getCustomDataElement(packet, false));
    kernelImage->enableConnections(true, 0);
    kernelImage->update(image.get(), QPoint(0, 0), true);
    image.reset();
    // The info must be in the kernel before the loaded signal, since slotNewMediaLoadedInKernel
    // fetches it from there to choose between showing and hiding the panel.
    kernel->setMediaInfo(info);
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    kernel->setSavedState(true);
    // Set only after success: when another folder fails to load, the next request for it starts at
    // frame 1 again, stopped.
    m_seriesName = aName;
}

void MvTimeLapseMainPlayer::placeControl()
{
    if (!m_view || !m_proxy)
        return;
    // The view's own rectangle: its geometry would shift the panel by the view's place in its parent.
    const QRect area = m_view->rect();
    // The panel is 350 wide: in a view of 1000 by 800 the centre is 499, so x is 324 and y 720.
    // The proxy is the editor's child, hence the mapping through the scene into editor
    // coordinates.
    const int x = area.center().x() - m_control->thePanel->width() / 2;
    const int y = int(area.height() * 0.9);
    const QPointF inScene = m_view->mapToScene(QPoint(x, y));
    m_proxy->setPos(RkGsEditor::getInstance()->mapFromScene(inScene));
}

void MvTimeLapseMainPlayer::showPlaying()
{
    placeControl();
    m_proxy->show();
    resumeIfPlaying();
}

void MvTimeLapseMainPlayer::slotNewMediaLoadedInKernel()
{
    m_mediaInfo = RkKernelData::getInstance()->getMediaInfo();
    if (!m_proxy)
        return;
    if (m_mediaInfo.getParameter(RkMediaInfo::ParamMediaType).toInt() == timelapse::kMediaTimeSequence) {
        showPlaying();
        return;
    }
    m_proxy->hide();
    stopTimer();
}

// The panel ignores the view's scale, but its position is in editor coordinates, so a zoom or
// scroll moves it on the screen until it is placed again.
void MvTimeLapseMainPlayer::slotScaleChanged()
{
    if (m_proxy && m_mediaInfo.getParameter(RkMediaInfo::ParamMediaType).toInt() == timelapse::kMediaTimeSequence)
        showPlaying();
}

void MvTimeLapseMainPlayer::slotMetadataAboutToLoad(QDomElement& aRoot)
{
    const QDomElement timeLapse = aRoot.firstChildElement(QStringLiteral("TimeLapse"));
    if (timeLapse.isNull()) {
        m_interval = timelapse::kDefaultInterval;
        return;
    }
    // The delay is the text inside the first child of TimeLapse: 2000 there gives 2000 ms, a
    // negative or unreadable number 0, which fires as often as the event loop allows.
    m_interval = timelapse::timerInterval(timeLapse.firstChild().firstChild().nodeValue().toInt());
}

void MvTimeLapseMainPlayer::slotPlayPause()
{
    if (!m_stopped) {
        pause();
        return;
    }
    startPlaying();
    // Connected once, at the first start: each tick reaches the player once however often it starts.
    if (!m_timerConnected) {
        connect(m_timer, &QTimer::timeout, this, &MvTimeLapseMainPlayer::slotTimeLapsePlay);
        m_timerConnected = true;
    }
    startTimer();
}

void MvTimeLapseMainPlayer::slotTimeLapsePlay()
{
    tick(m_framePaths.size());
}

void MvTimeLapseMainPlayer::slotSliderValueChanged(int anIndex)
{
    if (anIndex > m_framePaths.size() || anIndex < 1)
        return;
    bool handled = false;
    RkAppStatus status;
    // The request lists the folder anew and loads the frame at the slider's value, already anIndex
    // here. Afterwards the timer that a forward or rewind step stopped is started again, and the
    // size is read from the fresh list.
    RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(QFileInfo(m_framePaths.at(anIndex - 1)).absolutePath(),
                                                              true, handled, status);
    resumeIfPlaying();
    enableSteps(anIndex, m_framePaths.size());
}

void MvTimeLapseMainPlayer::slotForward()
{
    forward(m_framePaths.size());
}

void MvTimeLapseMainPlayer::slotRewind()
{
    rewind();
}
