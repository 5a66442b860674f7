/*
 * Checks that CJoyPadInput registers for raw input, copies game pad reports into its buffer and
 * calls back. A test injects reports, which arrive as posted messages, and then pumps the queue
 * with deliver; before that call neither the buffer nor the callback shows them. Calls are
 * collected in a global list, which the fixture clears together with the raw input state.
 */
#include "joypadinput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Call
{
    const BYTE* buffer;
    UINT size;
    void* user;
    CJoyPadInput* window;
};
// Global because the callback is a plain function and its user value is itself under test.
std::vector<Call> g_calls;

void record(BYTE* buffer, UINT size, void* user, CJoyPadInput* window)
{
    // Only the pointer is stored, not the bytes, so a later report changes what it points to.
    g_calls.push_back(Call{buffer, size, user, window});
}

// Delivers what was posted to this thread's windows, up to a marker posted last.
void deliver(CJoyPadInput& pad)
{
    // Posted messages arrive in order, so once the marker is dispatched the earlier reports have
    // been handled. Without it GetMessage would block on an empty queue.
    pad.PostMessage(WM_USER + 42);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
        if (message.message == WM_USER + 42)
            break;
    }
}

// Each byte is fill plus its index, modulo 256, so a value read back reveals which report byte it
// came from.
std::vector<uint8_t> report(size_t size, uint8_t fill)
{
    std::vector<uint8_t> bytes(size, fill);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(fill + i);
    return bytes;
}

class JoyPad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mfcClearRawInput();
        g_calls.clear();
    }
    void TearDown() override { mfcClearRawInput(); }
};

} // namespace

TEST_F(JoyPad, RegistersForGamePadsInTheBackgroundAndStaysHidden)
{
    CJoyPadInput pad;
    ASSERT_NE(pad.GetSafeHwnd(), nullptr);
    char title[32];
    pad.GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "JoyPadInput");
    EXPECT_FALSE(pad.IsWindowVisible());
    const auto registered = mfcRawInputRegistrations();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].usUsagePage, 1);
    EXPECT_EQ(registered[0].usUsage, 5);
    // RIDEV_INPUTSINK delivers input while another window has the focus, and it requires a target
    // window.
    EXPECT_EQ(registered[0].dwFlags, RIDEV_INPUTSINK);
    EXPECT_EQ(registered[0].hwndTarget, pad.GetSafeHwnd());
}

TEST_F(JoyPad, CallsBackOnlyWithBothCallbackAndUserValue)
{
    CJoyPadInput pad;
    int user = 0;
    // The callback runs only in the last case, where neither pointer is null.
    const struct
    {
        CJoyPadInput::Callback callback;
        void* user;
        size_t calls;
    } cases[] = {{nullptr, &user, 0}, {record, nullptr, 0}, {record, &user, 1}};
    for (const auto& c : cases) {
        g_calls.clear();
        pad.SetCallback(c.callback, c.user);
        ASSERT_EQ(mfcInjectGamePadReport(report(13, 0x10)), 1);
        deliver(pad);
        EXPECT_EQ(pad.ButtonByte(), 0x10 + 10); // read in every case
        EXPECT_EQ(g_calls.size(), c.calls);
    }
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].buffer, pad.Buffer());
    // The size handed over is that of the whole buffer, not the 13 bytes of the report.
    EXPECT_EQ(g_calls[0].size, 260u);
    EXPECT_EQ(g_calls[0].user, &user);
    EXPECT_EQ(g_calls[0].window, &pad);
    // The axes are single bytes at even offsets 2 to 8. Buttons joins bytes 10 and 11, low byte
    // first: 0x1A and 0x1B give 0x1B1A. Byte 12 is the extra one.
    EXPECT_EQ(pad.AxisX1(), 0x12);
    EXPECT_EQ(pad.AxisY1(), 0x14);
    EXPECT_EQ(pad.AxisX2(), 0x16);
    EXPECT_EQ(pad.AxisY2(), 0x18);
    EXPECT_EQ(pad.Buttons(), 0x1B1A);
    EXPECT_EQ(pad.ExtraByte(), 0x1C);
}

TEST_F(JoyPad, ShortReportsLeaveOldBytesAndLongRecordsAreNotRead)
{
    CJoyPadInput pad;
    int user = 0;
    pad.SetCallback(record, &user);
    deliver(pad);
    EXPECT_EQ(pad.Buttons(), 0); // zeroed at creation

    mfcInjectGamePadReport(report(13, 0x40));
    mfcInjectGamePadReport(report(4, 0x80)); // up to report byte 3: byte 2 new, 4 and on stale
    deliver(pad);
    // 0x80 + 2 comes from the short report, while 0x44 and 0x4B4A are still bytes 4, 10 and 11 of
    // the first.
    EXPECT_EQ(pad.AxisX1(), 0x82);
    EXPECT_EQ(pad.AxisY1(), 0x44);
    EXPECT_EQ(pad.Buttons(), 0x4B4A);

    mfcInjectGamePadReport(report(300, 0x01)); // record beyond 260 bytes
    deliver(pad);
    EXPECT_EQ(pad.AxisX1(), 0x82);
    EXPECT_EQ(g_calls.size(), 3u); // the callback still runs, with the kept report
}
