#include "rkpixelcarry.h"

#include "rksignalcenter.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

struct CarryCase
{
    const char* name;
    QTransform from;
    QTransform to;
    QSize fromSize;
    QSize toSize;
    QPointF point;
    QPointF carried;
};

std::ostream& operator<<(std::ostream& os, const CarryCase& c)
{
    return os << c.name;
}

class PixelCarry : public ::testing::TestWithParam<CarryCase>
{
};

// A point of the old picture lands on the same sensor point in the new one.
TEST_P(PixelCarry, APointLandsOnTheSameSensorPoint)
{
    const CarryCase& c = GetParam();
    const QPointF carried = RkPixelCarry::between(c.from, c.to, c.fromSize, c.toSize).map(c.point);
    EXPECT_NEAR(carried.x(), c.carried.x(), 1e-9);
    EXPECT_NEAR(carried.y(), c.carried.y(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    RkPixelCarry, PixelCarry,
    ::testing::Values(
        // Whole-sensor modes of a 4000 x 3000 sensor: each axis its own factor.
        CarryCase{"WideToNarrow", QTransform::fromScale(4000.0 / 1920, 3000.0 / 1080),
                  QTransform::fromScale(4000.0 / 640, 3000.0 / 480), QSize(1920, 1080), QSize(640, 480),
                  QPointF(960, 135), QPointF(320, 60)},
        // A centred crop of the full sensor: its offset, not a ratio of the sizes.
        CarryCase{"FullToCentredCrop", QTransform(), QTransform(1, 0, 0, 1, 1000, 750), QSize(4000, 3000),
                  QSize(2000, 1500), QPointF(1000, 750), QPointF(0, 0)},
        CarryCase{"BinnedCropToFull", QTransform(2, 0, 0, 2, 1000, 750), QTransform(), QSize(1000, 750),
                  QSize(4000, 3000), QPointF(10, 20), QPointF(1020, 790)},
        // A camera that states no transforms: each axis by the pictures' sizes.
        CarryCase{"NoneStated", QTransform(), QTransform(), QSize(1000, 1000), QSize(500, 250), QPointF(100, 100),
                  QPointF(50, 25)},
        CarryCase{"NoInverse", QTransform::fromScale(2, 2), QTransform::fromScale(0, 0), QSize(1000, 1000),
                  QSize(2000, 1000), QPointF(100, 100), QPointF(200, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

// While the change is announced its receivers read its map; afterwards, and for another change,
// the sizes give it.
TEST(RkPixelCarry, ReceiversOfTheAnnouncementReadItsMap)
{
    const QTransform stated(1, 0, 0, 1, -1000, -750);
    QTransform during;
    QObject context;
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalCurrentResChangedByCamera, &context,
                     [&](QSize from, QSize to) { during = RkPixelCarry::map(from, to); });
    RkPixelCarry::announce(QSize(4000, 3000), QSize(2000, 1500), stated);
    EXPECT_EQ(during, stated);
    EXPECT_EQ(RkPixelCarry::map(QSize(4000, 3000), QSize(2000, 1500)), QTransform::fromScale(0.5, 0.5));
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(QSize(100, 100), QSize(200, 50));
    EXPECT_EQ(during, QTransform::fromScale(2, 0.5));
}

} // namespace
