// 8-bit Y'CbCr 4:2:0 / 4:2:2 / 4:4:4 to and from RGB for the video paths: BT.601 limited range,
// as swscale does by default, in 16-bit fixed point. These run on every video frame.
#include "rkpixengine.h"

#include "cvview.h"
#include "rkimage.h"
#include "yuvencoderow.h"
#include "yuvrow.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace {

using pixengine::ChromaTerms;
using pixengine::chromaTerms;
using pixengine::guarded;
using pixengine::putRgb;
using pixengine::roiMat;
using pixengine::usable;

constexpr int kShift = 16;
constexpr int kRound = 1 << (kShift - 1);

// RGB -> Y'CbCr: Y' = 16 + 219/255 (0.299 R + 0.587 G + 0.114 B); the chroma weights sum to 0,
// so grey (and a one-channel source) gives exactly 128.
constexpr int kYR = 16829, kYG = 33039, kYB = 6416;
constexpr int kUR = -9714, kUG = -19070, kUB = 28784;
constexpr int kVR = 28784, kVG = -24103, kVB = -4681;
constexpr int kYOffset = (16 << kShift) + kRound;
// Chroma from the sum of a 2 x 2 block: two more bits of shift give the mean.
constexpr int kCShift = kShift + 2;
constexpr int kCOffset = (128 << kCShift) + (1 << (kCShift - 1));

inline int sample8(std::uint8_t v)
{
    return v;
}

// 16-bit samples enter as round(v / 257).
inline int sample8(std::uint16_t v)
{
    return (v + 128) / 257;
}

inline std::uint8_t lumaOf(int r, int g, int b)
{
    return std::uint8_t((kYR * r + kYG * g + kYB * b + kYOffset) >> kShift);
}

// Where the chroma goes: I420 has two planes (step 1), NV12 one interleaved plane (step 2).
struct ChromaPlanes
{
    std::uint8_t* cb;
    std::uint8_t* cr;
    std::ptrdiff_t cbStride;
    std::ptrdiff_t crStride;
    int step;
};

// A row of `stride` bytes (negative: bottom-up planes) holds `bytes`.
bool rowFits(std::ptrdiff_t stride, int bytes)
{
    return stride >= bytes || -stride >= bytes;
}

// Positions of R, G, B inside a source pixel of CN channels (all 0 for grey).
struct RgbOrder
{
    int r, g, b;
};

// The channel order is a template argument: with constant offsets the compiler keeps the
// pixels in registers instead of indexing each load.
template <typename T, int CN, int R, int G, int B>
struct BlockEncoder
{
    static constexpr RgbOrder order{R, G, B};

    // One 2 x 2 block (pixels may repeat at odd edges): four luma samples, one mean chroma pair.
    inline void operator()(const T* a, const T* b, const T* c, const T* d, std::uint8_t* ya,
                           std::uint8_t* yb, std::uint8_t* yc, std::uint8_t* yd, std::uint8_t* cb,
                           std::uint8_t* cr) const
    {
        const int ra = sample8(a[order.r]), ga = sample8(a[order.g]), ba = sample8(a[order.b]);
        const int rb = sample8(b[order.r]), gb = sample8(b[order.g]), bb = sample8(b[order.b]);
        const int rc = sample8(c[order.r]), gc = sample8(c[order.g]), bc = sample8(c[order.b]);
        const int rd = sample8(d[order.r]), gd = sample8(d[order.g]), bd = sample8(d[order.b]);
        *ya = lumaOf(ra, ga, ba);
        *yb = lumaOf(rb, gb, bb);
        *yc = lumaOf(rc, gc, bc);
        *yd = lumaOf(rd, gd, bd);
        const int rs = ra + rb + rc + rd;
        const int gs = ga + gb + gc + gd;
        const int bs = ba + bb + bc + bd;
        *cb = std::uint8_t((kUR * rs + kUG * gs + kUB * bs + kCOffset) >> kCShift);
        *cr = std::uint8_t((kVR * rs + kVG * gs + kVB * bs + kCOffset) >> kCShift);
    }
};

// Pairs [fromPair, ...) of one row pair; at an odd right edge the last column stands in for its
// missing partner.
template <typename T, int CN, int R, int G, int B>
void encodeRowPair(const T* s0, const T* s1, const pixengine::RowPair420& rows, int fromPair)
{
    const BlockEncoder<T, CN, R, G, B> block;
    const int w = rows.width;
    const int pairs = w / 2;
    const int step = rows.chromaStep;
    std::uint8_t* y0 = rows.y0;
    std::uint8_t* y1 = rows.y1;
    for (int i = fromPair; i < pairs; ++i) {
        const int x = 2 * i;
        block(s0 + x * CN, s0 + (x + 1) * CN, s1 + x * CN, s1 + (x + 1) * CN, y0 + x, y0 + x + 1, y1 + x,
              y1 + x + 1, rows.cb + i * step, rows.cr + i * step);
    }
    if (w & 1) {
        const int x = w - 1;
        block(s0 + x * CN, s0 + x * CN, s1 + x * CN, s1 + x * CN, y0 + x, y0 + x, y1 + x, y1 + x,
              rows.cb + pairs * step, rows.cr + pairs * step);
    }
}

// The leading pixels through the vector form where there is one for this source.
template <typename T, int CN>
int vectorPart(const pixengine::RowPair420& rows, bool bgr, pixengine::VectorRows420 vector)
{
    if constexpr (std::is_same_v<T, std::uint8_t> && CN >= 3)
        return vector ? vector(rows, CN, bgr) : 0;
    return 0;
}

// The region `src` into a luma plane and 4:2:0 chroma (ceil(w/2) x ceil(h/2)); at an odd
// bottom edge the last row stands in for its missing partner.
template <typename T, int CN, int R, int G, int B>
void encode420(const cv::Mat& src, std::uint8_t* yPlane, std::ptrdiff_t yStride, const ChromaPlanes& chroma)
{
    static const pixengine::VectorRows420 vector = pixengine::fastestVectorRows420();
    const int h = src.rows;
    for (int row = 0; row < h; row += 2) {
        const bool single = row + 1 == h;
        const T* s0 = src.ptr<T>(row);
        const T* s1 = single ? s0 : src.ptr<T>(row + 1);
        std::uint8_t* y0 = yPlane + std::ptrdiff_t(row) * yStride;
        const pixengine::RowPair420 rows{reinterpret_cast<const std::uint8_t*>(s0),
                                         reinterpret_cast<const std::uint8_t*>(s1),
                                         y0,
                                         single ? y0 : y0 + yStride,
                                         chroma.cb + (row / 2) * chroma.cbStride,
                                         chroma.cr + (row / 2) * chroma.crStride,
                                         src.cols,
                                         chroma.step};
        encodeRowPair<T, CN, R, G, B>(s0, s1, rows, vectorPart<T, CN>(rows, R == 2, vector) / 2);
    }
}

template <typename T>
void encode420(const cv::Mat& src, RgbOrder order, std::uint8_t* y, std::ptrdiff_t yStride,
               const ChromaPlanes& chroma)
{
    const bool bgr = order.r == 2;
    switch (src.channels()) {
    case 1: encode420<T, 1, 0, 0, 0>(src, y, yStride, chroma); break;
    case 3:
        bgr ? encode420<T, 3, 2, 1, 0>(src, y, yStride, chroma) : encode420<T, 3, 0, 1, 2>(src, y, yStride, chroma);
        break;
    default:
        bgr ? encode420<T, 4, 2, 1, 0>(src, y, yStride, chroma) : encode420<T, 4, 0, 1, 2>(src, y, yStride, chroma);
        break;
    }
}

bool encodable(const RkImage* img)
{
    if (!usable(img))
        return false;
    const int cn = img->getChannelNum();
    return cn == 1 || cn == 3 || cn == 4;
}

// The region of `img` as Y plus chroma; rows must hold the plane widths.
int encode(const RkImage* img, bool bgr, std::uint8_t* y, int yStride, const ChromaPlanes& chroma)
{
    if (!encodable(img) || !y || !chroma.cb || !chroma.cr)
        return -1;
    const QSize size = img->getRoiQSize();
    const int chromaWidth = (size.width() + 1) / 2;
    const int chromaBytes = chromaWidth * chroma.step;
    if (!rowFits(yStride, size.width()) || !rowFits(chroma.cbStride, chromaBytes) ||
        !rowFits(chroma.crStride, chromaBytes))
        return -1;
    return guarded([&] {
        const cv::Mat src = roiMat(*img);
        RgbOrder order{0, 1, 2};
        if (img->getChannelNum() == 1)
            order = RgbOrder{0, 0, 0};
        else if (bgr)
            order = RgbOrder{2, 1, 0};
        if (src.depth() == CV_16U)
            encode420<std::uint16_t>(src, order, y, yStride, chroma);
        else
            encode420<std::uint8_t>(src, order, y, yStride, chroma);
        return 0;
    });
}

// A writable 3-channel 8-bit destination region.
bool decodable(const RkImage* dst3)
{
    return usable(dst3) && dst3->getChannelNum() == 3 && dst3->getBitDepth() == RkImage::Depth8;
}

// I420 planes into the region; each chroma sample serves its 2 x 2 block.
void decode420(const std::uint8_t* const planes[3], const int lineSizes[3], cv::Mat& dst, bool bgr)
{
    static const pixengine::Row420 decodeRow = pixengine::fastestRow420();
    for (int row = 0; row < dst.rows; ++row) {
        decodeRow(planes[0] + std::ptrdiff_t(row) * lineSizes[0], planes[1] + std::ptrdiff_t(row / 2) * lineSizes[1],
                  planes[2] + std::ptrdiff_t(row / 2) * lineSizes[2], dst.ptr<std::uint8_t>(row), dst.cols, bgr);
    }
}

} // namespace

namespace pixengine {

VectorRows420 fastestVectorRows420()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return &encodeRows420Avx2;
    if (__builtin_cpu_supports("sse4.1"))
        return &encodeRows420Sse41;
#endif
    return nullptr;
}

void encodeRowPair420(const RowPair420& rows, int channels, bool bgr, VectorRows420 vector)
{
    const int done = vector ? vector(rows, channels, bgr) : 0;
    if (channels == 3)
        bgr ? encodeRowPair<std::uint8_t, 3, 2, 1, 0>(rows.src0, rows.src1, rows, done / 2)
            : encodeRowPair<std::uint8_t, 3, 0, 1, 2>(rows.src0, rows.src1, rows, done / 2);
    else if (channels == 4)
        bgr ? encodeRowPair<std::uint8_t, 4, 2, 1, 0>(rows.src0, rows.src1, rows, done / 2)
            : encodeRowPair<std::uint8_t, 4, 0, 1, 2>(rows.src0, rows.src1, rows, done / 2);
}

} // namespace pixengine

int RkPixEngine::convertToYuv420p(const RkImage* img, uint8_t* const planes[3], const int lineSizes[3])
{
    return convertToYuv420p(img, planes, lineSizes, false);
}

int RkPixEngine::convertToYuv420p(const RkImage* img, uint8_t* const planes[3], const int lineSizes[3], bool bgr)
{
    if (!planes || !lineSizes)
        return -1;
    return encode(img, bgr, planes[0], lineSizes[0],
                  ChromaPlanes{planes[1], planes[2], lineSizes[1], lineSizes[2], 1});
}

int RkPixEngine::convertToNv12(const RkImage* img, uint8_t* y, int yStride, uint8_t* uv, int uvStride,
                               bool bgr)
{
    return encode(img, bgr, y, yStride, ChromaPlanes{uv, uv ? uv + 1 : nullptr, uvStride, uvStride, 2});
}

int RkPixEngine::convertFromYuv420p(const uint8_t* const planes[3], int lumaLine, RkImage* dst3)
{
    const int lineSizes[3] = {lumaLine, lumaLine / 2, lumaLine / 2};
    return convertFromYuv420(planes, lineSizes, dst3);
}

int RkPixEngine::convertFromYuv420(const uint8_t* const planes[3], const int lineSizes[3], RkImage* dst3)
{
    return convertFromYuv420(planes, lineSizes, dst3, false);
}

int RkPixEngine::convertFromYuv420(const uint8_t* const planes[3], const int lineSizes[3], RkImage* dst3,
                                   bool bgr)
{
    if (!planes || !lineSizes || !planes[0] || !planes[1] || !planes[2] || !decodable(dst3))
        return -1;
    const QSize size = dst3->getRoiQSize();
    const int chromaWidth = (size.width() + 1) / 2;
    if (!rowFits(lineSizes[0], size.width()) || !rowFits(lineSizes[1], chromaWidth) ||
        !rowFits(lineSizes[2], chromaWidth))
        return -1;
    return guarded([&] {
        cv::Mat dst = roiMat(*dst3);
        decode420(planes, lineSizes, dst, bgr);
        return 0;
    });
}

int RkPixEngine::convertFromUyvy(const RkImage* src, RkImage* dst3)
{
    if (!usable(src) || src->getChannelNum() != 4 || src->getBitDepth() != RkImage::Depth8 ||
        !decodable(dst3))
        return -1;
    return guarded([&] {
        const cv::Mat s = roiMat(*src);
        cv::Mat d = roiMat(*dst3);
        const int w = std::min(d.cols, 2 * s.cols);
        const int h = std::min(d.rows, s.rows);
        const int pairs = w / 2;
        for (int row = 0; row < h; ++row) {
            const std::uint8_t* p = s.ptr<std::uint8_t>(row);
            std::uint8_t* o = d.ptr<std::uint8_t>(row);
            for (int i = 0; i < pairs; ++i, p += 4, o += 6) {
                const ChromaTerms c = chromaTerms(p[0], p[2]);
                putRgb(o, p[1], c);
                putRgb(o + 3, p[3], c);
            }
            if (w & 1)
                putRgb(o, p[1], chromaTerms(p[0], p[2]));
        }
        return 0;
    });
}

int RkPixEngine::convertYuvToRgb(RkImage* img3, int mode)
{
    // Mode 0: packed AYUV with alpha dropped, so the channels hold V, U, Y.
    if (mode != 0 || !decodable(img3))
        return -1;
    return guarded([&] {
        cv::Mat m = roiMat(*img3);
        for (int row = 0; row < m.rows; ++row) {
            std::uint8_t* p = m.ptr<std::uint8_t>(row);
            for (int x = 0; x < m.cols; ++x, p += 3)
                putRgb(p, p[2], chromaTerms(p[1], p[0]));
        }
        return 0;
    });
}
