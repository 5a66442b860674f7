/*
 * Plays a user's way through a time-lapse folder in the running program: write five coloured
 * frames, fetch the folder's icon from a worker thread, double-click it in a list, press play and
 * watch the frames arrive. drive() runs these steps in order and returns false at the first one it
 * cannot complete. The red channel carries the frame number from writeSeries() through the kernel
 * image to shownFrame(), so the log tells which frames were really displayed.
 */
#include "timelapsedriver.h"

#include "mvguimainwindowbase.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

constexpr int kFrames = 5;

// Red is 40 times the number, so the five frames end at 200; a seventh would pass QColor's limit
// of 255.
QColor frameColour(int frame)
{
    return QColor(40 * frame, 120, 60);
}

// Undoes frameColour() on one pixel of the kernel image: frame 3 has red 120, read as about 0.47,
// and 0.47 * 255 / 40 rounds to 3.
int shownFrame()
{
    float r = 0, g = 0, b = 0;
    RkKernelData::getInstance()->getImage()->getDataAt(4, 4, r, g, b, false, 1);
    return qRound(r * 255 / 40.0);
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

TimeLapseDriver::TimeLapseDriver()
    : MvProgramDriver(QStringLiteral("TimeLapseDriver"))
{
}

int TimeLapseDriver::loadOrder() const
{
    return 220;
}

// Returns the folder, or a null string as soon as one frame can't be saved, which drive() takes as
// failure. Names and modification times both rise with k: 0001_Series.png is 59 minutes old,
// 0005_Series.png 55.
QString TimeLapseDriver::writeSeries()
{
    const QString folder = RkAppSettings::value(QStringLiteral("MediaPath")).toString() + QStringLiteral("/Series_0001");
    QDir().mkpath(folder);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    for (int k = 1; k <= kFrames; ++k) {
        RkImage image(320, 240, 3, RkImage::Depth8);
        image.fillColor(frameColour(k).red(), frameColour(k).green(), frameColour(k).blue());
        const QString path = QStringLiteral("%1/%2_Series.png").arg(folder).arg(k, 4, 10, QLatin1Char('0'));
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamTimeLapse, 300.0);
        if (!RkImageTools::getInstance()->saveImageFile(&image, path, RkMediaInfo::QualityDefault, &info))
            return QString();
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(start.addSecs(60 * k), QFileDevice::FileModificationTime);
    }
    return folder;
}

bool TimeLapseDriver::drive()
{
    QWidget* top = m_window->window();
    // The simulated camera's live view would cover the series.
    if (!showGreyStill())
        return false;
    const QString folder = writeSeries();
    if (folder.isEmpty()) {
        report(QStringLiteral("series not written"));
        return false;
    }

    // The gallery's thumbnail thread asks the kernel's receivers for the folder's picture.
    RkImage* icon = nullptr;
    RkAppStatus status;
    // The lambda refers to icon, status and folder on this stack, so the thread has to be joined
    // before they are read or go out of scope. The wait in between keeps GUI events running.
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { RkSignalCenter::getInstance()->emitSignalMediaGetImage(folder, &icon, 160, status); }));
    worker->start();
    (void)QTest::qWaitFor([&worker] { return worker->isFinished(); }, 20000);
    worker->wait();
    // Takes over the image, so each return below frees it.
    std::unique_ptr<RkImage> iconImage(icon);
    if (!iconImage) {
        report(QStringLiteral("no icon: %1").arg(status.getMessage()));
        return false;
    }
    report(QStringLiteral("icon %1x%2 channels %3")
               .arg(iconImage->getWidth()).arg(iconImage->getHeight()).arg(iconImage->getChannelNum()));

    // Owned by the top window through Qt's parent link, so it outlives this method.
    auto* gallery = new QListWidget(top);
    gallery->setViewMode(QListView::IconMode);
    gallery->setIconSize(QSize(iconImage->getWidth(), iconImage->getHeight()));
    gallery->setGeometry(20, 120, 260, 220);
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(iconImage->getQImage())), QStringLiteral("Series_0001"));
    gallery->addItem(item);
    gallery->show();
    QObject::connect(gallery, &QListWidget::itemDoubleClicked, gallery, [this, folder] {
        bool handled = false;
        RkAppStatus loadStatus;
        RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(folder, true, handled, loadStatus);
        report(QStringLiteral("opened handled %1 %2").arg(int(handled)).arg(loadStatus.getMessage()));
    });
    // Gives the list time to lay out and paint; the item's rectangle and the screenshot depend on
    // it.
    QTest::qWait(200);
    const QRect iconRect(gallery->viewport()->mapTo(top, gallery->visualItemRect(item).topLeft()),
                         gallery->visualItemRect(item).size());
    report(QStringLiteral("icon region %1").arg(rectText(iconRect)));
    if (!screenshot("INTERVALSHOT", QStringLiteral("gallery"), QStringLiteral("icon ") + rectText(iconRect)))
        return false;

    QList<int> frames;
    // Connected before the double-click, so that the frame shown on opening is logged too.
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded, this, [this, &frames] {
        const int type = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt();
        // Media of another type are not frames of the series and would put wrong numbers into the
        // list.
        if (type != 33)
            return;
        frames << shownFrame();
        report(QStringLiteral("medium type %1 frame %2").arg(type).arg(frames.last()));
    });
    const QPoint itemCentre = gallery->visualItemRect(item).center();
    // A double-click: press and release, then the second press as the double-click event.
    QTest::mouseClick(gallery->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre);
    QTest::mouseDClick(gallery->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre);
    if (!QTest::qWaitFor([&frames] { return !frames.isEmpty(); }, 10000)) {
        report(QStringLiteral("folder not opened"));
        return false;
    }

    // The panel is found by its content: an item directly below the editor whose widget holds a
    // PlayoutButton.
    QGraphicsProxyWidget* panel = nullptr;
    for (QGraphicsItem* child : RkGsEditor::getInstance()->childItems()) {
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(child);
        if (proxy && proxy->widget() && proxy->widget()->findChild<QPushButton*>(QStringLiteral("PlayoutButton")))
            panel = proxy;
    }
    if (!panel || !panel->isVisible()) {
        report(QStringLiteral("no play panel"));
        return false;
    }
    const QList<QPushButton*> buttons = panel->widget()->findChildren<QPushButton*>(QStringLiteral("PlayoutButton"));
    // The three buttons share one object name, so only their position tells them apart: the middle
    // one is play. With another count the index could hit the wrong button, so the run ends.
    QPushButton* play = buttons.size() == 3 ? buttons.at(1) : nullptr;
    if (!play)
        return false;
    play->click();
    // Three frames at the series' interval (3000 ms unless a load announces another).
    (void)QTest::qWaitFor([&frames] { return frames.size() >= 3; }, 30000);

    QGraphicsView* view = panel->scene()->views().first();
    // The panel ignores the view's zoom: its top-left maps, its size stays.
    const QPoint inView = view->mapFromScene(panel->scenePos());
    const QRect panelRect(view->viewport()->mapTo(top, inView), panel->size().toSize());
    const QRect viewRect(view->mapTo(top, QPoint(0, 0)), view->size());
    report(QStringLiteral("panel %1 view %2").arg(rectText(panelRect), rectText(viewRect)));
    // The result is kept rather than acted on at once, so that playback is paused and the frames
    // are logged even when the screenshot fails.
    const bool shot = screenshot("INTERVALSHOT", QStringLiteral("playing"), QStringLiteral("panel ") + rectText(panelRect));
    play->click();
    QStringList seen;
    for (int frame : frames)
        seen << QString::number(frame);
    report(QStringLiteral("frames %1").arg(seen.join(QLatin1Char(' '))));
    // The frame shown on opening is in the list already, so playing has to add at least two more.
    return shot && frames.size() >= 3;
}
