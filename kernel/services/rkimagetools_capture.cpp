// Capture of the current image (with the scene's objects burnt in on request), the print capture
// and the names of the icon cache.
#include "rkimagetools.h"

#include "irkkernelimage.h"
#include "mvclock.h"
#include "mvgsobject.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rkpixengine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryFile>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

// How long a capture waits for the pipe's fragment.
constexpr qint64 kCaptureTimeout = 10000;
constexpr unsigned kHiddenParam = 4;

// Paints the object with its children at its position, antialiased; a label at its own size in
// the picture's pixels and inside the picture.
void paintObject(QPainter& painter, RkGsObject* object)
{
    QStyleOptionGraphicsItem option;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(object->pos());
    if (auto* labelled = dynamic_cast<MvGsObject*>(object))
        labelled->paintOnPicture(&painter, QRectF(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height())));
    else
        object->paintWithChildren(&painter, &option, nullptr);
    painter.translate(-object->pos());
}

} // namespace

bool RkImageTools::saveImageFile(const QString& path, bool withObjects, RkMediaInfo::MediaFormatQuality quality,
                                 QString* reason)
{
    iRKKernelImage* kernelImage = m_kernelData->getImage();
    if (RkImage::findImageFormat(path) == -1 || !kernelImage)
        return false;

    iRKKernelImage::ProxyData proxy;
    if (withObjects) {
        proxy = kernelImage->getImageFragment(QRect(), 1.0, m_kernelData->isSegmentedPreview());
    } else {
        const QRect limit = kernelImage->getLimit();
        kernelImage->resetLimit();
        proxy = kernelImage->getImageFragment(QRect(), 1.0, false);
        kernelImage->setLimit(limit);
    }

    // The fragment belongs to the image tools from here on.
    m_pendingImage = const_cast<RkImage*>(proxy.image);
    if (!m_pendingImage) {
        if (proxy.requestId == 0)
            return false;
        waitForPendingImage(kernelImage, quint32(proxy.requestId));
        if (!m_pendingImage)
            return false;
    }
    std::unique_ptr<RkImage> pending(m_pendingImage);
    m_pendingImage = nullptr;

    // A proxy that names no area delivered the whole fragment.
    const QRect area = proxy.rect.isNull() ? QRect(QPoint(0, 0), pending->getQSize()) : proxy.rect;
    std::unique_ptr<RkImage> saved;
    if (area != pending->getQRoi()) {
        saved = std::make_unique<RkImage>(area.width(), area.height(), pending->getChannelNum(),
                                          pending->getBitDepth());
        pending->setQRoi(area);
        RkPixEngine::getInstance()->convertImage(pending.get(), saved.get());
        pending.reset();
    } else {
        saved = std::move(pending);
    }

    if (withObjects) {
        const double s = proxy.scale;
        const QTransform sceneToImage(s, 0, 0, s, -(proxy.offset.x() * s + area.left()),
                                      -(proxy.offset.y() * s + area.top()));
        drawEditorObjectsOnImage(saved.get(), sceneToImage);
        hideEditorObjects();
    }
    return saveImageFile(saved.get(), path, quality, nullptr, reason);
}

void RkImageTools::waitForPendingImage(iRKKernelImage* kernelImage, quint32 requestId)
{
    m_pendingRequest = requestId;
    const QMetaObject::Connection completion =
        connect(kernelImage, &iRKKernelImage::signalImageCompleted, this, &RkImageTools::slotImageCompleted);
    // The event loop keeps turning, without user input, until the fragment is there or the time
    // is up; a later fragment is no longer connected and the kernel image deletes it.
    waitWithEvents([this] { return m_pendingImage != nullptr; }, kCaptureTimeout);
    disconnect(completion);
    m_pendingRequest = 0;
}

void RkImageTools::slotImageCompleted(FrameData aFrame, bool& aHandled)
{
    if (aHandled || m_pendingRequest == 0 || aFrame.requestId != m_pendingRequest || m_pendingImage)
        return;
    aHandled = true;
    m_pendingImage = aFrame.image;
}

void RkImageTools::hideEditorObjects()
{
    for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects()) {
        RkGsManipulator* manipulator = object->getParentManipulator();
        const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(object->type());
        if (!manipulator || !descriptor)
            continue;
        RkParamKeyframeVector values = descriptor->createKeyframeVector();
        if (values.getSize() <= int(kHiddenParam))
            continue;
        values[kHiddenParam] = RkParamKeyframe(-1, QVariant(true));
        auto* command = new CmdChangeObject(object->type(), manipulator->getObjectIdx(object), values, false);
        if (m_undoStack)
            m_undoStack->push(command);
        else
            delete command;
    }
}

void RkImageTools::drawEditorObjectsOnImage(RkImage* image, const QTransform& sceneToImage)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (!image || image->isNull() || !editor->scene())
        return;
    const int depth = int(image->getBitDepth());
    const QSize size = image->getQSize();

    // 8 bits: straight onto the pixels. More: onto a white overlay and a black mask, whose
    // painted pixels are blended in afterwards.
    QImage direct;
    QImage overlay;
    QImage mask;
    if (depth <= 8) {
        direct = image->getQImage();
    } else {
        overlay = QImage(size, QImage::Format_RGBA8888);
        overlay.fill(Qt::white);
        mask = QImage(size, QImage::Format_RGBA8888);
        mask.fill(Qt::black);
    }
    {
        QPainter painter(depth <= 8 ? &direct : &overlay);
        painter.setTransform(sceneToImage);
        std::unique_ptr<QPainter> maskPainter;
        if (depth > 8) {
            maskPainter = std::make_unique<QPainter>(&mask);
            maskPainter->setTransform(sceneToImage);
        }
        for (QGraphicsItem* item : editor->scene()->items()) {
            RkGsObject* object = RkGsObject::fromItem(item);
            if (!object || !object->isVisible())
                continue;
            object->setSelected(false);
            if (object->isScaleAdjustAllowed())
                object->adjustScale(sceneToImage.m11());
            paintObject(painter, object);
            if (maskPainter) {
                const QColor colour = object->getColor();
                object->setColor(Qt::white);
                paintObject(*maskPainter, object);
                object->setColor(colour);
            }
            if (object->isScaleAdjustAllowed())
                object->adjustScale(editor->scale());
        }
    }

    if (depth <= 8) {
        const unsigned alignment = direct.bytesPerLine() % 32 == 0 ? 32 : 4;
        image->setImage8(size.width(), size.height(), image->getChannelNum(), direct.constBits(), alignment);
        return;
    }
    RkImage overlayImage(size.width(), size.height(), 4, RkImage::Depth8, overlay.constBits(), 4);
    const RkImage maskImage(size.width(), size.height(), 4, RkImage::Depth8, mask.constBits(), 4);
    RkPixEngine* engine = RkPixEngine::getInstance();
    engine->copyChannel(&maskImage, 0, &overlayImage, 3);
    engine->convertBitDepth(&overlayImage, depth);
    engine->blendImage(image, &overlayImage, 0, 0);
}

bool RkImageTools::printStillImage()
{
    const iRKKernelImage* kernelImage = m_kernelData->getImage();
    if (!kernelImage || kernelImage->isNull())
        return false;
    // A file of our own: unique, created exclusively, readable by the owner only, removed again.
    const QString folder = RkAppSettings::getAppDataPath();
    QDir().mkpath(folder);
    QTemporaryFile file(folder + QStringLiteral("/PrintTmp-XXXXXX.bmp"));
    if (!file.open())
        return false;
    file.close();
    return saveImageFile(file.fileName(), true, RkMediaInfo::QualityDefault, nullptr);
}

QString RkImageTools::getHashFileName(const QString& path)
{
    // Latin-1 keeps the names earlier versions gave; it would turn every character beyond it into
    // "?", so such paths are hashed in UTF-8 instead.
    const bool latin1 = std::all_of(path.begin(), path.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    const QByteArray bytes = latin1 ? path.toLatin1() : path.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString RkImageTools::getHashIconFileName(const QString& path)
{
    return QStringLiteral("%1/%2/%3.png").arg(QDir::currentPath(), QStringLiteral("IconCache"), getHashFileName(path));
}

QString RkImageTools::getHashImageFileName(const QString& path)
{
    return QStringLiteral("%1/%2/%3_.png")
        .arg(QDir::currentPath(), QStringLiteral("IconCache"), getHashFileName(path));
}
