#include "zstacktoolenv.h"

#include "focuschart.h"
#include "guitestenv.h"
#include "mvedfcreatorthread.h"
#include "mvguizstacking.h"

#include <rkimage.h>
#include <rkpixengine.h>
#include <rksignalcenter.h>

#include <QRadioButton>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A scripted focus series on the 1280 x 960 camera (factor 2): a chart with three vertical zones
// at depths 0, 1 and 2, each focus step z held for four frames.
class FocusSeries : public zstacktest::ZStackToolTest, public ::testing::WithParamInterface<bool>
{
protected:
    QString camera() const override { return QStringLiteral("SimCam_2"); }

    static void SetUpTestSuite() { s_chart = focustest::makeChart(1280, 960).release(); }
    static void TearDownTestSuite()
    {
        delete s_chart;
        s_chart = nullptr;
    }

    static constexpr int kZones = 3;
    static QVector<double> depths() { return {0, 1, 2}; }
    static QVector<double> steps() { return {0, 0.5, 1, 1.5, 2}; }

    // Records the series (each step shifted by `drift` more) and returns the stack's medium.
    std::unique_ptr<RkImage> record(const QPoint& drift, QList<QTransform>* alignments = nullptr)
    {
        activate();
        if (GetParam())
            const_cast<QRadioButton*>(tool->panel()->ui().theRBPrecise)->setChecked(true);
        clickCameraButton();
        int k = 0;
        for (double z : steps()) {
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(pushFrame(focustest::focusFrame(*s_chart, depths(), z, drift * k)));
            ++k;
        }
        zstacktest::ZStackToolTest::waitPastClickGuard();
        EXPECT_TRUE(guitest::waitFor([this] { return tool->fullThread()->pendingCount() == 0; }, 120000));
        if (alignments) {
            tool->fullThread()->stop();
            *alignments = tool->fullThread()->alignments();
        }
        std::unique_ptr<RkImage> medium;
        const auto connection = QObject::connect(
            RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest,
            [&](const QString&, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality, bool) { medium = kernelMedium(); });
        stopAndWaitForRestart();
        QObject::disconnect(connection);
        return medium;
    }

    static RkImage* s_chart;
};

RkImage* FocusSeries::s_chart = nullptr;

TEST_P(FocusSeries, StackIsSharpInEveryZone)
{
    const std::unique_ptr<RkImage> medium = record(QPoint());
    ASSERT_TRUE(medium);
    const int d = MvGsManipZVideoRect::windowSize(1280);
    const int m = MvGsManipZVideoRect::cropRect(QSize(1280, 960)).left();
    double stackWorst = 1e300;
    QVector<double> frameWorst(steps().size(), 1e300);
    for (int zone = 0; zone < kZones; ++zone) {
        const QRect interior = focustest::zoneInterior(QSize(1280, 960), kZones, zone, 2 * d);
        double sharpest = 0;
        for (int k = 0; k < steps().size(); ++k) {
            std::unique_ptr<RkImage> input(focustest::focusFrame(*s_chart, depths(), steps()[k]));
            const double f = focustest::focusValue(*input, interior);
            sharpest = std::max(sharpest, f);
            frameWorst[k] = std::min(frameWorst[k], f);
        }
        const double stack = focustest::focusValue(*medium, interior.translated(-m, -m));
        stackWorst = std::min(stackWorst, stack);
        EXPECT_GE(stack, 0.75 * sharpest) << "zone " << zone;
    }
    for (int k = 0; k < steps().size(); ++k)
        EXPECT_GT(stackWorst, frameWorst[k]) << "step " << k;
}

INSTANTIATE_TEST_SUITE_P(Modes, FocusSeries, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Precise" : "Fast"; });

// Precise mode follows a drift of (2, 1) camera pixels per focus step; the full-resolution thread
// works in camera pixels, and frames of one step carry no drift between them.
class DriftingSeries : public FocusSeries
{
};

TEST_P(DriftingSeries, AlignmentsFollowTheDrift)
{
    QList<QTransform> alignments;
    const std::unique_ptr<RkImage> medium = record(QPoint(2, 1), &alignments);
    ASSERT_FALSE(alignments.isEmpty());
    const double step = 1.0 / (1280 / 4 * 4 / 2);
    for (const QTransform& a : alignments) {
        EXPECT_LE(std::abs(a.m11() - 1), step + 1e-9);
        // Frames taken within one focus step carry no drift; across steps a multiple of it.
        const double steps = a.dx() / 2.0;
        EXPECT_NEAR(a.dx(), 2 * std::round(steps), 1.0);
        EXPECT_NEAR(a.dy(), std::round(steps), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Precise, DriftingSeries, ::testing::Values(true), [](const auto&) { return "Precise"; });

} // namespace
