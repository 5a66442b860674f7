/*
 * Builds the animated thumbnail of one folder and plays it on a timer. The constructor loads the
 * first cards, hangs a reduced play panel under the graphics object and hands that object out, or
 * null when no card could be made. Buttons and ticks move the hidden slider, and its change slot
 * reads the frames, refreshes the cards, announces the path and updates the counter. The object
 * may be gone while the player lives, so the slots test alive() first; its rename flag is looked
 * at on button clicks, not on ticks.
 */
#include "mvtimelapsethumbnailplayer.h"

#include "mvscale.h"
#include "mvtimelapseframes.h"
#include "mvtimelapsegraphicsobject.h"
#include "mvtimelapseplaycontrol.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

const QStringList& thumbnailSuffixes()
{
    static const QStringList suffixes = {
        QStringLiteral("jpg"),  QStringLiteral("jp2"),  QStringLiteral("tif"),  QStringLiteral("tga"),
        QStringLiteral("png"),  QStringLiteral("bmp"),  QStringLiteral("exr"),  QStringLiteral("hdr"),
        QStringLiteral("jpf"),  QStringLiteral("mng"),  QStringLiteral("pbm"),  QStringLiteral("pcd"),
        QStringLiteral("pcx"),  QStringLiteral("pct"),  QStringLiteral("pic"),  QStringLiteral("ppm"),
        QStringLiteral("psd"),  QStringLiteral("ras"),  QStringLiteral("raw"),  QStringLiteral("cr2"),
        QStringLiteral("sgi"),  QStringLiteral("rgb"),  QStringLiteral("jpeg"), QStringLiteral("pict"),
        QStringLiteral("tiff"), QStringLiteral("targa")};
    return suffixes;
}

// A frame as a card: fitted into the card width, never enlarged.
QImage cardImage(const QImage& frame)
{
    if (frame.isNull())
        return QImage();
    // The frame's own height bounds the box, which is what prevents enlarging: at scale 1, 1440 by
    // 960 becomes 144 by 96, while 100 by 50 stays as it is.
    return frame.scaled(int(144 * readScalingFactor()), frame.height(), Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace

MvTimeLapseThumbnailPlayer::MvTimeLapseThumbnailPlayer(QWidget* aParentWidget, const QString& aFolder,
                                                       QGraphicsObject** anObject, int aWidth)
    : m_suffixes(thumbnailSuffixes())
{
    const double scale = readScalingFactor();
    m_view = new QGraphicsView(aParentWidget);
    m_view->setFixedWidth(int(aWidth * scale));
    m_view->hide();
    m_scene = new QGraphicsScene(this);
    m_view->setScene(m_scene);

    loadFrames(aFolder);
    if (m_pixmaps.isEmpty()) {
        *anObject = nullptr;
        return;
    }

    m_timer = new QTimer(this);
    auto* object = new MvTimeLapseGraphicsObject(m_pixmaps);
    m_object = object;
    m_control = new MvTimeLapsePlayControl(nullptr);

    // Leading spacing, then the four spacers out: spacing, rewind, play, forward, slider, label.
    QHBoxLayout* row = m_control->theRow;
    row->insertSpacing(0, int(44 * scale));
    // Each removal shifts the rest down: 1 is the old first spacer, then 4 the gap before the
    // slider, 5 the one after it and 6 the one at the end. takeAt gives up the row's ownership, so
    // the items are deleted here.
    for (int position : {1, 4, 5, 6})
        delete row->takeAt(position);
    m_control->theSlider->hide();
    m_control->theTimeLabel->clear();

    QSlider* slider = m_control->theSlider;
    const int count = m_framePaths.size();
    slider->setRange(1, count);
    m_next = slider->value();
    enableSteps(m_next, count);
    m_control->theTimeLabel->setText(counterText(m_next, count));
    m_next = slider->value() + 1;

    setUpButtons([](QWidget* button, double factor) { button->setFixedWidth(int(22 * factor)); }, scale);

    m_control->thePanel->setFixedSize(qRound(144 * scale), qRound(24 * scale));
    QFont font = m_control->theTimeLabel->font();
    font.setPixelSize(8);
    font.setWeight(20);
    m_control->theTimeLabel->setFont(font);
    m_control->theTimeLabel->setFixedWidth(int(46 * scale));

    QGraphicsProxyWidget* proxy = m_scene->addWidget(m_control->thePanel);
    // As a child of the object, the panel goes along into whatever scene takes it. Under a pile
    // 104 high at scale 1 it sits at y = 81.
    proxy->setParentItem(object);
    proxy->setPos(0, object->boundingRect().height() - 23 * scale);
    m_proxy = proxy;

    connect(m_control->thePlayButton, &QPushButton::clicked, this, &MvTimeLapseThumbnailPlayer::slotPlayPause);
    connect(m_control->theRewindButton, &QPushButton::clicked, this, &MvTimeLapseThumbnailPlayer::slotRewind);
    connect(m_control->theForwardButton, &QPushButton::clicked, this, &MvTimeLapseThumbnailPlayer::slotForward);
    connect(slider, &QSlider::valueChanged, this, &MvTimeLapseThumbnailPlayer::slotSliderValueChanged);
    *anObject = object;
}

MvTimeLapseThumbnailPlayer::~MvTimeLapseThumbnailPlayer()
{
    delete m_control;
    delete m_view.data();
}

bool MvTimeLapseThumbnailPlayer::alive() const
{
    // The buttons, slider and label are children of thePanel and die with it, so the control's
    // pointers to them hold only while the panel lives.
    return m_object && m_proxy && m_control && m_control->thePanel;
}

void MvTimeLapseThumbnailPlayer::loadFrames(const QString& aFolder)
{
    m_pixmaps.clear();
    m_framePaths.clear();
    int loaded = 0;
    for (const QString& path : timelapse::listFrames(aFolder, m_suffixes, true)) {
        if (loaded < 3) {
            const QImage card = cardImage(QImage(path));
            if (!card.isNull())
                m_pixmaps << QPixmap::fromImage(card);
            // Counts attempts, not successes: an unreadable first frame leaves two cards, and no
            // later frame is tried in its place. Its path is listed even so.
            ++loaded;
        }
        m_framePaths << path;
    }
}

void MvTimeLapseThumbnailPlayer::rescanFolder(const QString& aFolder)
{
    m_framePaths = timelapse::listFrames(aFolder, m_suffixes, true);
}

void MvTimeLapseThumbnailPlayer::readInterval(const QString& aPath)
{
    m_interval = timelapse::kDefaultInterval;
    RkMediaInfo info;
    QDomDocument packet;
    RkAppStatus status;
    // The image is dropped at once, only its info counts: a delay of 2500.7 becomes 2500, and
    // without one the default stays.
    delete RkImageTools::getInstance()->loadImageFile(aPath, info, packet, status);
    if (!info.isMediaValid())
        return;
    const QVariant delay = info.getParameter(RkMediaInfo::ParamTimeLapse);
    if (delay.isValid())
        m_interval = timelapse::timerInterval(int(delay.toDouble()));
}

void MvTimeLapseThumbnailPlayer::renameCheck()
{
    if (m_framePaths.isEmpty() || m_object->objectName() != QLatin1String("Renamed"))
        return;
    // The old path still names the folder, though the file in it may have a new name. The "Named"
    // mark keeps later clicks from listing again until the holder sets the flag anew.
    rescanFolder(QFileInfo(m_framePaths.first()).absolutePath());
    m_object->setObjectName(QStringLiteral("Named"));
}

void MvTimeLapseThumbnailPlayer::slotPlayPause()
{
    if (!alive())
        return;
    if (!m_stopped) {
        pause();
        return;
    }
    // The rename check comes first because readInterval opens the first path; the interval in turn
    // must be known before startTimer hands it to the timer.
    renameCheck();
    startPlaying();
    m_timer = new QTimer(this);
    readInterval(m_framePaths.isEmpty() ? QString() : m_framePaths.first());
    connect(m_timer, &QTimer::timeout, this, &MvTimeLapseThumbnailPlayer::slotTimeLapsePlay);
    startTimer();
}

void MvTimeLapseThumbnailPlayer::slotTimeLapsePlay()
{
    if (alive())
        tick(m_framePaths.size());
}

void MvTimeLapseThumbnailPlayer::slotSliderValueChanged(int anIndex)
{
    if (!alive())
        return;
    const int count = m_framePaths.size();
    if (anIndex > count)
        return;
    // Card 0 is the frame in front: for anIndex 4, list entries 3, 4 and 5 go to cards 0, 1 and 2.
    // At the end of the series, positions without a frame keep their earlier card.
    for (int i = anIndex - 1; i <= anIndex + 1; ++i) {
        if (i < 0 || i >= count)
            continue;
        const QImage frame(m_framePaths.at(i));
        if (frame.isNull())
            continue;
        // A short list (unreadable first frames) grows by appending, never by indexing past it.
        const QPixmap pixmap = QPixmap::fromImage(cardImage(frame));
        const int position = i - anIndex + 1;
        if (position < m_pixmaps.size())
            m_pixmaps[position] = pixmap;
        else
            m_pixmaps.append(pixmap);
        m_object->setPixmaps(m_pixmaps);
    }
    if (anIndex >= 1)
        emit m_object->signalUpdateImageName(m_framePaths.at(anIndex - 1));
    m_control->theTimeLabel->setText(counterText(anIndex, count));
    // Forward and rewind stop the timer before moving the slider; during playback it starts again
    // here, giving the new frame a full interval.
    resumeIfPlaying();
    enableSteps(anIndex, count);
}

void MvTimeLapseThumbnailPlayer::slotForward()
{
    if (!alive())
        return;
    renameCheck();
    forward(m_framePaths.size());
}

void MvTimeLapseThumbnailPlayer::slotRewind()
{
    if (!alive())
        return;
    renameCheck();
    rewind();
}
