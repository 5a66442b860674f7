/*
 * Drives the panel that shows the merged image of a filter-set strip. The strip signals a change,
 * the window fetches the merged image from it, fits it into a small graphics scene and, when not
 * live, also hands a copy on as a new medium. Saving takes a similar path but first updates the
 * merge and adds camera data before it asks for the save. New snapshots enter through a memory
 * check and go to the strip. The scene items are shared state: the placeholder code creates the
 * picture and text, rendering reuses the picture and drops the text, and selecting the preview
 * replaces the disk mark.
 */
#include "mvgallerywindow.h"

#include "mvctrlgui.h"
#include "mvfiltersarea.h"
#include "mvgallerytoolbutton.h"
#include "mvmfkernel.h"

#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <mvscale.h>
#include <rkappsettings.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkkerneldata.h>
#include <rkphotodevice.h>
#include <rkphotodevicedriver.h>
#include <rkpixengine.h>
#include <rksignalcenter.h>

#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

namespace
{

// In per cent of image memory. The test is strict, so a snapshot is taken at 84 and refused at 85.
constexpr unsigned kSnapshotMemoryLimit = 85;

// The SVG at its natural size times the scale, for the normal and the hover look.
QIcon arrowIcon(const QString& stem, double scale)
{
    QIcon icon;
    const char* const modes[] = {"", "-hover"};
    for (int m = 0; m < 2; ++m) {
        // The stem "arrow-up" loads arrow-up.svg and then arrow-up-hover.svg.
        QSvgRenderer renderer(QString(":/morvaleresources/%1%2.svg").arg(stem, modes[m]));
        const QSize size(qRound(renderer.defaultSize().width() * scale), qRound(renderer.defaultSize().height() * scale));
        // At least one pixel each way, because QPainter cannot paint on the null pixmap that an
        // empty size would give.
        QPixmap pixmap(size.expandedTo(QSize(1, 1)));
        // A new pixmap has undefined content, so it is cleared before the SVG is drawn over it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap, m == 0 ? QIcon::Normal : QIcon::Active, QIcon::Off);
    }
    return icon;
}

// Each axis of a Capture mode pixel has its own scale.
QPointF stillCalibration()
{
    // The size of a pixel depends on the current objective and on the camera's capture mode, so it
    // is asked for anew each time and not stored.
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const QSizeF um = devices->getUmPerPixel(devices->getCurrentObjective(),
                                             devices->getCameraParam(RkPhotoDeviceDriver::CaptureMode).toInt());
    return QPointF(um.width(), um.height());
}

} // namespace

MvGalleryWindow::MvGalleryWindow(QWidget* parent) : QWidget(parent)
{
    theUi.setupUi(this);
    const double scale = readScalingFactor();
    const QString p = MvMFKernel::scaleText();
    // Scales the unscaled sizes from setupUi. The trash button and the window width are set after
    // it, so their explicit sizes are the ones that hold.
    scaleWidgetTree(this, scale, true, true);

    // Truncated to whole pixels: a scale of 1.5 gives 27, and 1.25 gives 22.
    const int trash = int(18 * scale);
    theUi.theTrashTB->setMinimumSize(trash, trash);
    theUi.theTrashTB->setMaximumSize(trash, trash);
    theUi.theTrashTB->setIconSize(QSize(trash, trash));
    theUi.theTrashTB->setStyleSheet(
        QString("QToolTip {color: rgb(255,255,255); background-color: rgb(0,0,0); border: 0px; }\nQToolButton { "
                "border:0px; font-size: 12px,0.2em; font-family: Segoe UI;  color: rgb(229, 229, 229); "
                "background-image: url(:/morvaleresources/trash-normal-%1.png); }QToolButton:on {image: "
                "url(:/morvaleresources/trash-normal-%1.png);}\nQToolButton:off {image: "
                "url(:/morvaleresources/trash-deactive-%1.png);}\nQToolButton:hover {image: "
                "url(:/morvaleresources/trash-hover-%1.png);} ")
            .arg(p));

    const QString arrowStyle("QToolButton {background-color: rgb(49, 49, 49); color: rgb(200, 200, 200); border:0px; }");
    // Replaces the icons that setupUi gave the scroll buttons with ones drawn for the current
    // scale.
    theUi.theTopTB->setIcon(arrowIcon("arrow-up", scale));
    theUi.theBottomTB->setIcon(arrowIcon("arrow-down", scale));
    theUi.theTopTB->setStyleSheet(arrowStyle);
    theUi.theBottomTB->setStyleSheet(arrowStyle);

    // Publishes the strip through the kernel singleton, the same object from which this class gets
    // the camera panel.
    MvMFKernel::getInstance()->strip = theUi.theFiltersArea;
    theUi.theEraseTB->hide();
    setFixedWidth(int(166 * scale));

    // The scene has to exist before the placeholder is drawn, since that adds its items to it.
    theScene = new QGraphicsScene(this);
    drawPreviewPlaceholder();
    theUi.thePreviewGV->setScene(theScene);
    theUi.thePreviewGV->show();

    // With a parent of another type the cast gives null, and the window then does not follow
    // presentation mode.
    if (auto* mainWindow = qobject_cast<MvGuiMainWindowBase*>(parent))
        connect(mainWindow, &MvGuiMainWindowBase::signalPresentationModeChanged, this,
                &MvGalleryWindow::slotPresentationModeChanged);
    // Connected to pressed and not to clicked, so scrolling starts as the button goes down. The
    // buttons auto-repeat, so holding one emits the signal again and again.
    connect(theUi.theTopTB, &QToolButton::pressed, this, &MvGalleryWindow::slotTopPressed);
    connect(theUi.theBottomTB, &QToolButton::pressed, this, &MvGalleryWindow::slotBottomPressed);
    MvFiltersArea* strip = theUi.theFiltersArea;
    connect(strip, &MvFiltersArea::signalRefreshPreview, this, &MvGalleryWindow::slotRefreshPreview);
    connect(strip, &MvFiltersArea::signalTrashActive, this, &MvGalleryWindow::slotTrashActive);
    connect(strip, &MvFiltersArea::signalEraseActive, this, &MvGalleryWindow::slotEraseActive);
    connect(strip, &MvFiltersArea::signalSnapshotSelected, this, &MvGalleryWindow::slotSnapshotSelected);
    connect(strip, &MvFiltersArea::signalPreviewSelected, this, &MvGalleryWindow::slotPreviewSelected);
    // Shares the slot with the signal above; the flag that is passed decides between selecting and
    // deselecting.
    connect(strip, &MvFiltersArea::signalSwichOffPreview, this, &MvGalleryWindow::slotPreviewSelected);
}

void MvGalleryWindow::showWindow()
{
    // The strip and the placeholder are made ready before the window appears, so a merged picture
    // from the last session does not flash up.
    theUi.theFiltersArea->prepareStrip();
    theUi.theEraseTB->setEnabled(false);
    drawPreviewPlaceholder();
    show();
}

void MvGalleryWindow::hideWindow()
{
    theUi.theFiltersArea->clearCards();
    hide();
}

void MvGalleryWindow::drawPreviewPlaceholder()
{
    // Drawn anew on every activation: the previous placeholder or merged picture goes first.
    delete thePreviewItem;
    // May be null once a merged picture was drawn, which delete accepts. Deleting an item also
    // takes it out of its scene, and both pointers are set again below.
    delete theTextItem;
    theScene->setBackgroundBrush(Qt::NoBrush);
    const int w = theUi.thePreviewGV->width();
    const int h = theUi.thePreviewGV->height();
    const QPixmap picture = QPixmap(QString(":/channelblend/preview-%1.png").arg(MvMFKernel::scaleText()))
                                .scaled(w, h, Qt::IgnoreAspectRatio);
    thePreviewItem = theScene->addPixmap(picture);
    theTextItem = theScene->addSimpleText(tr("preview merged image"));
    QFont font = theTextItem->font();
    font.setPixelSize(int(12 * readScalingFactor()));
    theTextItem->setFont(font);
    theTextItem->setBrush(QColor(83, 164, 227));
    const QRectF text = theTextItem->boundingRect();
    // Centred across, with the bottom edge at half height. In a 156 x 117 view a text of 100 x 16
    // goes to x = 28 and y = 58 - 16 = 42.
    theTextItem->moveBy((w - int(text.width())) / 2, h / 2 - int(text.height()));
}

// Fits the image into the view. An image narrower than the view keeps its proportions and is
// centred, provided the view is no wider than 1.334 to 1; otherwise the image is stretched over
// the whole view. In a 156 x 117 view a square image becomes 117 x 117 at x = 19.5.
void MvGalleryWindow::renderPreview(const RkImage* image)
{
    // Also protects the division below from a zero height. The picture shown so far stays.
    if (image->getWidth() <= 0 || image->getHeight() <= 0)
        return;
    const double a = double(image->getWidth()) / double(image->getHeight());
    const int w = theUi.thePreviewGV->width();
    const int h = theUi.thePreviewGV->height();
    const double b = double(w) / double(h);
    const bool fitHeight = b > a && b <= 1.334;
    const QSize target = fitHeight ? QSize(int(h * a), h) : QSize(w, h);
    // A very narrow image can truncate to width 0: 10 x 2000 in a view 117 high gives int(0.585).
    // The minimum of 1 keeps the target valid.
    RkImage resized(std::max(1, target.width()), target.height(), image->getChannelNum(), image->getBitDepth(),
                    nullptr, 4u);
    RkPixEngine::getInstance()->resizeImage(image, &resized, 0);
    const QPixmap pixmap = QPixmap::fromImage(resized.getQImage(QRect()));
    if (theTextItem) {
        theScene->removeItem(theTextItem);
        delete theTextItem;
        // Cleared so that the next placeholder does not delete the text a second time.
        theTextItem = nullptr;
    }
    // Gives black bars beside a picture that does not fill the width; the placeholder takes the
    // brush away again.
    theScene->setBackgroundBrush(Qt::black);
    if (thePreviewItem) {
        thePreviewItem->setPos(fitHeight ? (w - h * a) * 0.5 : 0.0, 0.0);
        thePreviewItem->setPixmap(pixmap);
    }
}

void MvGalleryWindow::slotRefreshPreview()
{
    RkImage* merged = theUi.theFiltersArea->mergedImage();
    if (!merged)
        return;
    renderPreview(merged);
    // Live images are previewed and go no further. An empty merge was already passed over by
    // renderPreview.
    if (theLive || merged->getWidth() == 0)
        return;
    // The strip keeps using its own image, so a copy is handed on; this method does not delete it.
    auto* copy = new RkImage(*merged);
    RkImageTools::getInstance()->setImageAsNewMedia(copy, stillCalibration(), 1.0, QStringLiteral("Fluorescence"));
}

// Switching on works only if some card has an image; if none has, the selection stays as it was.
// The disk mark is redrawn in every case, which is how a changed theSaved becomes visible.
void MvGalleryWindow::slotPreviewSelected(bool on)
{
    MvFiltersArea* strip = theUi.theFiltersArea;
    if (!on) {
        theUi.thePreviewGV->setStyleSheet("background-color: rgb(69, 69, 69);");
        strip->setPreviewSelected(false);
    } else if (strip->anyCardHasImage()) {
        theUi.thePreviewGV->setStyleSheet(
            QString("border:%1px solid rgb(%2, %3, %4);border-radius:0px;").arg(2).arg(65).arg(167).arg(243));
        strip->setPreviewSelected(true);
        // The panel may not be there, so it is checked before use.
        if (MvCtrlGui* panel = MvMFKernel::getInstance()->cameraPanel)
            panel->setEnabled(false);
    }
    if (theDiskItem) {
        theScene->removeItem(theDiskItem);
        delete theDiskItem;
    }
    theDiskItem = theScene->addPixmap(QPixmap(
        QString(":/channelblend/disk-%1-%2.png").arg(theSaved ? "on" : "off", MvMFKernel::scaleText())));
    theDiskItem->setOffset(5, theUi.thePreviewGV->height() - 24);
    // Above the default level of 0, so the mark stays in front of the preview picture whichever
    // was added first.
    theDiskItem->setZValue(3);
}

// The caller must not use the pointer afterwards: the image goes either to the strip or, at the
// memory limit, to delete.
void MvGalleryWindow::acceptSnapshot(RkImage* image)
{
    if (RkImage::getAllocatedMemoryPercent() < kSnapshotMemoryLimit) {
        theSaved = false;
        theUi.theFiltersArea->assignSnapshot(image);
        return;
    }
    // Freed before the message box, which blocks until the user answers it.
    delete image;
    QMessageBox::warning(this, tr("Low memory"), tr("Too much image memory used. Cannot make more snapshots."),
                         QMessageBox::Ok);
}

void MvGalleryWindow::saveMergedImage(const QString& namePrefix, bool withoutExposure)
{
    MvFiltersArea* strip = theUi.theFiltersArea;
    // The merge is updated first and the image fetched afterwards, so the saved picture comes from
    // the updated merge. With no image or an empty one, no save is requested.
    strip->updateMerge(true);
    const RkImage* merged = strip->mergedImage();
    if (!merged || merged->getWidth() == 0)
        return;
    auto* copy = new RkImage(*merged);
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const double gamma = devices->getCameraParam(RkPhotoDeviceDriver::Gamma).toDouble();
    // Passes the reciprocal of the camera's gamma, so a gamma of 2 gives 0.5; slotRefreshPreview
    // passes a plain 1.0.
    RkImageTools::getInstance()->setImageAsNewMedia(copy, stillCalibration(), 1.0 / gamma,
                                                     QStringLiteral("Multifluorescence"));
    RkAppStatus status;
    bool handled = false;
    if (RkPhotoDevice* camera = devices->getActiveCamera()) {
        RkKernelData* kernel = RkKernelData::getInstance();
        // A local object: the changes below take effect only through setMediaInfo at the end of
        // the block. Without an active camera the block is skipped, but the save is still
        // requested.
        RkMediaInfo info = kernel->getMediaInfo();
        camera->updateMediaInfo(info);
        if (withoutExposure) {
            info.setParameter(RkMediaInfo::ParamExposureTime, QStringLiteral("-"));
            info.setParameter(RkMediaInfo::ParamGain, QStringLiteral("-"));
        } else if (RkAppSettings::value(QStringLiteral("CameraMinimizeGain"), true).toBool()) {
            MvCtrlGui* panel = MvMFKernel::getInstance()->cameraPanel;
            RkPhotoDevice* panelCamera = panel ? panel->photoDevice() : nullptr;
            if (panelCamera) {
                const double exposure = panelCamera->getCameraParam(RkPhotoDeviceDriver::Exp).toDouble();
                const double gain = panelCamera->getCameraParam(RkPhotoDeviceDriver::Gain).toDouble();
                // Records the exposure that would give the same brightness at gain 1: an exposure
                // of 100 at gain 4 is stored as 400 with gain 1.
                info.setParameter(RkMediaInfo::ParamExposureTime, exposure * gain);
            }
            info.setParameter(RkMediaInfo::ParamGain, 1);
        }
        kernel->setMediaInfo(info);
    }
    emit RkSignalCenter::getInstance()->signalMediaSaveRequest(namePrefix, handled, status,
                                                               RkMediaInfo::QualityDefault, false);
}

// Also receives presses that a scroll button ignored. The position and the preview's geometry are
// both in this window's coordinates, so they can be compared directly. The comparisons are strict:
// a view of width 156 at x = 5 reacts from 6 to 160.
void MvGalleryWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    event->ignore();
    const QRect view = theUi.thePreviewGV->geometry();
    const QPoint pos = event->pos();
    if (pos.x() > view.left() && pos.x() < view.left() + view.width() && pos.y() > view.top()
        && pos.y() < view.top() + view.height()) {
        slotPreviewSelected(true);
        theUi.theFiltersArea->deselectAll();
        theUi.theFiltersArea->updateMerge(false);
    }
}

void MvGalleryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        slotTrash();
    // Accepts every key, so none travels on to the parent widget.
    event->accept();
}

// Reached from the trash button, which setupUi connects by name, and from the Delete key.
void MvGalleryWindow::slotTrash()
{
    theUi.theFiltersArea->removeSelectedCard();
    theUi.theFiltersArea->slotGuiSnapshotChange(nullptr);
}

void MvGalleryWindow::slotErase()
{
}

void MvGalleryWindow::slotProgramStarted()
{
}

void MvGalleryWindow::slotShow(QVariant)
{
    setFixedWidth(166);
    theUi.theFiltersArea->setStripWidth(166);
}

void MvGalleryWindow::slotTopPressed()
{
    MvFiltersArea* strip = theUi.theFiltersArea;
    // Sets the offset directly, whereas the way down goes through the strip's scrollDownTo.
    strip->setScrollOffset(strip->previousCardTop());
}

void MvGalleryWindow::slotBottomPressed()
{
    MvFiltersArea* strip = theUi.theFiltersArea;
    strip->scrollDownTo(strip->nextCardTop());
}

void MvGalleryWindow::slotTrashActive(bool on)
{
    theUi.theTrashTB->setEnabled(on);
}

void MvGalleryWindow::slotEraseActive(bool on)
{
    theUi.theEraseTB->setEnabled(on);
}

void MvGalleryWindow::slotSnapshotSelected(int)
{
}

void MvGalleryWindow::slotPresentationModeChanged(bool on)
{
    // While the tool is inactive a mode change must not bring the window up.
    if (theToolActive)
        setVisible(on);
}
