/*
 * Tells painted pixels from unpainted ones by comparing the first three channels with a reserved
 * colour. One half scans a whole composition for the box to crop to. The other blackens the
 * unpainted pixels of a band's region, finds the longest stretch of lines with paint, and trims
 * the band and its frame part to it. The templates take the sample type that fits the bit depth.
 * Region, composition and frame coordinates meet in cutToPaintedRun(), which converts between
 * them.
 */
#include "mvpaintedbounds.h"

#include <rkimage.h>
#include <rkpixellocker.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// One differing channel is enough, so pure white (255, 255, 255) counts as painted while (254,
// 255, 255) does not. A fourth channel is ignored.
template <typename T>
bool painted(const T* px, T first, T full)
{
    return px[0] != first || px[1] != full || px[2] != full;
}

template <typename T>
MvPaintedBounds scan(const uchar* data, int step, int w, int h, int channels, T first, T full)
{
    MvPaintedBounds b{w - 1, 0, 0, h - 1};
    // The step counts bytes, so the offset is applied before the cast to the sample type.
    const auto row = [&](int y) { return reinterpret_cast<const T*>(data + std::size_t(y) * step); };
    int y = 0;
    // Top and left: rows from the top; once a row is found, later rows only narrow the left.
    for (; y < h; ++y) {
        const T* r = row(y);
        int x = 0;
        while (x < w && !painted(r + x * channels, first, full))
            ++x;
        if (x < w) {
            b.top = y;
            b.left = x;
            break;
        }
    }
    if (y == h)
        return b;
    // If the first painted row starts at x = 40, later rows are searched in columns 0 to 39 only,
    // and that span shrinks with each find.
    for (int yy = y + 1; yy < h; ++yy) {
        const T* r = row(yy);
        for (int x = 0; x < b.left; ++x)
            if (painted(r + x * channels, first, full)) {
                b.left = x;
                break;
            }
    }
    // The same search from the bottom right corner. It surely finds a pixel, because an entirely
    // unpainted image has already returned.
    for (int yy = h - 1; yy >= 0; --yy) {
        const T* r = row(yy);
        int x = w - 1;
        while (x >= 0 && !painted(r + x * channels, first, full))
            --x;
        if (x >= 0) {
            b.bottom = yy;
            b.right = x;
            break;
        }
    }
    // Rows above the top hold no paint, so the search for the right edge can end there.
    for (int yy = b.bottom - 1; yy >= b.top; --yy) {
        const T* r = row(yy);
        for (int x = w - 1; x > b.right; --x)
            if (painted(r + x * channels, first, full)) {
                b.right = x;
                break;
            }
    }
    return b;
}

} // namespace

bool MvPaintedBounds::worthCropping() const
{
    // The order tests matter for an unpainted image: at a width of 4000 it has left 3999 and right
    // 0, whose absolute difference would pass.
    return std::abs(bottom - top) >= 320 && std::abs(right - left) >= 320 && top < bottom && left < right;
}

MvPaintedBounds findPaintedBounds(const RkImage& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    if (image.isNull() || image.getChannelNum() < 3)
        return MvPaintedBounds{w - 1, 0, 0, h - 1};
    // The locker wants a mutable image; the scan only reads through it.
    RkPixelLocker lock(const_cast<RkImage*>(&image));
    if (image.getBitDepth() == RkImage::Depth16)
        return scan<std::uint16_t>(lock.getData(), image.getStep(), w, h, image.getChannelNum(), 0xFFFE, 0xFFFF);
    return scan<std::uint8_t>(lock.getData(), image.getStep(), w, h, image.getChannelNum(), 254, 255);
}

namespace {

// Blackens the region's unpainted pixels; `lines` marks the lines along the edge holding a painted one.
template <typename T>
void blacken(RkImage& band, bool rows, std::vector<char>& lines)
{
    const QRect roi = band.getQRoi();
    RkPixelLocker lock(&band);
    const int channels = band.getChannelNum();
    const T first = T(sizeof(T) == 1 ? 254 : 0xFFFE), full = T(sizeof(T) == 1 ? 255 : 0xFFFF);
    for (int y = 0; y < roi.height(); ++y) {
        T* px = reinterpret_cast<T*>(lock.getData() + std::size_t(roi.top() + y) * band.getStep()) +
                std::size_t(roi.left()) * channels;
        for (int x = 0; x < roi.width(); ++x, px += channels) {
            // Indices count from the region's corner, not the image's, and one painted pixel marks
            // its whole line.
            if (painted(px, first, full))
                lines[std::size_t(rows ? y : x)] = 1;
            else
                px[0] = px[1] = px[2] = 0;
        }
    }
}

} // namespace

QRect blackenUnpainted(RkImage& band, int edge)
{
    if (band.isNull())
        return QRect();
    const QRect roi = band.getQRoi();
    // Grey compositions have no unpainted colour.
    if (band.getChannelNum() < 3)
        return QRect(QPoint(0, 0), roi.size());
    const bool rows = edge == 4 || edge == 8;
    std::vector<char> lines(std::size_t(rows ? roi.height() : roi.width()), 0);
    if (band.getBitDepth() == RkImage::Depth16)
        blacken<std::uint16_t>(band, rows, lines);
    else
        blacken<std::uint8_t>(band, rows, lines);
    int best = 0, bestStart = 0, start = 0;
    for (int i = 0; i <= int(lines.size()); ++i) {
        if (i < int(lines.size()) && lines[std::size_t(i)])
            continue;
        if (i - start > best) {
            best = i - start;
            bestStart = start;
        }
        start = i + 1;
    }
    if (best == 0)
        return QRect();
    return rows ? QRect(0, bestStart, roi.width(), best) : QRect(bestStart, 0, best, roi.height());
}

bool cutToPaintedRun(RkImage& image, int edge, QRect& band, QRect& part, const QPoint& origin)
{
    // The run comes back relative to the region; adding the band's corner puts it into composition
    // coordinates.
    const QRect run = blackenUnpainted(image, edge).translated(band.topLeft());
    if (run.isEmpty())
        return false;
    const bool rows = edge == 4 || edge == 8;
    // Taking off the origin moves the run into the frame. Across the edge it copies the part's
    // extent, so the intersection below trims only along the edge.
    const QRect along = rows ? QRect(part.left(), run.top() - origin.y(), part.width(), run.height())
                             : QRect(run.left() - origin.x(), part.top(), run.width(), part.height());
    const QRect cut = part & along;
    const int length = rows ? part.height() : part.width();
    // Doubling avoids rounding a half: of a part 481 long, 240 lines are refused and 241 are
    // enough. On refusal band and part keep their values, but the image is already blackened.
    if (2 * (rows ? cut.height() : cut.width()) < length)
        return false;
    // The band keeps its extent across the edge; along it, the lines the part keeps.
    band = rows ? QRect(band.left(), cut.top() + origin.y(), band.width(), cut.height())
                : QRect(cut.left() + origin.x(), band.top(), cut.width(), band.height());
    part = cut;
    return true;
}
