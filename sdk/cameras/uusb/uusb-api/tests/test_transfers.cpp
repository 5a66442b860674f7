#include "imagetransferplan.h"
#include "usbendpoints.h"

#include <libusb.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint32_t> lengths(const ImageTransferPlan& plan)
{
    return std::vector<uint32_t>(plan.lengths, plan.lengths + plan.count);
}

} // namespace

TEST(ImageTransferPlan, SplitsIntoWholePacketChunksThenTailOrScratch)
{
    ImageTransferPlan plan;
    // 5472 x 3648 16-bit at super speed.
    ASSERT_TRUE(plan.build(39923712, 1024));
    std::vector<uint32_t> expected(9, 4194304);
    expected.push_back(2174976);
    expected.push_back(1);
    EXPECT_EQ(lengths(plan), expected);
    EXPECT_TRUE(plan.scratchTail);

    ASSERT_TRUE(plan.build(1920 * 1200 * 2, 1024));
    EXPECT_EQ(lengths(plan), (std::vector<uint32_t>{4194304, 413696, 1}));
    EXPECT_TRUE(plan.scratchTail);

    ASSERT_TRUE(plan.build(1000, 1024));
    EXPECT_EQ(lengths(plan), (std::vector<uint32_t>{1000}));
    EXPECT_FALSE(plan.scratchTail);

    ASSERT_TRUE(plan.build(1024 * 3 + 5, 512));
    EXPECT_EQ(lengths(plan), (std::vector<uint32_t>{3072, 5}));
    EXPECT_FALSE(plan.scratchTail);

    ASSERT_TRUE(plan.build(104857600, 512));
    EXPECT_EQ(plan.count, 26);
    EXPECT_FALSE(plan.build(200000000, 512));
    EXPECT_FALSE(plan.build(100, 0));
}

TEST(BulkReceiveSplit, SplitsOnlyBeyondAPacketAndOffItsMultiple)
{
    struct Case
    {
        uint32_t length, first, second;
    };
    for (const Case& c : {Case{100, 100, 0}, Case{1024, 1024, 0}, Case{2048, 2048, 0},
                          Case{1025, 1024, 1}, Case{8 + 504, 512, 0}, Case{5000, 4096, 904}}) {
        const BulkReceiveSplit split = splitBulkReceive(c.length, c.length == 512 ? 512 : 1024);
        EXPECT_EQ(split.first, c.first) << c.length;
        EXPECT_EQ(split.second, c.second) << c.length;
    }
}

namespace {

struct Layout
{
    std::string name;
    std::vector<libusb_endpoint_descriptor> endpoints;
    int32_t result;
};

libusb_endpoint_descriptor endpoint(uint8_t address, uint8_t type, uint16_t packet)
{
    libusb_endpoint_descriptor ep{};
    ep.bEndpointAddress = address;
    ep.bmAttributes = type;
    ep.wMaxPacketSize = packet;
    return ep;
}

const libusb_endpoint_descriptor kCommand = endpoint(0x01, LIBUSB_TRANSFER_TYPE_BULK, 1024);
const libusb_endpoint_descriptor kReply = endpoint(0x81, LIBUSB_TRANSFER_TYPE_BULK, 1024);
const libusb_endpoint_descriptor kImage = endpoint(0x82, LIBUSB_TRANSFER_TYPE_BULK, 1024);
const libusb_endpoint_descriptor kEvent = endpoint(0x83, LIBUSB_TRANSFER_TYPE_INTERRUPT, 64);

int32_t assignLayout(const std::vector<libusb_endpoint_descriptor>& endpoints, UsbEndpoints& out)
{
    libusb_interface_descriptor setting{};
    setting.bNumEndpoints = uint8_t(endpoints.size());
    setting.endpoint = endpoints.data();
    libusb_interface interface{};
    interface.altsetting = &setting;
    interface.num_altsetting = 1;
    libusb_config_descriptor config{};
    config.bNumInterfaces = 1;
    config.interface = &interface;
    return out.assign(config);
}

} // namespace

TEST(UsbEndpoints, FindsTheFourEndpointsInAnyOrder)
{
    for (const auto& order : std::vector<std::vector<libusb_endpoint_descriptor>>{
             {kCommand, kReply, kImage, kEvent}, {kEvent, kImage, kReply, kCommand}, {kImage, kCommand, kEvent, kReply}}) {
        UsbEndpoints endpoints;
        ASSERT_EQ(assignLayout(order, endpoints), 0);
        EXPECT_EQ(endpoints.command, 0x01);
        EXPECT_EQ(endpoints.reply, 0x81);
        EXPECT_EQ(endpoints.image, 0x82);
        EXPECT_EQ(endpoints.event, 0x83);
        EXPECT_EQ(endpoints.maxPacketSize, 1024);
    }
    UsbEndpoints high;
    ASSERT_EQ(assignLayout({endpoint(0x01, LIBUSB_TRANSFER_TYPE_BULK, 512), kReply, kImage, kEvent}, high), 0);
    EXPECT_EQ(high.maxPacketSize, 512);
}

TEST(UsbEndpoints, RefusesBrokenLayouts)
{
    const std::vector<Layout> layouts = {
        {"three endpoints", {kCommand, kReply, kImage}, -111008},
        {"five endpoints", {kCommand, kReply, kImage, kEvent, kEvent}, -111008},
        {"two OUT", {kCommand, endpoint(0x02, LIBUSB_TRANSFER_TYPE_BULK, 1024), kReply, kEvent}, -111008},
        {"isochronous", {kCommand, kReply, endpoint(0x82, LIBUSB_TRANSFER_TYPE_ISOCHRONOUS, 1024), kEvent}, -111008},
        {"interrupt OUT", {kCommand, kReply, kImage, endpoint(0x03, LIBUSB_TRANSFER_TYPE_INTERRUPT, 64)}, -111008},
        {"no reply twin", {kCommand, endpoint(0x84, LIBUSB_TRANSFER_TYPE_BULK, 1024), kImage, kEvent}, -111008},
        {"no event", {kCommand, kReply, kImage, endpoint(0x84, LIBUSB_TRANSFER_TYPE_BULK, 1024)}, -111008},
        {"no command", {endpoint(0x84, LIBUSB_TRANSFER_TYPE_BULK, 1024), kReply, kImage, kEvent}, -111008},
    };
    for (const Layout& layout : layouts) {
        UsbEndpoints endpoints;
        EXPECT_EQ(assignLayout(layout.endpoints, endpoints), layout.result) << layout.name;
    }
    libusb_config_descriptor empty{};
    UsbEndpoints untouched;
    EXPECT_EQ(untouched.assign(empty), 0);
    EXPECT_EQ(untouched.command, -1);
}
