/*
 * Handles gallery drags over the workspace and the side-by-side comparison they produce. Hovering
 * an image over the left or right zone loads it as the kernel image's buddy and adds a title and a
 * border; leaving takes all of that away, and dropping keeps it. A drop without a comparison loads
 * the file as the main medium instead. The compared path outlives the drag, so that
 * openComparedImage can later make that file the main one. Changes to the layout end in
 * fitEditorToView, which rescales the editor and announces the medium again.
 */
#include "mvgsmanipgallerydrag.h"

#include "mvgallerylistview.h"
#include "mvgssbsobjects.h"

#include <irkexclusivedevicecontroler.h>
#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <rkappstatus.h>
#include <rkgseditor.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rksignalcenter.h>

#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

iRKKernelImage* kernelImage()
{
    return RkKernelData::getInstance()->getImage();
}

bool hasBuddy()
{
    const iRKKernelImage* image = kernelImage();
    return image && image->isBuddyImage();
}

} // namespace

MvGsManipGalleryDrag::MvGsManipGalleryDrag(MvGalleryListView* view)
    : RkGsManipulator(nullptr, nullptr)
    , m_view(view)
{
}

MvGsManipGalleryDrag::~MvGsManipGalleryDrag()
{
    removeLabels();
}

bool MvGsManipGalleryDrag::isCameraBlocked()
{
    const iRkExclusiveDeviceControler* holder = MvDeviceSetManager::getInstance()->getExclusiveControler();
    return holder && holder->theFullControl;
}

QString MvGsManipGalleryDrag::draggedFile(const QMimeData* data)
{
    if (!data || !data->hasFormat(kUriList))
        return QString();
    const QString first = QString::fromUtf8(data->data(kUriList)).split(QLatin1Char('\n')).value(0).trimmed();
    return QUrl(first).toLocalFile();
}

void MvGsManipGalleryDrag::removeBuddy()
{
    if (iRKKernelImage* image = kernelImage())
        image->setBuddyImage(nullptr, iRKKernelImage::BuddyLeft, true);
}

// Unlike removeGsObject, this does not refit the editor, so no signalMediaLoaded goes out from the
// destructor or in the middle of a switch to another medium.
void MvGsManipGalleryDrag::removeLabels()
{
    for (RkGsObject** object : {reinterpret_cast<RkGsObject**>(&m_title), reinterpret_cast<RkGsObject**>(&m_border)}) {
        if (*object) {
            (*object)->setParentItem(nullptr);
            if ((*object)->scene())
                (*object)->scene()->removeItem(*object);
            delete *object;
            *object = nullptr;
        }
    }
}

void MvGsManipGalleryDrag::clearNames()
{
    m_currentName.clear();
    m_comparedPath.clear();
}

void MvGsManipGalleryDrag::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (isCameraBlocked()) {
        event->ignore();
        return;
    }
    m_comparisonShown = false;
    if (!event->mimeData()->hasFormat(kUriList)) {
        event->ignore();
        return;
    }
    // A comparison left by an earlier drop ends as soon as a new drag enters.
    if (hasBuddy()) {
        removeBuddy();
        clearNames();
        // With no labels the removeGsObject calls below return at once without refitting, so the
        // editor is fitted here.
        if (!m_title && !m_border)
            fitEditorToView();
        removeGsObject(m_title);
        removeGsObject(m_border);
    }
    event->accept();
}

void MvGsManipGalleryDrag::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    const iRkExclusiveDeviceControler* holder = MvDeviceSetManager::getInstance()->getExclusiveControler();
    if (holder && (holder->theFullControl || !event->mimeData()->hasFormat(kUriList))) {
        event->ignore();
        return;
    }
    iRKKernelImage* image = kernelImage();
    if (!image) {
        event->accept();
        return;
    }
    const bool onScreen = image->isBuddyImage() && m_comparisonShown;
    // A buddy area starting at or left of x = 0 means the buddy is on the left, side 1; otherwise
    // it is on the right, side 2.
    const int shownSide = image->getBuddyArea().x() <= 0 ? 1 : 2;
    const QRect own = image->getImageArea();
    const int w = own.width();
    const int h = own.height();
    // Each zone is a third of the image wide and high, centred vertically. For 900 by 600, left
    // covers x 0 to 299 and right x 600 to 899, both y 200 to 399; a point at (450, 300) hits
    // neither.
    const QRect left(0, (h - h / 3) / 2, w / 3, h / 3);
    const QRect right(w - w / 3, (h - h / 3) / 2, w / 3, h / 3);
    const QPoint at = m_editor->mapFromScene(event->scenePos()).toPoint();
    const int side = left.contains(at) ? 1 : right.contains(at) ? 2 : 0;
    event->accept();
    // Move events come in quick succession, so the image is loaded only when the side changes.
    // Crossing the middle leaves the present comparison as it is.
    if (side == 0 || (onScreen && side == shownSide))
        return;
    const QFileInfo file(draggedFile(event->mimeData()));
    const bool video = RkKernelData::getInstance()->getMediaInfo().isVideoFile();
    if (!video
        && RkMediaInfo::findMediaType(RkMediaInfo::findMediaFileFormat(file.suffix())) == RkMediaInfo::MediaImage)
        showSideBySide(file.absoluteFilePath(), side);
}

void MvGsManipGalleryDrag::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (isCameraBlocked()) {
        event->ignore();
        return;
    }
    // A drag that showed nothing leaves the workspace untouched.
    if (m_comparisonShown) {
        removeBuddy();
        clearNames();
        removeGsObject(m_title);
        removeGsObject(m_border);
        m_comparisonShown = false;
    }
    event->accept();
}

void MvGsManipGalleryDrag::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (isCameraBlocked()) {
        event->ignore();
        return;
    }
    // The hovered comparison becomes the result of the drop, so the file is not loaded as the main
    // medium.
    if (m_comparisonShown) {
        event->accept();
        return;
    }
    if (!event->mimeData()->hasFormat(kUriList)) {
        event->ignore();
        return;
    }
    const QString file = draggedFile(event->mimeData());
    if (!file.isEmpty()) {
        bool handled = false;
        RkAppStatus status;
        emit RkSignalCenter::getInstance()->signalMediaLoadRequest(file, true, handled, status);
    }
    clearNames();
    event->accept();
}

void MvGsManipGalleryDrag::showSideBySide(const QString& path, int side)
{
    RkImage* answer = nullptr;
    RkAppStatus status;
    emit RkSignalCenter::getInstance()->signalMediaGetImage(path, &answer, 0, status);
    // Takes ownership of the answer, which is then freed on every way out, also when there is no
    // kernel image to attach it to.
    const std::unique_ptr<RkImage> image(answer);
    iRKKernelImage* kernel = kernelImage();
    if (!image || !kernel)
        return;
    // The side is cast directly, so 1 and 2 must match the values of BuddyLayout.
    m_comparisonShown = kernel->setBuddyImage(image.get(), iRKKernelImage::BuddyLayout(side), true);
    if (!m_title)
        m_title = new MvGsSbSTitle(this, m_editor);
    if (!m_border)
        m_border = new MvGsSbSBorder(this, m_editor);
    m_title->setPos(0, 0);
    m_border->setPos(0, 0);
    m_comparedPath = path;
    const RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
    const QString current = info.getParameter(RkMediaInfo::ParamFilePath).toString();
    QString mainName;
    // A live stream has no file path and is named "Live". Otherwise m_currentName keeps the full
    // path while the title shows only the file name: "/p/a.jpg" becomes "a.jpg".
    if (current.isEmpty() && info.getParameter(RkMediaInfo::ParamMediaType).toInt() == RkMediaInfo::MediaLiveStream) {
        mainName = m_currentName = QStringLiteral("Live");
    } else {
        m_currentName = current;
        mainName = QFileInfo(current).fileName();
    }
    // Labels are measured at the scale they are shown with.
    m_title->adjustScale(m_editor->scale());
    m_border->adjustScale(m_editor->scale());
    m_title->setTexts(mainName, QFileInfo(path).fileName());
    m_title->setVisible(true);
    m_border->setVisible(true);
    if (m_comparisonShown)
        fitEditorToView();
}

void MvGsManipGalleryDrag::fitEditorToView()
{
    QGraphicsScene* scene = m_editor->scene();
    if (!scene || scene->views().isEmpty())
        return;
    const QWidget* holder = scene->views().first()->parentWidget();
    if (!holder)
        holder = scene->views().first();
    // Measured in the editor's own coordinates, so its present scale does not enter the result;
    // child items beyond the editor's bounds count too.
    const QRectF area = m_editor->childrenBoundingRect().united(m_editor->boundingRect());
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // Shrinks but never enlarges: an area of 2000 by 1000 in a 1000 by 800 holder gives min(0.8,
    // 0.5) = 0.5, and 400 by 300 stays at 1.0.
    const double scale = qMin(1.0, qMin(holder->height() / area.height(), holder->width() / area.width()));
    m_editor->setScale(scale);
    // Also reaches the gallery view, whose slotMediaLoadedInKernel sets the current file again on
    // each fit.
    emit RkSignalCenter::getInstance()->signalMediaLoaded();
}

void MvGsManipGalleryDrag::removeGsObject(RkGsObject* object)
{
    if (!object || (object != m_title && object != m_border))
        return;
    object->setParentItem(nullptr);
    if (object->scene())
        object->scene()->removeItem(object);
    // The member is cleared before the delete and the refit, so slots run by the refit's signal do
    // not meet a dangling label.
    if (object == m_title)
        m_title = nullptr;
    else
        m_border = nullptr;
    delete object;
    fitEditorToView();
}

void MvGsManipGalleryDrag::endComparison()
{
    // Labels and buddy go before the fit, so that they no longer count in the area it measures.
    removeLabels();
    removeBuddy();
    fitEditorToView();
    clearNames();
}

void MvGsManipGalleryDrag::openComparedImage()
{
    removeLabels();
    if (!m_comparedPath.isEmpty() && QFileInfo::exists(m_comparedPath)) {
        removeBuddy();
        bool handled = false;
        RkAppStatus status;
        emit RkSignalCenter::getInstance()->signalMediaLoadRequest(m_comparedPath, true, handled, status);
        if (handled) {
            clearNames();
            return;
        }
    }
    // Reached when no path is kept, the file is gone or the load was not handled: a black 640 by
    // 480 image then becomes the medium.
    auto* empty = new RkImage(640, 480, 3, RkImage::Depth8);
    empty->fillColor(0, 0, 0);
    RkImageTools::getInstance()->setImageAsNewMedia(empty, QPointF(1, 1), 1.0, QStringLiteral("empty"));
    fitEditorToView();
    clearNames();
}

void MvGsManipGalleryDrag::setMainSelected(bool selected)
{
    if (m_title)
        m_title->setMainSelected(selected);
    if (m_border)
        m_border->setMainSelected(selected);
}

MvGalleryDrag::MvGalleryDrag(MvGalleryListView* view)
    : QDrag(view)
    , m_view(view)
{
}

MvGalleryDrag::~MvGalleryDrag()
{
    // Runs however the drag ended, by drop or by cancel, and ends the routing set up in startDrag.
    if (m_view)
        m_view->releaseDragManipulator();
}
