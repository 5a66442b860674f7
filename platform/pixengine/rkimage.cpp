/*
 * Owns an image's pixels in one buffer from RkFrameBufferPool, rows padded to 4 bytes, with
 * geometry, region of interest and timestamp beside them. allocate() and release() take and give
 * back that buffer and keep the live byte total in step; construction, assignment and 8-bit import
 * go through them. Depth changes and fills work on cv::Mat headers laid over the pixels, so they
 * write straight into the buffer. An invalid size or channel count leaves allocate() with a null
 * image, hence the isNull() tests ahead of pixel access.
 */
#include "rkimage.h"

#include "cvview.h"
#include "rkframebufferpool.h"
#include "rkpixengine.h"
#include "streamcopy.h"

#include <FreeImage.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

namespace {

// Live pixel bytes of all images, counted against the pool size while the pool is on.
std::atomic<quint64> g_liveBytes{0};
// Only the reference size for getAllocatedMemoryPercent(); buffers come from RkFrameBufferPool
// whether this pool is on or off.
std::atomic<quint64> g_poolBytes{0};
std::atomic<bool> g_poolOn{false};
std::atomic<int> g_implementationType{RkImage::ImplCpu};

bool validChannels(int channels)
{
    return channels == 1 || channels == 3 || channels == 4;
}

// Rounds a row up to the alignment: 5 RGB pixels of 8 bits are 15 bytes, 16 at alignment 4.
// Alignment 0 counts as 1, which also avoids dividing by zero.
std::size_t paddedRow(std::size_t bytes, std::size_t alignment)
{
    alignment = std::max<std::size_t>(alignment, 1);
    return (bytes + alignment - 1) / alignment * alignment;
}

// Any value other than Depth16 becomes Depth8, so the rest of the class deals with two depths
// only.
RkImage::BitDepth checkedDepth(RkImage::BitDepth depth)
{
    return depth == RkImage::Depth16 ? RkImage::Depth16 : RkImage::Depth8;
}

} // namespace

RkImage::RkImage(BitDepth depth)
    : m_depth(checkedDepth(depth))
{
}

std::size_t RkImage::rowBytes(int width, int channels, BitDepth depth)
{
    return paddedRow(std::size_t(std::max(width, 0)) * std::size_t(std::max(channels, 0))
                         * (checkedDepth(depth) == Depth16 ? 2 : 1),
                     4);
}

RkImage::RkImage(int width, int height, int channels, BitDepth depth, const void* data, unsigned alignment)
    : m_depth(checkedDepth(depth))
{
    allocate(width, height, channels, m_depth);
    // `data` holds samples of the image's own depth, unlike setImage8(), and `alignment` describes
    // the rows of the source, not those of the image. m_data stays null after an invalid geometry.
    if (data && m_data) {
        const std::size_t rowBytes = std::size_t(m_width) * std::size_t(m_channels) * std::size_t(bytesPerSample());
        copyRowsFrom(static_cast<const uchar*>(data), paddedRow(rowBytes, alignment));
    }
}

RkImage::RkImage(const RkImage& other)
    : m_depth(other.m_depth)
{
    *this = other;
}

RkImage& RkImage::operator=(const RkImage& other)
{
    if (this == &other)
        return *this;
    if (other.isNull()) {
        release();
        m_depth = other.m_depth;
    } else {
        // Same geometry keeps the buffer.
        if (!sameGeometry(other))
            allocate(other.m_width, other.m_height, other.m_channels, other.m_depth);
        std::memcpy(m_data, other.m_data, other.getByteSize());
    }
    // Set after allocate(), which resets the region to the whole image.
    m_roi = other.m_roi;
    m_timestamp = other.m_timestamp;
    return *this;
}

void RkImage::assignToBoth(const RkImage& source, RkImage& first, RkImage& second)
{
    // When images coincide, allocating a target could release the very pixels to be read, so plain
    // assignment with its self-check takes over. It also handles a null source.
    if (source.isNull() || &first == &source || &second == &source || &first == &second) {
        first = source;
        second = source;
        return;
    }
    for (RkImage* target : {&first, &second}) {
        if (!target->sameGeometry(source))
            target->allocate(source.m_width, source.m_height, source.m_channels, source.m_depth);
        target->m_roi = source.m_roi;
        target->m_timestamp = source.m_timestamp;
    }
    pixengine::copyBytesTwice(first.m_data, second.m_data, source.m_data, source.getByteSize());
}

bool RkImage::sameGeometry(const RkImage& other) const
{
    return !isNull() && m_width == other.m_width && m_height == other.m_height && m_channels == other.m_channels
        && m_depth == other.m_depth;
}

RkImage::~RkImage()
{
    release();
}

void RkImage::swapData(RkImage* other)
{
    // Exchanges buffers without copying pixels. The region travels with its pixels, while
    // m_timestamp stays with each object.
    if (!other || other == this)
        return;
    std::swap(m_data, other->m_data);
    std::swap(m_width, other->m_width);
    std::swap(m_height, other->m_height);
    std::swap(m_channels, other->m_channels);
    std::swap(m_depth, other->m_depth);
    std::swap(m_step, other->m_step);
    std::swap(m_roi, other->m_roi);
}

void RkImage::reset()
{
    release();
    m_timestamp = 0;
}

// Releases the old buffer and makes one for the new geometry; invalid geometry leaves a null image.
void RkImage::allocate(int width, int height, int channels, BitDepth depth)
{
    // The old buffer goes back first, so a take of the same byte size can get it again and two
    // frames need not be held at once.
    release();
    m_depth = checkedDepth(depth);
    if (width <= 0 || height <= 0 || !validChannels(channels))
        return;
    const std::size_t step = rowBytes(width, channels, m_depth);
    // m_step is an int, so a longer row cannot be described; the division tests step * height for
    // overflow without computing it.
    if (step > std::size_t(std::numeric_limits<int>::max())
        || std::size_t(height) > std::numeric_limits<std::size_t>::max() / step)
        throw std::bad_alloc();
    const std::size_t bytes = step * std::size_t(height);
    // take() may throw. The geometry is set only afterwards, so a failure leaves a consistent null
    // image and an unchanged live total.
    m_data = static_cast<uchar*>(RkFrameBufferPool::instance().take(bytes));
    m_width = width;
    m_height = height;
    m_channels = channels;
    m_step = int(step);
    m_roi = QRect(0, 0, width, height);
    g_liveBytes.fetch_add(bytes, std::memory_order_relaxed);
}

void RkImage::release()
{
    // The byte size is needed before the geometry is cleared, since the pool finds the format by
    // it. The depth is left as it was.
    if (m_data) {
        g_liveBytes.fetch_sub(getByteSize(), std::memory_order_relaxed);
        RkFrameBufferPool::instance().give(m_data, getByteSize());
    }
    m_data = nullptr;
    m_width = 0;
    m_height = 0;
    m_channels = 0;
    m_step = 0;
    m_roi = QRect();
}

// Rows of the image's own format from a buffer whose rows are `srcStride` bytes apart.
void RkImage::copyRowsFrom(const uchar* src, std::size_t srcStride)
{
    const std::size_t rowBytes = std::size_t(m_width) * std::size_t(m_channels) * std::size_t(bytesPerSample());
    // Equal strides allow one block copy, padding included, so the source must reach to the end of
    // its last padded row.
    if (srcStride == std::size_t(m_step)) {
        std::memcpy(m_data, src, getByteSize());
        return;
    }
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_data + std::size_t(y) * std::size_t(m_step), src + std::size_t(y) * srcStride, rowBytes);
}

// Takes 8-bit rows into an image that keeps its own depth: at 16 bits each sample is multiplied by
// 257, so 255 becomes 65535. A null image becomes an 8-bit one.
void RkImage::assignRows8(int width, int height, int channels, const uchar* data, std::size_t srcStride)
{
    const BitDepth depth = isNull() ? Depth8 : m_depth;
    if (width <= 0 || height <= 0 || !validChannels(channels) || srcStride < std::size_t(width) * std::size_t(channels)) {
        // Nothing sensible to take: the image keeps its pixels.
        return;
    }
    // The caller may hand in our own pixels: read them from a copy when the buffer changes.
    RkImage source;
    const uchar* end = m_data + getByteSize();
    if (data && m_data && data >= m_data && data < end) {
        source = *this;
        // The copy has the same row layout, so the offset into the old pixels points at the same
        // sample in it.
        data = source.m_data + (data - m_data);
    }
    if (isNull() || width != m_width || height != m_height || channels != m_channels)
        allocate(width, height, channels, depth);
    m_roi = QRect(0, 0, m_width, m_height);
    // Without data the new geometry and whole region still take effect, but no pixels are written;
    // a fresh buffer holds arbitrary bytes.
    if (!data)
        return;
    const cv::Mat src(height, width, CV_8UC(channels), const_cast<uchar*>(data), srcStride);
    cv::Mat dst = pixengine::wholeMat(*this);
    pixengine::convertDepthMat(src, dst);
}

void RkImage::setRoi(int x, int y, int width, int height)
{
    // Parts outside the image are cut off; a rectangle wholly outside leaves an empty region.
    m_roi = QRect(x, y, width, height) & QRect(0, 0, m_width, m_height);
}

void RkImage::setInnerRoi(int x, int y, int width, int height)
{
    // Coordinates count from the current region's corner, and the result never grows past it: in a
    // region at (10, 10) of 100 x 100, the request (90, 0, 50, 20) gives x 100, y 10, width 10,
    // height 20.
    m_roi = QRect(m_roi.x() + x, m_roi.y() + y, width, height) & m_roi;
}

void RkImage::setQRoi(const QRect& rect)
{
    // A QRect is null only when both sides are zero. One with a single zero side goes to setRoi()
    // and gives an empty region, not the whole image.
    if (rect.isNull())
        resetRoi();
    else
        setRoi(rect.x(), rect.y(), rect.width(), rect.height());
}

void RkImage::resetRoi()
{
    m_roi = QRect(0, 0, m_width, m_height);
}

bool RkImage::isRoiReset() const
{
    // True for a null image as well: its empty region equals the 0 x 0 rectangle.
    return m_roi == QRect(0, 0, m_width, m_height);
}

QImage RkImage::getQImage(const QRect& rect) const
{
    if (isNull())
        return QImage();
    const QRect whole(0, 0, m_width, m_height);
    // An empty `rect` asks for the whole image, but one that misses the image gives a null QImage.
    const QRect r = rect.isEmpty() ? whole : rect & whole;
    if (r.isEmpty())
        return QImage();
    const QImage::Format format = m_channels == 1 ? QImage::Format_Grayscale8
                                  : m_channels == 3 ? QImage::Format_RGB888
                                                    : QImage::Format_RGBA8888;
    QImage out(r.width(), r.height(), format);
    if (out.isNull())
        return out;
    // The header already has the right size and type, so OpenCV writes into the QImage's own bytes
    // rather than allocating; bytesPerLine() accounts for Qt's row padding.
    cv::Mat dst(r.height(), r.width(), CV_8UC(m_channels), out.bits(), std::size_t(out.bytesPerLine()));
    pixengine::convertDepthMat(pixengine::regionMat(*this, r), dst);
    return out;
}

void RkImage::setImage8(int width, int height, int channels, const uchar* data, unsigned alignment)
{
    assignRows8(width, height, channels, data,
                paddedRow(std::size_t(std::max(width, 0)) * std::size_t(std::max(channels, 0)), alignment));
}

void RkImage::setImage8(int width, int height, int channels, const uchar* data, RowStride stride)
{
    // A stride that is zero or negative leaves the image as it is, as does one shorter than a row
    // in assignRows8().
    if (stride.bytes <= 0)
        return;
    assignRows8(width, height, channels, data, std::size_t(stride.bytes));
}

void RkImage::fillColor(float c0, float c1, float c2, bool roiOnly)
{
    if (isNull() || (roiOnly && m_roi.isEmpty()))
        return;
    // 8-bit sample values, scaled to the depth.
    const double scale = m_depth == Depth16 ? 257.0 : 1.0;
    // Scaling comes before rounding, so fractions count at 16 bits: 127.5 gives 32768 there and
    // 128 at 8 bits.
    const double values[3] = {pixengine::clampedSample(double(c0) * scale, fullScale()),
                              pixengine::clampedSample(double(c1) * scale, fullScale()),
                              pixengine::clampedSample(double(c2) * scale, fullScale())};
    cv::Mat m = roiOnly ? pixengine::roiMat(*this) : pixengine::wholeMat(*this);
    // One-channel images take c0 alone, and a fourth channel keeps its alpha.
    pixengine::fillChannels(m, 0, std::min(m_channels, 3), values);
}

void RkImage::fillAlpha(float alpha, bool roiOnly)
{
    if (isNull() || m_channels != 4 || (roiOnly && m_roi.isEmpty()))
        return;
    // Alpha runs from 0 to 1: 0.5 gives 128 at 8 bits and 32768 at 16; values outside are clamped.
    const double value = pixengine::clampedSample(double(alpha) * fullScale(), fullScale());
    cv::Mat m = roiOnly ? pixengine::roiMat(*this) : pixengine::wholeMat(*this);
    pixengine::fillChannels(m, 3, 1, &value);
}

void RkImage::fillBuffer16(void* buffer) const
{
    if (isNull() || !buffer)
        return;
    // The caller's buffer must hold height rows, each padded to 4 bytes: a gray row of 3 pixels
    // takes 8 bytes, not 6.
    cv::Mat dst(m_height, m_width, CV_16UC(m_channels), buffer,
                rowBytes(m_width, m_channels, Depth16));
    pixengine::convertDepthMat(pixengine::wholeMat(*this), dst);
}

void RkImage::grayToRGB()
{
    // The processor's channel conversion is the one implementation of it.
    if (!isNull() && m_channels == 1)
        RkPixEngine::getInstance()->convertChannels(this, 3);
}

namespace {

// Swaps the first and third sample of every pixel where they lie: OpenCV's in-place colour
// conversion would copy the whole picture first, and this runs on every live frame.
template <typename Sample>
void swapFirstAndThird(cv::Mat& m, int channels)
{
    for (int row = 0; row < m.rows; ++row) {
        Sample* p = m.ptr<Sample>(row);
        for (int x = 0; x < m.cols; ++x, p += channels)
            std::swap(p[0], p[2]);
    }
}

} // namespace

void RkImage::swapRB()
{
    if (isNull() || m_channels < 3)
        return;
    cv::Mat m = pixengine::wholeMat(*this);
    if (m_depth == Depth16)
        swapFirstAndThird<std::uint16_t>(m, m_channels);
    else
        swapFirstAndThird<std::uint8_t>(m, m_channels);
}

void RkImage::getDataAt(int x, int y, float& r, float& g, float& b, unsigned size) const
{
    r = g = b = 0.0f;
    if (isNull())
        return;
    const int n = int(std::clamp(size, 1u, 65535u));
    // An odd size centres on the pixel, 5 covering x - 2 to x + 2; an even one reaches further
    // left and up, 4 covering x - 2 to x + 1. At the border only the pixels inside enter the mean,
    // and the region of interest plays no part.
    const QRect area = QRect(x - n / 2, y - n / 2, n, n) & QRect(0, 0, m_width, m_height);
    if (area.isEmpty())
        return;
    const cv::Scalar mean = cv::mean(pixengine::regionMat(*this, area));
    const double full = fullScale();
    r = float(mean[0] / full);
    g = float((m_channels == 1 ? mean[0] : mean[1]) / full);
    b = float((m_channels == 1 ? mean[0] : mean[2]) / full);
}

int RkImage::findImageFormat(const QString& path)
{
    // Debian's shared FreeImage initialises itself at load; this covers a static build.
    static std::once_flag initialised;
    std::call_once(initialised, [] { FreeImage_Initialise(FALSE); });
    // The format is told from the name alone; the file is not opened and need not exist. An
    // unknown extension gives FIF_UNKNOWN, -1.
    const QByteArray name = path.toUtf8();
    return int(FreeImage_GetFIFFromFilename(name.constData()));
}

bool RkImage::isCudaSupported(int* deviceCount, int* computeCapability)
{
    if (deviceCount)
        *deviceCount = 0;
    if (computeCapability)
        *computeCapability = 0;
    return false;
}

void RkImage::setImplementationType(int type)
{
    // Types out of range are ignored and the earlier choice stays.
    if (type >= ImplCpu && type <= ImplGpu)
        g_implementationType.store(type);
}

int RkImage::getImplementationType()
{
    return g_implementationType.load();
}

void RkImage::setUseMemPool(bool use, quint64 bytes)
{
    g_poolBytes.store(bytes);
    g_poolOn.store(use);
}

unsigned RkImage::getAllocatedMemoryPercent()
{
    const quint64 size = g_poolBytes.load();
    if (!g_poolOn.load() || size == 0)
        return 0;
    // Counts buffers held by images, not idle ones in the buffer pool. It can pass 100, as nothing
    // limits images to this size: 300 MB live against 200 MB gives 150.
    const quint64 percent = g_liveBytes.load() * 100 / size;
    return unsigned(std::min<quint64>(percent, std::numeric_limits<unsigned>::max()));
}
