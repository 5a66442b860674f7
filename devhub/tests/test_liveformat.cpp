// A format change on a running live road: the simulated camera's frames through the device
// library's sink into a kernel image document and through its filter pipe.
#include "devhubtestenv.h"

#include "irksimphotocontrol.h"
#include "rkframebufferpool.h"
#include "rkimage.h"
#include "rkkernelimage.h"
#include "rksignalcenter.h"

#include <QSize>

namespace devhubtest {
namespace {

struct FrameFormat
{
    int width;
    int height;
    int channels;
    RkImage::BitDepth depth;
};

TEST_F(DevHubTest, LiveRoadFollowsChangesOfSizeChannelsAndDepth)
{
    createDevices();
    ASSERT_NE(sim(), nullptr);
    RKKernelImage document(320, 240, 3, RkImage::Depth8);
    document.enableConnections(true, 0);
    qint64 number = 0;
    qint64 processed = -1;
    const auto connection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalProcessedFrameReady,
                                             [&processed](qint64 frame) { processed = frame; });
    m_manager->setLiveFrameSink([&](RkImage* frame) { document.updateWithFrame(frame, ++number, false, false); });
    startLive();

    // Each format large enough for the pool; the last one comes back to the first.
    const FrameFormat formats[] = {{640, 480, 3, RkImage::Depth8},   {800, 600, 3, RkImage::Depth8},
                                   {800, 600, 1, RkImage::Depth8},   {800, 600, 1, RkImage::Depth16},
                                   {700, 500, 4, RkImage::Depth16},  {640, 480, 3, RkImage::Depth8}};
    qint64 pushed = 0;
    for (const FrameFormat& format : formats) {
        SCOPED_TRACE(testing::Message() << format.width << "x" << format.height << "x" << format.channels << " at "
                                        << int(format.depth));
        for (int i = 0; i < 3; ++i) {
            auto* frame = new RkImage(format.width, format.height, format.channels, format.depth);
            frame->fillColor(10.0f * i, 100, 200);
            ASSERT_TRUE(sim()->pushFrame(frame));
            ++pushed;
            ASSERT_TRUE(waitFor([&] { return number == pushed && processed == number; }));
        }
        EXPECT_EQ(document.getSize(), QSize(format.width, format.height));
        EXPECT_EQ(document.getChannelNum(), format.channels);
        EXPECT_EQ(document.getBitDepth(), int(format.depth));
        const RkImage* shown = document.getCurrentImage(true).image;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getQSize(), QSize(format.width, format.height));
        // The delivery thread hands grey frames on as RGB.
        EXPECT_EQ(shown->getChannelNum(), format.channels == 1 ? 3 : format.channels);
        EXPECT_EQ(shown->getBitDepth(), format.depth);
        float r = 0, g = 0, b = 0;
        shown->getDataAt(format.width / 2, format.height / 2, r, g, b);
        EXPECT_NEAR(r, 20.0f / 255.0f, 1e-3);
    }

    m_manager->startLiveVideo(false);
    m_manager->setLiveFrameSink(nullptr);
    QObject::disconnect(connection);
    document.enableConnections(false, 0);
    // Frames of the earlier formats gave their buffers back: what the pool holds stays within
    // the frames of one road, however many formats passed (a sanitizer build reports any leak).
    EXPECT_LE(RkFrameBufferPool::instance().idleBytes(), std::size_t(64) << 20);
}

} // namespace
} // namespace devhubtest
