#include "mfguids.h"
#include "mfobjects.h"
#include "mftesthooks.h"

#include <gtest/gtest.h>

TEST(MfObjects, AttributesFailForMissingKeysAndPackPairsHighFirst)
{
    IMFMediaType* type = nullptr;
    ASSERT_EQ(MFCreateMediaType(&type), S_OK);
    UINT32 value = 0;
    EXPECT_EQ(type->GetUINT32(MF_MT_AVG_BITRATE, &value), MF_E_ATTRIBUTENOTFOUND);
    BOOL compressed = 0;
    EXPECT_EQ(type->IsCompressedFormat(&compressed), MF_E_ATTRIBUTENOTFOUND);
    ASSERT_EQ(MFSetAttributeSize(type, MF_MT_FRAME_SIZE, 640, 480), S_OK);
    UINT64 packed = 0;
    ASSERT_EQ(type->GetUINT64(MF_MT_FRAME_SIZE, &packed), S_OK);
    EXPECT_EQ(packed, (UINT64(640) << 32) | 480);
    EXPECT_EQ(type->GetUINT32(MF_MT_FRAME_SIZE, &value), MF_E_INVALIDTYPE);
    UINT32 num = 0, den = 0;
    ASSERT_EQ(MFSetAttributeRatio(type, MF_MT_FRAME_RATE, 30000, 1001), S_OK);
    ASSERT_EQ(MFGetAttributeRatio(type, MF_MT_FRAME_RATE, &num, &den), S_OK);
    EXPECT_EQ(num, 30000u);
    EXPECT_EQ(den, 1001u);
    for (const GUID& subtype : {MFVideoFormat_RGB24, MFVideoFormat_NV12, MFVideoFormat_AYUV}) {
        type->SetGUID(MF_MT_SUBTYPE, subtype);
        ASSERT_EQ(type->IsCompressedFormat(&compressed), S_OK);
        EXPECT_FALSE(compressed);
    }
    type->SetGUID(MF_MT_SUBTYPE, MFVideoFormat_H264);
    type->IsCompressedFormat(&compressed);
    EXPECT_TRUE(compressed);
    EXPECT_EQ(type->Release(), 0u);
    EXPECT_EQ(MFVideoFormat_NV12.Data1, mfFourCC('N', 'V', '1', '2'));
}

TEST(MfObjects, FrameRatesAndStrides)
{
    UINT64 average = 0;
    MFFrameRateToAverageTimePerFrame(25, 1, &average);
    EXPECT_EQ(average, 400000u);
    MFFrameRateToAverageTimePerFrame(30000, 1001, &average);
    EXPECT_EQ(average, 333667u);
    UINT32 num = 0, den = 0;
    MFAverageTimePerFrameToFrameRate(333667, &num, &den);
    EXPECT_EQ(std::make_pair(num, den), std::make_pair(30000u, 1001u));
    MFAverageTimePerFrameToFrameRate(400000, &num, &den);
    EXPECT_EQ(std::make_pair(num, den), std::make_pair(25u, 1u));

    struct Row
    {
        DWORD format;
        LONG stride;
    } const rows[] = {{20, 32}, {41, 12}, {mfFourCC('U', 'Y', 'V', 'Y'), 20}, {22, 40}, {21, 40},
                      {mfFourCC('A', 'Y', 'U', 'V'), 40}, {mfFourCC('N', 'V', '1', '2'), 10},
                      {mfFourCC('Y', 'V', '1', '2'), 10}};
    for (const Row& row : rows) {
        LONG stride = 0;
        ASSERT_EQ(MFGetStrideForBitmapInfoHeader(row.format, 10, &stride), S_OK) << row.format;
        EXPECT_EQ(stride, row.stride) << row.format;
    }
}

TEST(MfObjects, SamplesHoldBuffersAndTimes)
{
    IMFSample* sample = nullptr;
    IMFMediaBuffer* buffer = nullptr;
    ASSERT_EQ(MFCreateSample(&sample), S_OK);
    ASSERT_EQ(MFCreateMemoryBuffer(16, &buffer), S_OK);
    BYTE* bytes = nullptr;
    DWORD max = 0;
    ASSERT_EQ(buffer->Lock(&bytes, &max, nullptr), S_OK);
    EXPECT_EQ(max, 16u);
    buffer->Unlock();
    EXPECT_EQ(buffer->SetCurrentLength(17), E_INVALIDARG);
    sample->AddBuffer(buffer);
    buffer->Release();
    LONGLONG time = 0;
    EXPECT_EQ(sample->GetSampleTime(&time), MF_E_ATTRIBUTENOTFOUND);
    sample->SetSampleTime(400000);
    sample->GetSampleTime(&time);
    EXPECT_EQ(time, 400000);
    IMFMediaBuffer* contiguous = nullptr;
    ASSERT_EQ(sample->ConvertToContiguousBuffer(&contiguous), S_OK);
    EXPECT_EQ(contiguous, buffer);
    contiguous->Release();
    sample->Release();
}

TEST(MfObjects, StartupCountsAndCanBeMadeToFail)
{
    const int before = mfStartupCount();
    EXPECT_EQ(MFStartup(MF_VERSION, MFSTARTUP_FULL), S_OK);
    EXPECT_EQ(mfStartupCount(), before + 1);
    mfTestHooks().failStartup = true;
    EXPECT_TRUE(FAILED(MFStartup(MF_VERSION, MFSTARTUP_FULL)));
    mfTestHooks().reset();
    MFShutdown();
    EXPECT_EQ(mfStartupCount(), before);
}
