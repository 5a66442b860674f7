#pragma once

#include "irkkernelimage.h"
#include "nucleon_export.h"
#include "previewstyle.h"

#include <QTimer>

#include <memory>

class RkKernelObjectData;
class RkImageFilter;

// The kernel's image document. Images larger than the screen's available area run in proxy mode:
// only a screen-sized region (the proxy rectangle) is processed at full quality, together with a
// thumbnail frame for the overview. Every frame goes through the filter pipe; its result comes
// back in slotImageProcessed. The document owns all its images; images passed in stay the
// caller's.
class NUCLEON_EXPORT RKKernelImage : public iRKKernelImage
{
    Q_OBJECT

public:
    RKKernelImage();
    RKKernelImage(int width, int height, int channels, RkImage::BitDepth depth);
    ~RKKernelImage() override;

    iRKKernelImage* clone() override;
    void initialize(const QColor& colour, bool refresh) override;
    void enableConnections(bool enable, int) override;
    void update(const QString&, bool, bool) override {}
    void update(RkImage* image, const QPoint& position, bool refresh) override;
    void updateWithFrame(RkImage* frame, qint64 frameNumber, bool refresh, bool playout) override;
    void updateWithLentFrame(RkImage* frame, qint64 frameNumber, bool refresh, bool playout) override;
    bool setBuddyImage(RkImage* buddy, BuddyLayout layout, bool refresh) override;
    bool isBuddyImage() const override { return m_buddy != nullptr; }
    QRect getBuddyArea() const override;
    QRect getImageArea() const override;
    ProxyData getImageFragment(const QRect& region, double scale, bool processed) override;
    const ProxyData getCurrentImage(bool processed) override;
    const RkImage* getThumbnail(bool processed) override;
    bool isNull() const override { return m_current == nullptr; }
    bool isValid() const override { return m_size.isValid() && !m_size.isEmpty(); }
    void setLimit(const QRect& limit) override;
    void resetLimit() override;
    void getDataAt(int x, int y, float& r, float& g, float& b, bool processed, unsigned size) const override;
    void setMask(const QList<QPolygon>& polygons, const QColor& colour, double opacity, bool inverted,
                 bool apply) override;
    QPoint translate(const QPoint& point, Coords from, Coords to) const override;
    QRect translate(const QRect& rect, Coords from, Coords to) const override;
    void processImage(qint64 frame, bool deliverAtOnce, bool playout, bool thumbnailOnly) override;
    void reset() override;

protected:
    const ProxyData createActiveArea(const QRect& region, double scale, bool segmented) override;
    const ProxyData createActiveMask(const QRect& region, double scale) override;

protected slots:
    void slotImageProcessed(FrameData aData);
    void slotProcessTimerTimeout();
    void slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotFilterChangedInKernel();
    void slotPreviewSettingsChangedInKernel(PreviewStyle aStyle, QColor aColor);

private:
    enum FrameFlag : int { DeliverAtOnce = 1, ThumbnailFrame = 2, PlayoutFrame = 4, FragmentRequest = 16 };

    // Deletes the document's images; the buddy and the main copy only with `all`.
    void resetImages(bool all);
    // Assigns a frame to the current image: its pixels taken, the former ones left in it, when
    // `take`, else copied. With `forPipe` the pipe's copy of the whole current image comes back
    // too, filled in the same pass as the copy, so the frame is read once for both.
    std::unique_ptr<RkImage> assignCurrent(RkImage& image, bool forPipe, bool take);
    // updateWithFrame, the frame's pixels taken when `take`.
    void assignFrame(RkImage* frame, qint64 frameNumber, bool refresh, bool playout, bool take);
    // processImage, with the pipe's copy of the current image already made when `pipeFrame` is
    // set (it must still show the current image).
    void pushFrames(qint64 frame, bool deliverAtOnce, bool playout, bool thumbnailOnly,
                    std::unique_ptr<RkImage> pipeFrame);
    void createThumbnail();
    // The raw thumbnail no longer shows the current image: made at once where the pipe needs it
    // (proxy mode), otherwise when a view asks for it.
    void thumbnailChanged();
    // The image size clipped to the screen's available area.
    QSize maximumProxySize(const QSize& imageSize) const;
    // A rectangle of the maximum proxy size centred in the image.
    QRect centredProxyRect() const;
    // The proxy rectangle for a requested region and scale; `scale` is updated.
    QRect createProxyRect(const QRect& requested, double& scale) const;
    const ProxyData createArea(const QRect& region, double scale);
    const ProxyData createSegmentedArea(const QRect& region, double scale);
    // The region in limit coordinates as the proxy's pixels.
    QRect regionInProxy(const QRect& regionInImage) const;
    void drawMask();
    // A new image of both images side by side; the caller owns it.
    RkImage* composeWithBuddy(const RkImage* main, const RkImage* buddy) const;
    void copyImagesFrom(const RKKernelImage& other);
    // Emits the frame-arrived signal while re-entrant updates are dropped.
    void emitFrameArrived(qint64 frameNumber);
    // The editor's refresh for the plain or mask image.
    int plainImageType() const { return m_maskPolygons.isEmpty() ? 0 : 1; }

    RkImage* m_current = nullptr;
    // Counts the changes of the current image other than a new frame: a pipe frame copied beside
    // the frame is stale once it moved.
    quint64 m_currentRevision = 0;
    RkImage* m_processed = nullptr;
    RkImage* m_rawThumbnail = nullptr;
    bool m_thumbnailStale = false;
    RkImage* m_processedThumbnail = nullptr;
    RkImage* m_buddy = nullptr;
    RkImage* m_mainCopy = nullptr;
    int m_buddyLayout = BuddyLeft;
    QRect m_proxyRect;
    bool m_proxyMode = false;
    QSize m_maxProxySize;
    double m_proxyScale = 1.0;
    QTimer m_processTimer;
    bool m_connectionsEnabled = false;
    bool m_readyForNextFrame = true;
    double m_maskOpacity = 0.5;
    bool m_maskInverted = false;
    bool m_maskUpToDate = true;
    QList<QPolygon> m_maskPolygons;
    RkImage* m_maskImage = nullptr;
    bool m_playout = false;
    bool m_updating = false;
};
