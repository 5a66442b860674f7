// The transfer record and the six event classes.
#include "devhubevents.h"
#include "rkimage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tells whether the record itself was deleted.
class WatchedRecord : public TransferData
{
public:
    WatchedRecord(RkImage* image, bool* deleted) : TransferData(image), m_deleted(deleted) {}
    ~WatchedRecord() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST(DevHubEvents, TypesAreTheLibraryNumbers)
{
    EXPECT_EQ(TransferCompleteEvent(nullptr, false).type(), QEvent::Type(1101));
    EXPECT_EQ(PreviewReadyEvent().type(), QEvent::Type(1105));
    EXPECT_EQ(XYPositionEvent(1, 2).type(), QEvent::Type(1201));
    EXPECT_EQ(ZPositionEvent(3).type(), QEvent::Type(1202));
    EXPECT_EQ(XYMoveFinishedEvent(1, 2).type(), QEvent::Type(1203));
    EXPECT_EQ(ZMoveFinishedEvent(3).type(), QEvent::Type(1204));
}

TEST(DevHubEvents, PreviewEventStartsWithoutRateRecordOrQueue)
{
    const PreviewReadyEvent event;
    EXPECT_FLOAT_EQ(event.theFrameRate, -1.0f);
    EXPECT_EQ(event.theUserData, nullptr);
    EXPECT_EQ(event.theTransferData, nullptr);
    EXPECT_TRUE(event.theQueue.isNull());
}

TEST(DevHubEvents, OwningPreviewEventDeletesTheRecordButNotTheImage)
{
    auto image = std::make_unique<RkImage>(8, 4, 3, RkImage::Depth8);
    bool deleted = false;
    delete new PreviewReadyEvent(new WatchedRecord(image.get(), &deleted), true);
    EXPECT_TRUE(deleted);
    // The image is still whole (a sanitizer build would see a use after free otherwise).
    EXPECT_EQ(image->getWidth(), 8);
}

TEST(DevHubEvents, LendingPreviewEventAndTransferEventDeleteNothing)
{
    auto image = std::make_unique<RkImage>(8, 4, 3, RkImage::Depth8);
    bool deleted = false;
    auto record = std::make_unique<WatchedRecord>(image.get(), &deleted);
    delete new PreviewReadyEvent(record.get(), false);
    delete new TransferCompleteEvent(record.get(), true);
    EXPECT_FALSE(deleted);
}

TEST(DevHubEvents, RecordLeavesItsImageAndFreeingHonoursTheStatusWord)
{
    auto image = std::make_unique<RkImage>(8, 4, 1, RkImage::Depth16);
    delete new TransferData(image.get());
    EXPECT_EQ(image->getHeight(), 4);

    // A lent image (status not 0) stays its owner's.
    deleteTransferRecord(new TransferData(image.get(), 1));
    EXPECT_EQ(image->getHeight(), 4);

    // An owned one goes with the record.
    deleteTransferRecord(new TransferData(image.release(), 0));
    deleteTransferRecord(nullptr);
}

TEST(DevHubEvents, ByteBlockRecordHasNoImage)
{
    const TransferData record(QByteArray("abc"));
    EXPECT_EQ(record.theImage, nullptr);
    EXPECT_EQ(record.theStatus, 0);
    EXPECT_EQ(record.theData, QByteArray("abc"));
}

} // namespace
