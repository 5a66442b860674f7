/*
 * Drives overlapped device requests from CreateFileA to the final result, with a fake device in
 * place of a driver. A static object registers an opener that hands out the global device, and the
 * fixture makes a fresh device before it opens the handle. Requests with code 1 finish inside
 * DeviceIoControl; others wait in the device's list until a test completes them, cancels them or
 * closes the handle. Results then come back through the OVERLAPPED and its event.
 */
#include "win32.h"
#include "win32device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <strings.h>

namespace {
// Completes code 1 at once with 4 bytes, keeps every other request pending for the test.
class HoldingDevice : public win32::Device
{
public:
    // Keeping the shared pointer lets a test complete the request long after DeviceIoControl has
    // returned, even after it was cancelled.
    void ioControl(const std::shared_ptr<win32::IoRequest>& request) override
    {
        if (request->code() == 1) {
            request->completeWith([](uint8_t* out, DWORD size, DWORD& bytes) {
                // The count is limited by the caller's buffer: 8 bytes offered gives 4 written, 2
                // offered would give 2.
                bytes = std::min<DWORD>(size, 4);
                memset(out, 0xAB, bytes);
                return 0u;
            });
            return;
        }
        held.push_back(request);
    }
    void closed() override { ++closedCount; }
    std::vector<std::shared_ptr<win32::IoRequest>> held;
    int closedCount = 0;
};

// The opener returns whatever this holds at the time, and SetUp replaces it, so each test starts
// with an empty list and a close count of 0.
std::shared_ptr<HoldingDevice> g_device;

struct Register
{
    // Runs during static initialization, so the opener is in place before a test opens a path. It
    // compares the whole name without regard to case: HOLDING0 opens, Holding1 gets
    // ERROR_FILE_NOT_FOUND.
    Register()
    {
        win32::registerDeviceOpener("\\\\.\\Holding", [](const std::string& path, DWORD& error)
                                        -> std::shared_ptr<win32::Device> {
            if (strcasecmp(path.c_str(), "\\\\.\\Holding0") != 0) {
                error = ERROR_FILE_NOT_FOUND;
                return nullptr;
            }
            return g_device;
        });
    }
} g_register;
} // namespace

class Win32Io : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before CreateFileA, whose opener returns this very object.
        g_device = std::make_shared<HoldingDevice>();
        handle = CreateFileA("\\\\.\\HOLDING0", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        // An auto-reset event, not signaled at first: a successful wait uses the signal up.
        ov.hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    }
    void TearDown() override
    {
        CloseHandle(ov.hEvent);
        // A test that closes the handle itself sets it to INVALID_HANDLE_VALUE, which keeps it
        // from being closed twice.
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    OVERLAPPED ov{};
};

TEST_F(Win32Io, UnknownPathsDoNotOpen)
{
    EXPECT_EQ(CreateFileA("\\\\.\\Holding1", 0, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA("/etc/passwd", 0, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Win32Io, ImmediateCompletionReturnsBytes)
{
    uint8_t out[8] = {};
    DWORD bytes = 0;
    // Even with an OVERLAPPED, a request finished at once returns TRUE and its byte count
    // directly. Only 4 of the 8 bytes are written, so out[4] stays 0.
    EXPECT_TRUE(DeviceIoControl(handle, 1, nullptr, 0, out, sizeof out, &bytes, &ov));
    EXPECT_EQ(bytes, 4u);
    EXPECT_EQ(out[3], 0xAB);
    EXPECT_EQ(out[4], 0);
}

TEST_F(Win32Io, PendingRequestCompletesLaterThroughEventAndResult)
{
    uint32_t out = 0;
    // No byte count is asked for here, since it is known only on completion and comes from
    // GetOverlappedResult.
    EXPECT_FALSE(DeviceIoControl(handle, 2, nullptr, 0, &out, 4, nullptr, &ov));
    EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
    DWORD bytes = 0;
    EXPECT_FALSE(GetOverlappedResult(handle, &ov, &bytes, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_IO_INCOMPLETE);
    ASSERT_EQ(g_device->held.size(), 1u);
    g_device->held[0]->completeWith([](uint8_t* o, DWORD, DWORD& b) { o[0] = 7; b = 4; return 0u; });
    EXPECT_EQ(WaitForSingleObject(ov.hEvent, 1000), WAIT_OBJECT_0);
    // The wait above has already reset the event, yet this waiting call must return, because the
    // request itself is complete.
    EXPECT_TRUE(GetOverlappedResult(handle, &ov, &bytes, TRUE));
    EXPECT_EQ(bytes, 4u);
    EXPECT_EQ(out, 7u);
}

TEST_F(Win32Io, CancelIoAbortsEveryPendingRequestAndNothingIsWrittenAfterwards)
{
    uint32_t out1 = 0, out2 = 0;
    OVERLAPPED ov2{};
    // Each request in flight needs its own OVERLAPPED, as its status and result are kept there.
    ov2.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DeviceIoControl(handle, 2, nullptr, 0, &out1, 4, nullptr, &ov);
    DeviceIoControl(handle, 3, nullptr, 0, &out2, 4, nullptr, &ov2);
    EXPECT_TRUE(CancelIo(handle));
    DWORD bytes = 1;
    EXPECT_FALSE(GetOverlappedResult(handle, &ov, &bytes, TRUE));
    EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
    // A zero timeout suffices, because cancelling must already have signaled the second request's
    // event too.
    EXPECT_EQ(WaitForSingleObject(ov2.hEvent, 0), WAIT_OBJECT_0);
    // The driver's late completion finds the request done and writes nothing.
    EXPECT_FALSE(g_device->held[1]->completeWith([](uint8_t* o, DWORD, DWORD& b) { o[0] = 9; b = 4; return 0u; }));
    EXPECT_EQ(out2, 0u);
    CloseHandle(ov2.hEvent);
}

TEST_F(Win32Io, ClosingTheHandleCancelsAndTellsTheDevice)
{
    uint32_t out = 0;
    DeviceIoControl(handle, 2, nullptr, 0, &out, 4, nullptr, &ov);
    EXPECT_TRUE(CloseHandle(handle));
    handle = INVALID_HANDLE_VALUE;
    EXPECT_EQ(g_device->closedCount, 1);
    // The status is read from the OVERLAPPED itself, as the closed handle can no longer be asked.
    EXPECT_EQ(static_cast<DWORD>(ov.Internal), ERROR_OPERATION_ABORTED);
}

TEST_F(Win32Io, CollectionHookRunsOnceWhenTheIssuerTakesTheResult)
{
    uint32_t out = 0;
    int collected = 0;
    DeviceIoControl(handle, 2, nullptr, 0, &out, 4, nullptr, &ov);
    // The hook counts results taken, not completions: 0 after the event wait, 1 after the first
    // GetOverlappedResult, and still 1 after the second.
    g_device->held[0]->whenCollected([&] { ++collected; });
    g_device->held[0]->complete(0, 4);
    EXPECT_EQ(WaitForSingleObject(ov.hEvent, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(collected, 0); // completed, not yet taken
    DWORD bytes = 0;
    EXPECT_TRUE(GetOverlappedResult(handle, &ov, &bytes, TRUE));
    EXPECT_TRUE(GetOverlappedResult(handle, &ov, &bytes, TRUE));
    EXPECT_EQ(collected, 1);
    // A hook left by a request never collected goes with the next request on the OVERLAPPED.
    DeviceIoControl(handle, 2, nullptr, 0, &out, 4, nullptr, &ov);
    g_device->held[1]->whenCollected([&] { ++collected; });
    g_device->held[1]->complete(0);
    // Reusing the OVERLAPPED drops the second hook without running it, so the count stays 1
    // although this new request's result is taken.
    DeviceIoControl(handle, 1, nullptr, 0, &out, 4, nullptr, &ov);
    EXPECT_TRUE(GetOverlappedResult(handle, &ov, &bytes, TRUE));
    EXPECT_EQ(collected, 1);
}
