/*
 * Drives the histogram tool through its plug-in, its slots and real hover events, and checks the
 * numbers and texts that result. The fixture holds the plug-in; create() makes the tool and
 * fetches its histogram, and showPanel() activates and shows it for the tests that need a visible
 * widget. Media, settings and signals go through the program's shared singletons, so each test
 * sets the state it depends on before it reads a result.
 */
#include "histogramtoolplugin.h"
#include "mvguihistogram.h"
#include "mvguihistogrampanelui.h"

#include "guitestenv.h"
#include "testmainwindow.h"
#include "workspacetestenv.h"

#include <irkkernelimage.h>
#include <mvtoolbase.h>
#include <rkgseditor.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rkpixellocker.h>
#include <rksignalcenter.h>

#include <QCoreApplication>
#include <QGraphicsSceneHoverEvent>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class HistogramTool : public workspacetest::WorkspaceTest
{
protected:
    // The tool is deleted before the base class takes its environment down. A test that created no
    // tool deletes a null pointer, which does nothing.
    void TearDown() override
    {
        delete plugin.tool();
        workspacetest::WorkspaceTest::TearDown();
    }
    // Has to run before anything that uses histogram, which is null until then. The assertion
    // leaves only this helper, not the calling test.
    void create()
    {
        ASSERT_TRUE(plugin.create(QStringLiteral("Histogram tool"), &workspacetest::mainWindow(), &undoStack));
        histogram = plugin.histogram();
    }
    // A three-channel 8-bit image whose channels hold one value each.
    static RkImage channelImage(int r, int g, int b)
    {
        RkImage image(64, 40, 3, RkImage::Depth8);
        image.fillColor(r, g, b);
        return image;
    }
    // sendEvent delivers directly, so the readout can be checked as soon as this returns.
    void hover(QEvent::Type type, const QPointF& scenePos)
    {
        QGraphicsSceneHoverEvent event(type);
        event.setScenePos(scenePos);
        QCoreApplication::sendEvent(RkGsEditor::getInstance(), &event);
    }
    void showPanel()
    {
        // The histogram works only while shown, hence the wait for real visibility before any
        // hover.
        plugin.tool()->slotActivate(true);
        plugin.panel()->show();
        ASSERT_TRUE(guitest::waitFor([this] { return histogram->isVisible(); }));
    }
    // The shown panel (width px wide when given) with the pointer over a medium of one colour.
    void hoverOverColour(int r, int g, int b, int width = 0)
    {
        create();
        auto* filled = new RkImage(64, 40, 3, RkImage::Depth8);
        filled->fillColor(r, g, b);
        RkImageTools::getInstance()->setImageAsNewMedia(filled, QPointF(), 1.0, QStringLiteral("colour"));
        showPanel();
        if (width > 0) {
            QWidget* panel = plugin.panel();
            panel->resize(width, panel->height());
            ASSERT_TRUE(guitest::waitFor([&] { return panel->width() == width; }));
        }
        // Enter comes first, as with a real pointer; the move then supplies the position, inside
        // the 64 x 40 medium.
        hover(QEvent::GraphicsSceneHoverEnter, QPointF(3, 3));
        hover(QEvent::GraphicsSceneHoverMove, QPointF(10, 12));
    }

    HistogramToolPlugin plugin;
    MvGuiHistogram* histogram = nullptr;
};

TEST_F(HistogramTool, KeyLoadOrderAndPanel)
{
    EXPECT_EQ(plugin.keys(), QStringList{QStringLiteral("Histogram tool")});
    EXPECT_EQ(plugin.loadOrder(), 40);
    // Keys are case-sensitive: the lower-case spelling is refused and leaves no tool behind.
    EXPECT_FALSE(plugin.create(QStringLiteral("histogram tool"), &workspacetest::mainWindow(), &undoStack));
    EXPECT_EQ(plugin.tool(), nullptr);
    create();
    EXPECT_EQ(MvToolBase::getTool(QStringLiteral("Histogram")), plugin.tool());
    EXPECT_FALSE(plugin.tool()->isResetVisible());
    EXPECT_EQ(plugin.panel()->height(), 120);
    // The histogram has taken the first place in the form's layout, and the form's placeholder
    // frame is gone.
    EXPECT_EQ(plugin.form()->verticalLayout->itemAt(0)->widget(), histogram);
    EXPECT_EQ(plugin.panel()->findChild<QFrame*>(QStringLiteral("theDummy")), nullptr);
    EXPECT_EQ(histogram->size(), QSize(150, 84));
    EXPECT_EQ(histogram->contentsMargins(), QMargins(10, 10, 10, 10));
}

// At ScalingFactor 200 the drawing is 280 wide: bins 0, 128 and 255 spread over two columns each.
TEST_F(HistogramTool, ResamplesBinsOntoTheDrawingColumns)
{
    guitest::setSetting(QStringLiteral("ScalingFactor"), 200);
    create();
    const RkImage image = channelImage(0, 128, 255);
    histogram->computeHistogram(&image);
    ASSERT_EQ(histogram->data().columns(), 280);
    // Every pixel of a channel has the same value, so one bin holds all 2560 counts; dividing by n
    // turns column values into shares of 1.
    const double n = 64 * 40;
    struct Column { int channel, column; double value; };
    // A column covers 256/280 of a bin. Bin 0 fills column 0 and leaves 24/280 for column 1. Bin
    // 128 starts exactly at column 140 (128 x 280 / 256). Bin 255 starts at 278.9, so its small
    // share comes first, in column 278.
    const Column expected[] = {{0, 0, 256.0 / 280}, {0, 1, 24.0 / 280}, {1, 140, 256.0 / 280}, {1, 141, 24.0 / 280},
                               {2, 278, 24.0 / 280}, {2, 279, 256.0 / 280}};
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (int k = 0; k < 280; ++k) {
            const double v = histogram->data().columnValue(c, k) / n;
            sum += v;
            double want = 0;
            for (const Column& e : expected)
                if (e.channel == c && e.column == k)
                    want = e.value;
            EXPECT_NEAR(v, want, 1e-9) << "channel " << c << " column " << k;
        }
        // The two shares, 256/280 and 24/280, add up to the whole bin.
        EXPECT_NEAR(sum, 1.0, 1e-9);
    }
    EXPECT_FALSE(histogram->isGreyDisplay());
}

// Columns that lie inside one bin get their share only, so every distribution keeps its total.
TEST_F(HistogramTool, EveryColumnLayoutKeepsTheTotal)
{
    for (int factor : {100, 150, 200, 300}) {
        guitest::setSetting(QStringLiteral("ScalingFactor"), factor);
        // A new plug-in for each factor, created after the setting is written, so that its widget
        // is laid out for that factor.
        HistogramToolPlugin local;
        ASSERT_TRUE(local.create(QStringLiteral("Histogram tool"), &workspacetest::mainWindow(), &undoStack));
        RkImage ramp(256, 4, 3, RkImage::Depth8);
        {
            RkPixelLocker lock(&ramp);
            // Each of the four rows runs through 0 to 255 with equal channels: every bin counts 4,
            // the total is 1024 and the display is grey. Rows are addressed by the image's step,
            // which may exceed 3 x 256 bytes.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 256; ++x)
                    std::memset(lock.getData() + y * ramp.getStep() + 3 * x, x, 3);
        }
        local.histogram()->computeHistogram(&ramp);
        double sum = 0;
        for (int k = 0; k < local.histogram()->data().columns(); ++k)
            sum += local.histogram()->data().columnValue(1, k);
        EXPECT_NEAR(sum, 1024, 1e-6) << "ScalingFactor " << factor;
        EXPECT_TRUE(local.histogram()->isGreyDisplay());
        // Deleted by hand in each round, since TearDown only knows the fixture's own plug-in.
        delete local.tool();
    }
}

TEST_F(HistogramTool, GammaCurveFollowsTheStoredGamma)
{
    create();
    struct Case { double stored, gamma; };
    // The widget's gamma is the reciprocal of the stored one, so 0.5 gives 2. The tiny value
    // 0.00005 gives 0 instead of 20000.
    for (const Case& c : {Case{1.0, 1.0}, Case{0.5, 2.0}, Case{0.00005, 0.0}}) {
        installMedium(QSize(64, 40), 3, RkImage::Depth8);
        RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
        info.setParameter(RkMediaInfo::ParamGamma, c.stored);
        RkKernelData::getInstance()->setMediaInfo(info);
        histogram->slotMediaLoadedInKernel();
        EXPECT_DOUBLE_EQ(histogram->gamma(), c.gamma);
    }
    // Stores 1.0 again after the loop's last case, so the curve is a straight line: entry 128 is
    // int(501.96) = 501.
    installMedium(QSize(64, 40), 3, RkImage::Depth8);
    RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
    info.setParameter(RkMediaInfo::ParamGamma, 1.0);
    RkKernelData::getInstance()->setMediaInfo(info);
    histogram->slotMediaLoadedInKernel();
    const RkImage image = channelImage(10, 20, 30);
    histogram->computeHistogram(&image);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(int(histogram->data().gammaCurve()[i]), int(1000 * (i / 255.0))) << i;
}

TEST_F(HistogramTool, NoMediumSwitchesOffAndNextImageRestores)
{
    create();
    installMedium(QSize(64, 40), 3, RkImage::Depth8);
    plugin.tool()->slotActivate(true);
    ASSERT_TRUE(plugin.tool()->isActive());
    // A media info of this type, followed by the loaded signal, makes the tool disable and
    // deactivate itself.
    RkMediaInfo none;
    none.setParameter(RkMediaInfo::ParamMediaType, 100);
    RkKernelData::getInstance()->setMediaInfo(none);
    emit RkSignalCenter::getInstance()->signalMediaLoaded();
    EXPECT_FALSE(plugin.tool()->isEnabled());
    EXPECT_FALSE(plugin.tool()->isActive());
    EXPECT_TRUE(histogram->hasNoCurves());
    // No slotActivate here: the tool has to return to its active state by itself once a medium is
    // there.
    installMedium(QSize(64, 40), 3, RkImage::Depth8);
    EXPECT_TRUE(plugin.tool()->isEnabled());
    EXPECT_TRUE(plugin.tool()->isActive());
    EXPECT_FALSE(histogram->hasNoCurves());
}

TEST_F(HistogramTool, PreviewStyleSwitchesToProcessedFrames)
{
    create();
    // Plain comes last, so the way back from processed frames is tested as well.
    for (PreviewStyle style : {PreviewSegmented, PreviewOverlay, PreviewPlain}) {
        emit RkSignalCenter::getInstance()->signalPreviewSettingsChanged(style, Qt::red);
        EXPECT_EQ(histogram->isProcessedMode(), style != PreviewPlain) << int(style);
    }
}

TEST_F(HistogramTool, CameraStateWithBitZeroClearsNoCurves)
{
    create();
    EXPECT_TRUE(histogram->hasNoCurves());
    // Flags without bit 0 leave the initial state alone; the value 1 sets just that bit.
    histogram->slotCameraStateChanged(0);
    EXPECT_TRUE(histogram->hasNoCurves());
    histogram->slotCameraStateChanged(1);
    EXPECT_FALSE(histogram->hasNoCurves());
}

TEST_F(HistogramTool, HoverShowsThePixelAndLeaveBlanks)
{
    hoverOverColour(200, 100, 50);
    const MvGuiHistogramPanelUi* form = plugin.form();
    EXPECT_EQ(form->theColorTypeLB->text(), QStringLiteral("RGB:"));
    EXPECT_EQ(form->theRedSB->value(), 200);
    EXPECT_EQ(form->theGreenSB->value(), 100);
    EXPECT_EQ(form->theBlueSB->value(), 50);
    // Leaving sets the boxes to their minimum of -1, which shows as a single blank without the
    // comma suffix.
    hover(QEvent::GraphicsSceneHoverLeave, QPointF(10, 12));
    for (QSpinBox* box : {form->theRedSB, form->theGreenSB, form->theBlueSB}) {
        EXPECT_EQ(box->value(), -1);
        EXPECT_EQ(box->text(), QStringLiteral(" "));
    }
}

// In the tool column (150 px, less the panel frame's two) the caption and the three values of
// an 8-bit pixel show whole.
TEST_F(HistogramTool, EightBitValuesShowWholeInTheToolColumnsWidth)
{
    constexpr int kWidth = 148;
    // Three digits in every box, the widest case for 8-bit samples.
    hoverOverColour(255, 254, 253, kWidth);
    QWidget* panel = plugin.panel();
    // Pending layout requests are delivered first; otherwise the widths below could be those from
    // before the boxes were resized.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const MvGuiHistogramPanelUi* form = plugin.form();
    EXPECT_GE(form->theColorTypeLB->width(), form->theColorTypeLB->sizeHint().width());
    for (QSpinBox* box : {form->theRedSB, form->theGreenSB, form->theBlueSB}) {
        EXPECT_GE(box->value(), 253);
        // The line edit keeps two pixels of margin on each side of its text.
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()) + 4)
            << qPrintable(box->objectName()) << " cuts \"" << qPrintable(box->text()) << "\"";
        // The box's right edge in panel coordinates: a box may be wide enough and still stick out
        // of the panel.
        EXPECT_LE(box->mapTo(panel, QPoint(box->width(), 0)).x(), kWidth) << qPrintable(box->objectName());
    }
}

} // namespace
