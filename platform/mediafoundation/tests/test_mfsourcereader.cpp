#include "mfguids.h"
#include "mfsourcereader.h"
#include "mftesthooks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kW = 10;
constexpr int kH = 8;
constexpr int kFrames = 5;

// Pixel (x, y) of frame k as R, G, B.
uint8_t sampleValue(int k, int x, int y, int c)
{
    return uint8_t(20 * k + 7 * x + 11 * y + 60 * c);
}

class MfSourceReader : public testing::Test
{
protected:
    void SetUp() override
    {
        QByteArray raw;
        for (int k = 0; k < kFrames; ++k)
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    for (int c = 0; c < 3; ++c)
                        raw.append(char(sampleValue(k, x, y, c)));
        QFile in(dir.filePath("in.rgb"));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write(raw);
        in.close();
        path = dir.filePath("raw.avi");
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "10x8", "-r", "25", "-i",
                                in.fileName(), "-c:v", "rawvideo", "-pix_fmt", "bgr24", path});
        ASSERT_TRUE(ffmpeg.waitForFinished(60000));
        ASSERT_EQ(ffmpeg.exitCode(), 0);
        ASSERT_EQ(MFCreateSourceReaderFromURL(path, nullptr, &reader), S_OK);
    }
    void TearDown() override
    {
        safeRelease(reader);
        mfTestHooks().reset();
    }
    HRESULT choose(const GUID& subtype)
    {
        IMFMediaType* type = nullptr;
        MFCreateMediaType(&type);
        type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
        type->SetGUID(MF_MT_SUBTYPE, subtype);
        const HRESULT hr = reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, nullptr, type);
        type->Release();
        return hr;
    }
    // Reads the next sample's rows top-down through the 2D view, and the signed pitch.
    std::vector<uint8_t> readRows(LONGLONG* time, LONG* pitch, int rowBytes)
    {
        DWORD flags = 0;
        IMFSample* sample = nullptr;
        EXPECT_EQ(reader->ReadSample(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, nullptr, &flags, time, &sample), S_OK);
        std::vector<uint8_t> rows;
        if (!sample)
            return rows;
        IMFMediaBuffer* buffer = nullptr;
        sample->ConvertToContiguousBuffer(&buffer);
        IMF2DBuffer* view = nullptr;
        EXPECT_EQ(buffer->QueryInterface(IID_IMF2DBuffer, reinterpret_cast<void**>(&view)), S_OK);
        BYTE* top = nullptr;
        view->Lock2D(&top, pitch);
        for (int y = 0; y < kH; ++y)
            rows.insert(rows.end(), top + y * *pitch, top + y * *pitch + rowBytes);
        view->Unlock2D();
        view->Release();
        buffer->Release();
        sample->Release();
        return rows;
    }

    QTemporaryDir dir;
    QString path;
    IMFSourceReader* reader = nullptr;
};

} // namespace

TEST_F(MfSourceReader, NativeTypeDescribesTheStream)
{
    IMFMediaType* native = nullptr;
    ASSERT_EQ(reader->GetNativeMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, &native), S_OK);
    GUID subtype;
    native->GetGUID(MF_MT_SUBTYPE, &subtype);
    EXPECT_EQ(subtype, MFVideoFormat_RGB24);
    UINT32 a = 0, b = 0;
    MFGetAttributeSize(native, MF_MT_FRAME_SIZE, &a, &b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(UINT32(kW), UINT32(kH)));
    MFGetAttributeRatio(native, MF_MT_FRAME_RATE, &a, &b);
    EXPECT_EQ(double(a) / b, 25.0);
    native->Release();
    EXPECT_EQ(reader->GetNativeMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 1, &native), MF_E_NO_MORE_TYPES);
    PROPVARIANT duration;
    ASSERT_EQ(reader->GetPresentationAttribute(MF_SOURCE_READER_MEDIASOURCE, MF_PD_DURATION, &duration), S_OK);
    EXPECT_EQ(duration.uhVal, UINT64(kFrames) * 400000);

    IMFSourceReader* none = nullptr;
    EXPECT_EQ(MFCreateSourceReaderFromURL(dir.filePath("in.rgb"), nullptr, &none), E_FAIL);
    EXPECT_EQ(MFCreateSourceReaderFromURL(dir.filePath("missing.avi"), nullptr, &none), E_FAIL);
}

// RGB24 samples hold B, G, R rows; bottom-up buffers and wider pitches keep every row in place;
// the stream ends with the flag, time 0 and no sample.
TEST_F(MfSourceReader, Rgb24RowsTimesAndEnd)
{
    struct Case
    {
        bool bottomUp;
        int extraPitch;
        LONG pitch;
    } const cases[] = {{false, 0, 32}, {true, 0, -32}, {false, 4, 36}};
    for (const Case& c : cases) {
        mfTestHooks().bottomUpBuffers = c.bottomUp;
        mfTestHooks().extraPitch = c.extraPitch;
        ASSERT_EQ(choose(MFVideoFormat_RGB24), S_OK);
        PROPVARIANT start;
        start.vt = VT_I8;
        start.hVal = 0;
        ASSERT_EQ(reader->SetCurrentPosition(GUID_NULL, start), S_OK);
        for (int k = 0; k < kFrames; ++k) {
            LONGLONG time = -1;
            LONG pitch = 0;
            const std::vector<uint8_t> rows = readRows(&time, &pitch, kW * 3);
            ASSERT_EQ(rows.size(), size_t(kW * kH * 3));
            EXPECT_EQ(time, k * 400000);
            EXPECT_EQ(pitch, c.pitch);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        ASSERT_EQ(rows[(y * kW + x) * 3 + ch], sampleValue(k, x, y, 2 - ch))
                            << "frame " << k << " x " << x << " y " << y << " pitch " << c.pitch;
        }
        DWORD flags = 0;
        LONGLONG time = -1;
        IMFSample* sample = nullptr;
        EXPECT_EQ(reader->ReadSample(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, nullptr, &flags, &time, &sample), S_OK);
        EXPECT_EQ(flags, MF_SOURCE_READERF_ENDOFSTREAM);
        EXPECT_EQ(time, 0);
        EXPECT_EQ(sample, nullptr);
    }
}

TEST_F(MfSourceReader, RestrictedSubtypesAndCurrentType)
{
    EXPECT_EQ(choose(MFVideoFormat_H264), MF_E_INVALIDMEDIATYPE);
    mfTestHooks().restrictSubtypes({MFVideoFormat_NV12});
    EXPECT_EQ(choose(MFVideoFormat_RGB24), MF_E_INVALIDMEDIATYPE);
    ASSERT_EQ(choose(MFVideoFormat_NV12), S_OK);
    IMFMediaType* current = nullptr;
    ASSERT_EQ(reader->GetCurrentMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, &current), S_OK);
    UINT32 stride = 0;
    EXPECT_EQ(current->GetUINT32(MF_MT_DEFAULT_STRIDE, &stride), S_OK);
    EXPECT_EQ(stride, UINT32(kW));
    current->Release();
}
