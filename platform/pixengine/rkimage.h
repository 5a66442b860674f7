#pragma once

#include "pixengine_export.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>

// In-memory image: 1, 3 or 4 interleaved channels (R, G, B, A) of 8 or 16 bits, rows padded to
// 4 bytes, with a region of interest that processor operations read (source) and write
// (destination). Not locked: an image belongs to one thread at a time.
class PIXENGINE_EXPORT RkImage
{
public:
    enum BitDepth { Depth8 = 8, Depth16 = 16 };
    enum ImplementationType { ImplCpu = 1, ImplFfmpeg = 2, ImplGpu = 3 };

    // Source row stride in bytes, for callers that hold rows of arbitrary pitch (QImage::bytesPerLine).
    struct RowStride
    {
        int bytes;
    };

    explicit RkImage(BitDepth depth = Depth8);
    // With data: copied from rows padded to `alignment` bytes, native-endian 16-bit samples.
    // Without data: content undefined.
    RkImage(int width, int height, int channels, BitDepth depth, const void* data = nullptr,
            unsigned alignment = 4);
    RkImage(const RkImage& other);
    RkImage& operator=(const RkImage& other);
    ~RkImage();

    // Assigns `source` to both images, reading its pixels once (a frame that goes to two owners).
    static void assignToBoth(const RkImage& source, RkImage& first, RkImage& second);

    // Exchanges buffers, sizes, channels, depths, steps and regions.
    void swapData(RkImage* other);
    // Back to a null image (the depth is kept).
    void reset();

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getChannelNum() const { return m_channels; }
    BitDepth getBitDepth() const { return m_depth; }
    int getStep() const { return m_step; }
    // The bytes of one row of an image of that geometry, padded as images pad their rows.
    static std::size_t rowBytes(int width, int channels, BitDepth depth);
    std::size_t getByteSize() const { return std::size_t(m_step) * std::size_t(m_height); }
    QSize getQSize() const { return QSize(m_width, m_height); }
    bool isNull() const { return m_data == nullptr; }
    qint64 getTimestamp() const { return m_timestamp; }
    void setTimestamp(qint64 timestamp) { m_timestamp = timestamp; }
    int bytesPerSample() const { return m_depth == Depth16 ? 2 : 1; }
    int fullScale() const { return m_depth == Depth16 ? 65535 : 255; }

    // Region of interest, always clipped to the image; the whole image when new or resized.
    void setRoi(int x, int y, int width, int height);
    // Relative to the current region.
    void setInnerRoi(int x, int y, int width, int height);
    // A null rectangle selects the whole image.
    void setQRoi(const QRect& rect);
    void resetRoi();
    bool isRoiReset() const;
    QRect getQRoi() const { return m_roi; }
    QSize getRoiQSize() const { return m_roi.size(); }

    // Deep copy of the rectangle (empty: whole image) as Grayscale8, RGB888 or RGBA8888;
    // 16-bit samples become round(v / 257).
    QImage getQImage(const QRect& rect = QRect()) const;
    // Replaces size, channels and pixels by 8-bit rows padded to `alignment`; a 16-bit image
    // stays 16-bit (x 257), a null one becomes 8-bit; the region is reset.
    void setImage8(int width, int height, int channels, const uchar* data, unsigned alignment);
    void setImage8(int width, int height, int channels, const uchar* data, RowStride stride);

    // Channels 0..2 := 8-bit sample values scaled to the depth (x 257 at 16 bits).
    void fillColor(float c0, float c1, float c2, bool roiOnly = false);
    // Channel 3 := fraction of full scale; no effect without an alpha channel.
    void fillAlpha(float alpha, bool roiOnly = false);
    // 16-bit samples (8-bit ones x 257) in row order, rows padded to 4 bytes.
    void fillBuffer16(void* buffer) const;
    // One channel to three, in place.
    void grayToRGB();
    // Channels 0 and 2 exchanged, in place.
    void swapRB();
    // Mean of the size x size neighbourhood (clipped) as fractions; one channel gives r = g = b.
    void getDataAt(int x, int y, float& r, float& g, float& b, unsigned size = 1) const;

    // FreeImage format id of the file name's extension, -1 when there is none.
    static int findImageFormat(const QString& path);
    // No GPU here: always false, out-values 0.
    static bool isCudaSupported(int* deviceCount = nullptr, int* computeCapability = nullptr);
    static void setImplementationType(int type);
    static int getImplementationType();
    // Live pixel bytes are counted against the pool size; allocations are never refused.
    static void setUseMemPool(bool use, quint64 bytes);
    // used x 100 / size; may pass 100; 0 while the pool is off.
    static unsigned getAllocatedMemoryPercent();

private:
    friend class RkPixelLocker;

    void allocate(int width, int height, int channels, BitDepth depth);
    // Not null, and the size, channels and depth of `other`: its pixels fit this buffer.
    bool sameGeometry(const RkImage& other) const;
    void release();
    void copyRowsFrom(const uchar* src, std::size_t srcStride);
    void assignRows8(int width, int height, int channels, const uchar* data, std::size_t srcStride);

    uchar* m_data = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    BitDepth m_depth = Depth8;
    int m_step = 0;
    QRect m_roi;
    qint64 m_timestamp = 0;
};
