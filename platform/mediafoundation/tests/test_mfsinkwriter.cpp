#include "mfguids.h"
#include "mfsinkwriter.h"
#include "mftesthooks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

IMFMediaType* videoType(const GUID& subtype, UINT32 width = 64, UINT32 height = 48)
{
    IMFMediaType* type = nullptr;
    MFCreateMediaType(&type);
    type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
    type->SetGUID(MF_MT_SUBTYPE, subtype);
    type->SetUINT32(MF_MT_AVG_BITRATE, 1000000);
    MFSetAttributeSize(type, MF_MT_FRAME_SIZE, width, height);
    MFSetAttributeRatio(type, MF_MT_FRAME_RATE, 25, 1);
    return type;
}

struct StreamCase
{
    const char* name;
    GUID output;
    const char* file;
    HRESULT expected;
};

class SinkWriterStreams : public testing::TestWithParam<StreamCase>
{
};

} // namespace

TEST(MfSinkWriter, CreationNeedsAWritableFolderAndAKnownSuffix)
{
    QTemporaryDir dir;
    IMFSinkWriter* writer = nullptr;
    EXPECT_EQ(MFCreateSinkWriterFromURL(dir.filePath("missing/a.wmv"), nullptr, nullptr, &writer), E_FAIL);
    EXPECT_EQ(writer, nullptr);
    EXPECT_EQ(MFCreateSinkWriterFromURL(dir.filePath("a.avi"), nullptr, nullptr, &writer), E_FAIL);
    ASSERT_EQ(MFCreateSinkWriterFromURL(dir.filePath("a.wmv"), nullptr, nullptr, &writer), S_OK);
    EXPECT_FALSE(writer->usesHardwareEncoder());
    writer->Release();
    EXPECT_FALSE(QFile::exists(dir.filePath("a.wmv"))); // nothing written before BeginWriting
}

TEST_P(SinkWriterStreams, EncoderFollowsTheOutputSubtype)
{
    QTemporaryDir dir;
    IMFSinkWriter* writer = nullptr;
    ASSERT_EQ(MFCreateSinkWriterFromURL(dir.filePath(GetParam().file), nullptr, nullptr, &writer), S_OK);
    IMFMediaType* type = videoType(GetParam().output);
    DWORD index = 99;
    EXPECT_EQ(writer->AddStream(type, &index), GetParam().expected);
    if (SUCCEEDED(GetParam().expected)) {
        EXPECT_EQ(index, 0u);
    }
    type->Release();
    writer->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Subtypes, SinkWriterStreams,
    testing::Values(StreamCase{"Wmv1", MFVideoFormat_WMV1, "a.wmv", S_OK},
                    StreamCase{"Wmv2", MFVideoFormat_WMV2, "a.wmv", S_OK},
                    StreamCase{"H264InMp4", MFVideoFormat_H264, "a.mp4", S_OK},
                    StreamCase{"Wmv3", MFVideoFormat_WMV3, "a.wmv", MF_E_TOPO_CODEC_NOT_FOUND},
                    StreamCase{"Wvc1", MFVideoFormat_WVC1, "a.wmv", MF_E_TOPO_CODEC_NOT_FOUND},
                    StreamCase{"Uncompressed", MFVideoFormat_RGB24, "a.wmv", MF_E_INVALIDMEDIATYPE}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(MfSinkWriter, WithoutSoftwareH264EncoderH264HasNoCodec)
{
    QTemporaryDir dir;
    mfTestHooks().softwareH264Available = false;
    IMFSinkWriter* writer = nullptr;
    ASSERT_EQ(MFCreateSinkWriterFromURL(dir.filePath("a.mp4"), nullptr, nullptr, &writer), S_OK);
    IMFMediaType* type = videoType(MFVideoFormat_H264);
    DWORD index = 0;
    EXPECT_EQ(writer->AddStream(type, &index), MF_E_TOPO_CODEC_NOT_FOUND);
    mfTestHooks().reset();
    type->Release();
    writer->Release();
}

TEST(MfSinkWriter, InputTypeAndOrderOfCalls)
{
    QTemporaryDir dir;
    IMFSinkWriter* writer = nullptr;
    ASSERT_EQ(MFCreateSinkWriterFromURL(dir.filePath("a.wmv"), nullptr, nullptr, &writer), S_OK);
    EXPECT_EQ(writer->BeginWriting(), MF_E_INVALIDREQUEST);
    IMFMediaType* out = videoType(MFVideoFormat_WMV2);
    DWORD index = 0;
    ASSERT_EQ(writer->AddStream(out, &index), S_OK);
    for (const GUID& refused : {MFVideoFormat_RGB32, MFVideoFormat_I420}) {
        IMFMediaType* in = videoType(refused);
        EXPECT_EQ(writer->SetInputMediaType(index, in, nullptr), MF_E_INVALIDMEDIATYPE);
        in->Release();
    }
    IMFMediaType* wrongSize = videoType(MFVideoFormat_RGB24, 32, 48);
    EXPECT_EQ(writer->SetInputMediaType(index, wrongSize, nullptr), MF_E_INVALIDMEDIATYPE);
    wrongSize->Release();
    mfTestHooks().throwOnSetInputMediaType = true;
    IMFMediaType* in = videoType(MFVideoFormat_RGB24);
    EXPECT_THROW(writer->SetInputMediaType(index, in, nullptr), std::exception);
    mfTestHooks().reset();
    ASSERT_EQ(writer->SetInputMediaType(index, in, nullptr), S_OK);
    ASSERT_EQ(writer->BeginWriting(), S_OK);

    // A buffer shorter than one frame is refused; a whole frame is taken.
    IMFSample* sample = nullptr;
    IMFMediaBuffer* buffer = nullptr;
    MFCreateSample(&sample);
    MFCreateMemoryBuffer(64 * 48 * 3, &buffer);
    buffer->SetCurrentLength(64 * 48 * 3 - 1);
    sample->AddBuffer(buffer);
    sample->SetSampleTime(0);
    EXPECT_EQ(writer->WriteSample(index, sample), MF_E_BUFFERTOOSMALL);
    buffer->SetCurrentLength(64 * 48 * 3);
    EXPECT_EQ(writer->WriteSample(index, sample), S_OK);
    EXPECT_EQ(writer->Finalize(), S_OK);
    EXPECT_EQ(writer->Finalize(), MF_E_INVALIDREQUEST);
    EXPECT_GT(QFile(dir.filePath("a.wmv")).size(), 0);
    buffer->Release();
    sample->Release();
    in->Release();
    out->Release();
    writer->Release();
}
