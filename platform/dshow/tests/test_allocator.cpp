#include "allocator.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct AllocatorCase
{
    const char* name;
    ALLOCATOR_PROPERTIES request;
};

class AllocatorLayout : public ::testing::TestWithParam<AllocatorCase>
{
};

} // namespace

// Every sample has the asked size, aligned data and a writable prefix in front of it.
TEST_P(AllocatorLayout, HonoursTheProperties)
{
    ALLOCATOR_PROPERTIES request = GetParam().request, actual{};
    auto* allocator = new CMemAllocator;
    ASSERT_EQ(allocator->SetProperties(&request, &actual), S_OK);
    EXPECT_EQ(actual.cbBuffer, request.cbBuffer);
    ASSERT_EQ(allocator->Commit(), S_OK);
    std::vector<IMediaSample*> samples;
    for (LONG i = 0; i < actual.cBuffers; ++i) {
        IMediaSample* sample = nullptr;
        ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % uintptr_t(request.cbAlign), 0u);
        EXPECT_EQ(sample->GetSize(), request.cbBuffer);
        std::fill(data - request.cbPrefix, data + request.cbBuffer, BYTE(0xA5)); // under ASan: in bounds
        for (IMediaSample* other : samples) {
            BYTE* otherData = nullptr;
            other->GetPointer(&otherData);
            EXPECT_TRUE(otherData + request.cbBuffer <= data - request.cbPrefix || data + request.cbBuffer <= otherData);
        }
        samples.push_back(sample);
    }
    // The pool is empty: a waiting GetBuffer wakes with an error when the pool closes.
    std::thread closer([allocator] { allocator->Decommit(); });
    IMediaSample* extra = nullptr;
    const HRESULT waited = allocator->GetBuffer(&extra, nullptr, nullptr, 0);
    closer.join();
    EXPECT_EQ(waited, VFW_E_NOT_COMMITTED);
    for (IMediaSample* sample : samples)
        sample->Release();
    allocator->Release();
}

INSTANTIATE_TEST_SUITE_P(Dshow, AllocatorLayout,
    ::testing::Values(AllocatorCase{"OneFrame", {1, 6220800, 1, 0}}, AllocatorCase{"ThreeAligned", {3, 1000, 64, 0}},
        AllocatorCase{"PrefixedAndAligned", {2, 333, 16, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Allocator, RefusesBadPropertiesAndLateChanges)
{
    auto* allocator = new CMemAllocator;
    ALLOCATOR_PROPERTIES actual{};
    ALLOCATOR_PROPERTIES badAlign{1, 100, 3, 0};
    EXPECT_EQ(allocator->Commit(), VFW_E_SIZENOTSET);
    EXPECT_EQ(allocator->SetProperties(&badAlign, &actual), VFW_E_BADALIGN);
    ALLOCATOR_PROPERTIES good{0, 100, 1, 0};
    EXPECT_EQ(allocator->SetProperties(&good, &actual), S_OK);
    EXPECT_EQ(actual.cBuffers, 1);
    ASSERT_EQ(allocator->Commit(), S_OK);
    EXPECT_EQ(allocator->SetProperties(&good, &actual), VFW_E_ALREADY_COMMITTED);
    IMediaSample* sample = nullptr;
    ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(sample->SetActualDataLength(101), HRESULT(0x80040216u));
    EXPECT_EQ(sample->SetActualDataLength(60), S_OK);
    EXPECT_EQ(sample->GetActualDataLength(), 60);
    allocator->Decommit();
    ALLOCATOR_PROPERTIES bigger{1, 200, 1, 0};
    EXPECT_EQ(allocator->SetProperties(&bigger, &actual), VFW_E_BUFFERS_OUTSTANDING);
    sample->Release(); // back home: the pool may be laid out anew
    EXPECT_EQ(allocator->SetProperties(&bigger, &actual), S_OK);
    ASSERT_EQ(allocator->Commit(), S_OK);
    ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(sample->GetSize(), 200);
    EXPECT_EQ(sample->GetActualDataLength(), 200);
    sample->Release();
    allocator->Release();
}
