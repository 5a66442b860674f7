// The mask filter, with mask objects of the type no shipped tool registers.
#include "kernelfixtures.h"
#include "rkimage.h"
#include "rkimagefiltermask.h"
#include "rkpixellocker.h"

#include <QPolygon>

#include <memory>

namespace {

using namespace kerneltest;

// Taken from the filter itself, so that the objects the tests store lie under the very type the
// filter looks up.
constexpr int kMaskType = RkImageFilterMask::kMaskObjectType;

// A mask object: colour in parameter 1, outline in 4, position in 6.
RkKernelObjectData* maskObject(const QColor& colour, const QPolygon& outline, const QPoint& position)
{
    // The array index is the parameter number, so the order of the defaults decides what the
    // filter reads as colour, outline and position. The array needs one entry for each of the
    // seven slots.
    RkParamKeyframeVector values(kMaskType, 7);
    const QVariant defaults[] = {true, colour, QString(), QPoint(), QVariant::fromValue(outline), 0, position};
    for (unsigned i = 0; i < 7; ++i)
        values[i] = RkParamKeyframe(-1, defaults[i]);
    // The result is a raw pointer that the caller owns until addMask puts it in the registry's
    // map.
    return new RkKernelObjectData(values, QVector<ParamDescr::KeyframeType>(7, ParamDescr::KeyframeNone), 0);
}

// Corners (0, 0) and (size, size).
QPolygon square(int size)
{
    // QPolygon built from a rectangle uses x + width and y + height for the far corner, not the
    // last pixel inside. A size of 4 therefore spans 0 to 4, and the tests expect both ends to be
    // painted.
    return QPolygon(QRect(0, 0, size, size));
}

// Reads one pixel's three interleaved channels. T has to match the depth of the image, quint8 for
// Depth8 and quint16 for Depth16, and x and y are not checked against its size.
template <typename T>
QVector<int> pixel(RkImage& image, int x, int y)
{
    RkPixelLocker locker(&image);
    // The row offset is added before the cast, so the step is not multiplied by the size of T.
    const auto* row = reinterpret_cast<const T*>(locker.getData() + std::size_t(y) * std::size_t(image.getStep()));
    return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
}

// Each test stores mask objects in the kernel registry, runs the filter directly on a small frame,
// without a pipe, and compares single pixels just inside and just outside the expected outline.
class MaskFilter : public KernelTest
{
protected:
    // Runs once for the suite, before the first addMask: a type has a map of its own only after
    // registration, and a second registration of the same type is refused.
    static void SetUpTestSuite()
    {
        RkKernelData::getInstance()->registerObjectType(fakeManipulator<RkGsManipulator>(40), kMaskType);
    }

    void addMask(int index, const QColor& colour, const QPolygon& outline, const QPoint& position)
    {
        kernel()->getObjectsOfType(kMaskType).insert(index, maskObject(colour, outline, position));
    }

    std::unique_ptr<RkImage> image(RkImage::BitDepth depth)
    {
        // The three background channels differ, so a swapped or skipped channel shows up in a
        // comparison.
        std::unique_ptr<RkImage> result(new RkImage(20, 10, 3, depth));
        result->fillColor(10, 20, 30);
        return result;
    }

    RkImageFilterMask m_filter{-1};
};

// With the area at the origin and scale 1.0 the outline moves by its position alone: the first
// square covers (5, 2) to (9, 6), the second (15, 7) to (16, 8).
TEST_F(MaskFilter, RedMaskAtBothDepths)
{
    addMask(0, Qt::red, square(4), QPoint(5, 2));
    // A second object adds its outline; its colour is not used.
    addMask(3, Qt::blue, square(1), QPoint(15, 7));
    for (const RkImage::BitDepth depth : {RkImage::Depth8, RkImage::Depth16}) {
        SCOPED_TRACE(int(depth));
        auto frame = image(depth);
        QRect area(0, 0, 20, 10);
        // The filter paints in place and returns the pointer it was given.
        EXPECT_EQ(m_filter.process(frame.get(), 0, 0, 1.0, &area), frame.get());
        const int full = depth == RkImage::Depth16 ? 65535 : 255;
        // 65535 / 255 = 257, so the background value 10 becomes 2570 in a 16-bit frame.
        const int s = depth == RkImage::Depth16 ? 257 : 1;
        const auto at = [&](int x, int y) {
            return depth == RkImage::Depth16 ? pixel<quint16>(*frame, x, y) : pixel<quint8>(*frame, x, y);
        };
        EXPECT_EQ(at(5, 2), QVector<int>({full, 0, 0}));
        EXPECT_EQ(at(9, 6), QVector<int>({full, 0, 0}));
        EXPECT_EQ(at(16, 8), QVector<int>({full, 0, 0}));
        EXPECT_EQ(at(0, 0), QVector<int>({10 * s, 20 * s, 30 * s}));
        // One column right of the first square, whose last painted column is 9; (4, 2) below is
        // one column left of it.
        EXPECT_EQ(at(10, 4), QVector<int>({10 * s, 20 * s, 30 * s}));
        EXPECT_EQ(at(4, 2), QVector<int>({10 * s, 20 * s, 30 * s}));
    }
}

TEST_F(MaskFilter, OutlineFollowsAreaAndScale)
{
    addMask(0, Qt::red, square(8), QPoint(10, 6));
    auto frame = image(RkImage::Depth8);
    // dx = floor((10 - 4) x 0.5 + 0.5) = 3, dy = floor((6 - 2) x 0.5 + 0.5) = 2.
    QRect area(4, 2, 40, 20);
    m_filter.process(frame.get(), 0, 0, 0.5, &area);
    // The side shrinks with the scale too: 8 x 0.5 = 4, so the painted square runs from (3, 2) to
    // (7, 6). Columns 2 and 8 keep the background.
    EXPECT_EQ(pixel<quint8>(*frame, 3, 2), QVector<int>({255, 0, 0}));
    EXPECT_EQ(pixel<quint8>(*frame, 7, 6), QVector<int>({255, 0, 0}));
    EXPECT_EQ(pixel<quint8>(*frame, 8, 6), QVector<int>({10, 20, 30}));
    EXPECT_EQ(pixel<quint8>(*frame, 2, 2), QVector<int>({10, 20, 30}));
}

TEST_F(MaskFilter, InvertedMaskCoversTheRest)
{
    addMask(0, Qt::green, square(4), QPoint(5, 2));
    kernel()->setMaskInverted(true);
    auto frame = image(RkImage::Depth8);
    QRect area(0, 0, 20, 10);
    m_filter.process(frame.get(), 0, 0, 1.0, &area);
    // (7, 4) lies inside the square and keeps the background, while the corner outside it takes
    // the mask colour.
    EXPECT_EQ(pixel<quint8>(*frame, 7, 4), QVector<int>({10, 20, 30}));
    EXPECT_EQ(pixel<quint8>(*frame, 0, 0), QVector<int>({0, 255, 0}));
}

TEST_F(MaskFilter, NothingToDo)
{
    QRect area(0, 0, 20, 10);
    EXPECT_EQ(m_filter.process(nullptr, 0, 0, 1.0, &area), nullptr);
    RkImage empty;
    EXPECT_EQ(m_filter.process(&empty, 0, 0, 1.0, &area), &empty);

    // No mask objects.
    auto frame = image(RkImage::Depth8);
    // The type is registered but its map is empty, and the frame has to come back unpainted. That
    // lets the hidden mask below be tried on the same frame.
    m_filter.process(frame.get(), 0, 0, 1.0, &area);
    EXPECT_EQ(pixel<quint8>(*frame, 7, 4), QVector<int>({10, 20, 30}));

    // A hidden mask.
    addMask(0, Qt::red, square(4), QPoint(5, 2));
    kernel()->setMaskVisible(false);
    m_filter.process(frame.get(), 0, 0, 1.0, &area);
    EXPECT_EQ(pixel<quint8>(*frame, 7, 4), QVector<int>({10, 20, 30}));
    EXPECT_EQ(m_filter.getFilterType(), 2008);
}

} // namespace
