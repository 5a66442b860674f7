#pragma once

#include "framedata.h"
#include "nucleon_export.h"
#include "rkimage.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>

class RkGsEditor;

// The image document that the application shows, measures and processes: the raw image, what
// the filter pipe made of it, thumbnails, a buddy image beside it and a polygon mask. Plug-ins
// and the main program make their own documents and hand them to the kernel data registry.
// GUI thread only.
class NUCLEON_EXPORT iRKKernelImage : public QObject
{
    Q_OBJECT

public:
    // Where a buddy image sits beside the main image.
    enum BuddyLayout : int { BuddyLeft = 1, BuddyRight = 2, BuddyAbove = 3, BuddyBelow = 4 };
    // 0 image coordinates, 1 relative to the limit's top-left, 2 pixels of the processed image.
    enum Coords : int { CoordsImage = 0, CoordsLimit = 1, CoordsProxy = 2 };

    // A region of an image handed to a reader. The image belongs to the document unless the
    // operation says otherwise.
    struct ProxyData
    {
        QPoint offset;
        QRect rect;
        const RkImage* image = nullptr;
        double scale = 1.0;
        int requestId = 0;
    };

    iRKKernelImage();
    iRKKernelImage(int width, int height, int channels, RkImage::BitDepth depth);

    virtual iRKKernelImage* clone() = 0;
    virtual void initialize(const QColor& colour, bool refresh) = 0;
    virtual void finalize(bool) {}
    virtual void enableConnections(bool, int) {}
    virtual void update(const QString& path, bool refresh, bool reload) = 0;
    virtual void update(RkImage* image, const QPoint& position, bool refresh) = 0;
    virtual void updateWithFrame(RkImage* frame, qint64 frameNumber, bool refresh, bool playout) = 0;
    // As updateWithFrame, for a frame whose pixels the caller lets the document take: the frame
    // may come back holding the document's former pixels of the same format instead.
    virtual void updateWithLentFrame(RkImage* frame, qint64 frameNumber, bool refresh, bool playout)
    {
        updateWithFrame(frame, frameNumber, refresh, playout);
    }
    virtual bool setBuddyImage(RkImage*, BuddyLayout, bool) { return false; }
    virtual bool isBuddyImage() const { return false; }
    virtual QRect getBuddyArea() const { return QRect(); }
    virtual QRect getImageArea() const = 0;
    virtual ProxyData getImageFragment(const QRect& region, double scale, bool processed) = 0;
    virtual const ProxyData getCurrentImage(bool processed) = 0;
    virtual const RkImage* getThumbnail(bool processed) = 0;
    virtual bool isNull() const = 0;
    virtual bool isValid() const = 0;
    virtual void setLimit(const QRect& limit) { m_limit = limit; }
    virtual void resetLimit();
    virtual void getDataAt(int x, int y, float& r, float& g, float& b, bool processed, unsigned size) const = 0;
    virtual void setMask(const QList<QPolygon>& polygons, const QColor& colour, double opacity, bool inverted,
                         bool apply) = 0;
    virtual QPoint translate(const QPoint& point, Coords from, Coords to) const = 0;
    virtual QRect translate(const QRect& rect, Coords from, Coords to) const = 0;
    virtual void processImage(qint64 frame, bool deliverAtOnce, bool playout, bool thumbnailOnly) = 0;
    virtual void reset() = 0;

    QSize getSize() const { return m_size; }
    int getWidth() const { return m_size.width(); }
    int getHeight() const { return m_size.height(); }
    int getChannelNum() const { return m_channels; }
    int getBitDepth() const { return m_bitDepth; }
    QRect getLimit() const { return m_limit; }
    QColor getMaskColor() const { return m_maskColor; }
    // True when the limit is null, or starts at (0, 0) with the document's size.
    bool isLimitReset() const;

signals:
    // A fragment the pipe finished; a receiver that takes the image sets `aHandled`.
    void signalImageCompleted(FrameData data, bool& aHandled);

protected:
    // The scene editor reads regions and masks at its scale.
    friend class RkGsEditor;

    virtual const ProxyData createActiveArea(const QRect& region, double scale, bool segmented) = 0;
    virtual const ProxyData createActiveMask(const QRect& region, double scale) = 0;

    void copyFrom(const iRKKernelImage& other);

    QSize m_size;
    QRect m_limit;
    int m_channels = 0;
    int m_bitDepth = RkImage::Depth8;
    QColor m_maskColor{QStringLiteral("white")};
};

Q_DECLARE_METATYPE(iRKKernelImage::ProxyData)
