#include "allocator.h"
#include "bridgebinding.h"
#include "filterfixture.h"
#include "filtergraph.h"
#include "recorder.h"
#include "vcam.h"

#include "win32system.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fs = std::filesystem;

namespace {

IBaseFilter* createFilter()
{
    HRESULT hr = E_FAIL;
    IUnknown* created = CVCam::CreateInstance(nullptr, &hr);
    IBaseFilter* filter = nullptr;
    created->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    created->Release();
    return filter;
}

CVCamStream* streamOf(IBaseFilter* filter)
{
    return static_cast<CVCamStream*>(static_cast<CBasePin*>(filter->GetPin(0)));
}

// One committed buffer of the given size.
struct Sample
{
    explicit Sample(LONG size) : allocator(new CMemAllocator)
    {
        ALLOCATOR_PROPERTIES request{1, size, 1, 0}, actual{};
        allocator->SetProperties(&request, &actual);
        allocator->Commit();
        allocator->GetBuffer(&sample, nullptr, nullptr, 0);
        sample->GetPointer(&data);
    }
    ~Sample()
    {
        sample->Release();
        allocator->Decommit();
        allocator->Release();
    }
    CMemAllocator* allocator;
    IMediaSample* sample = nullptr;
    BYTE* data = nullptr;
};

constexpr LONG kFullHd = 1920 * 1080 * 3;

// A filter playing into a recorder that keeps the newest sample.
struct RunningGraph
{
    explicit RunningGraph(IBaseFilter* source) : graph(new CFilterGraph), recorder(new CSampleRecorder(true))
    {
        graph->AddFilter(source, "HostBridge");
        graph->AddFilter(recorder, "Recorder");
        connected = graph->ConnectDirect(source->GetPin(0), recorder->GetPin(0), nullptr);
        running = SUCCEEDED(connected) && SUCCEEDED(graph->Run()) && recorder->WaitForSamples(1);
    }
    ~RunningGraph()
    {
        graph->Stop();
        recorder->Release();
        graph->Release();
    }
    CFilterGraph* graph;
    CSampleRecorder* recorder;
    HRESULT connected;
    bool running;
};

class VCam : public ::testing::Test
{
protected:
    explicit VCam(const char* variant = "full", const char* filterFolder = "") : m_fake(variant)
    {
        fs::create_directories(m_fake.folder() / filterFolder);
        win32SetModuleFile("libCaptureFilter.so", (m_fake.folder() / filterFolder / "libCaptureFilter.so").string());
        win32ClearMessageBoxes();
        m_filter = createFilter();
        m_stream = streamOf(m_filter);
    }
    ~VCam() override { safeRelease(m_filter); }

    FakeBridge m_fake;
    IBaseFilter* m_filter = nullptr;
    CVCamStream* m_stream = nullptr;
};

// A filter whose own folder holds no bridge (the fake lies in another folder).
class VCamElsewhere : public VCam
{
protected:
    VCamElsewhere() : VCam("full", "elsewhere") {}
};

class VCamWithoutComInfo : public VCam
{
protected:
    VCamWithoutComInfo() : VCam("ComInfo") {}
};

struct TypeCase
{
    const char* name;
    int position;
    HRESULT result;
    LONG width, height;
};

class VCamMediaTypes : public VCam, public ::testing::WithParamInterface<TypeCase>
{
};

} // namespace

TEST_P(VCamMediaTypes, OffersTheTableInOrder)
{
    const TypeCase& c = GetParam();
    CMediaType type;
    ASSERT_EQ(m_stream->GetMediaType(c.position, &type), c.result);
    if (c.result != S_OK)
        return;
    const VIDEOINFOHEADER* info = videoInfo(type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(type.cbFormat, 88u);
    EXPECT_EQ(type.subtype, MEDIASUBTYPE_RGB24);
    EXPECT_EQ(info->bmiHeader.biWidth, c.width);
    EXPECT_EQ(info->bmiHeader.biHeight, c.height);
    EXPECT_EQ(info->bmiHeader.biSizeImage, DWORD(c.width * c.height * 3));
    EXPECT_EQ(info->AvgTimePerFrame, 1000000);
    EXPECT_FALSE(type.bTemporalCompression);
    EXPECT_TRUE(type.bFixedSizeSamples);
    EXPECT_EQ(type.lSampleSize, info->bmiHeader.biSizeImage);
}

INSTANTIATE_TEST_SUITE_P(Filter, VCamMediaTypes,
    ::testing::Values(TypeCase{"CurrentFirst", 0, S_OK, 1920, 1080}, TypeCase{"Entry1", 1, S_OK, 320, 240},
        TypeCase{"Entry5IsPortrait", 5, S_OK, 1200, 1600}, TypeCase{"Entry14", 14, S_OK, 5120, 3200},
        TypeCase{"PastTheEnd", 15, VFW_S_NO_MORE_ITEMS, 0, 0}, TypeCase{"Negative", -1, E_INVALIDARG, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VCam, StreamCapsDescribeEveryEntryButCountEight)
{
    int count = 0, size = 0;
    ASSERT_EQ(m_stream->GetNumberOfCapabilities(&count, &size), S_OK);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(size, 128);
    struct
    {
        int index;
        LONG width, height, maxBits;
    } const cases[] = {{0, 1920, 1080, 2147483647}, {1, 320, 240, 92160000}, {14, 5120, 3200, 2147483647}};
    for (const auto& c : cases) {
        AM_MEDIA_TYPE* type = nullptr;
        VIDEO_STREAM_CONFIG_CAPS caps{};
        ASSERT_EQ(m_stream->GetStreamCaps(c.index, &type, reinterpret_cast<BYTE*>(&caps)), S_OK);
        const VIDEOINFOHEADER* info = videoInfo(*type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->bmiHeader.biWidth, c.width);
        EXPECT_EQ(info->bmiHeader.biHeight, c.height);
        EXPECT_EQ(info->AvgTimePerFrame, 1000000);
        EXPECT_TRUE(type->bTemporalCompression);
        EXPECT_FALSE(type->bFixedSizeSamples);
        EXPECT_EQ(type->lSampleSize, DWORD(c.width * c.height * 3));
        EXPECT_EQ(caps.guid, FORMAT_VideoInfo);
        EXPECT_EQ(caps.InputSize.cx, c.width);
        EXPECT_EQ(caps.MaxOutputSize.cy, c.height);
        EXPECT_EQ(caps.MinOutputSize.cx, 80);
        EXPECT_EQ(caps.CropGranularityY, 60);
        EXPECT_EQ(caps.MinFrameInterval, 200000);
        EXPECT_EQ(caps.MaxFrameInterval, 50000000);
        EXPECT_EQ(caps.MinBitsPerSecond, 23040);
        EXPECT_EQ(caps.MaxBitsPerSecond, c.maxBits);
        DeleteMediaType(type);
    }
    AM_MEDIA_TYPE* type = nullptr;
    BYTE caps[128];
    EXPECT_EQ(m_stream->GetStreamCaps(15, &type, caps), VFW_S_NO_MORE_ITEMS);
    EXPECT_EQ(m_stream->GetStreamCaps(-1, &type, caps), E_INVALIDARG); // no read before the table
    EXPECT_EQ(type, nullptr);
}

TEST_F(VCam, PinCategoryProperty)
{
    GUID category{};
    DWORD returned = 0;
    EXPECT_EQ(m_stream->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 8, &returned), E_UNEXPECTED);
    EXPECT_EQ(m_stream->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16, &returned), S_OK);
    EXPECT_EQ(category, PIN_CATEGORY_CAPTURE);
    EXPECT_EQ(returned, 16u);
    EXPECT_EQ(m_stream->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, nullptr, 0, nullptr), E_POINTER);
    EXPECT_EQ(m_stream->Get(GUID_NULL, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16, &returned),
        E_PROP_SET_UNSUPPORTED);
    EXPECT_EQ(m_stream->Get(AMPROPSETID_Pin, 1, nullptr, 0, &category, 16, &returned), E_PROP_ID_UNSUPPORTED);
    DWORD support = 0;
    EXPECT_EQ(m_stream->QuerySupported(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, &support), S_OK);
    EXPECT_EQ(support, KSPROPERTY_SUPPORT_GET);
    EXPECT_EQ(m_stream->Set(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16), E_NOTIMPL);
}

// The filter's configuration queries toggle the bridge's window and are refused; the pin answers.
TEST_F(VCam, ConfigurationQueriesToggleTheBridgeWindow)
{
    const std::string created = m_fake.log();
    EXPECT_EQ(created,
        "Create(null, 0, \"" + (m_fake.folder() / "data/Vexcam/HostBridge.ini").string() + "\", 160, 120, 2, 24)\n");
    EXPECT_TRUE(fs::is_directory(m_fake.folder() / "data/Vexcam"));

    void* object = &object;
    EXPECT_EQ(m_filter->QueryInterface(IID_ISpecifyPropertyPages, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(m_fake.count("ComInfo("), 1);
    void* window = nullptr;
    int left = -1, top = -1, right = -1, bottom = -1;
    unsigned code = 0;
    long value = -1;
    const std::string line = m_fake.log().substr(created.size());
    ASSERT_EQ(std::sscanf(line.c_str(), "ComInfo(%p, {%d,%d,%d,%d}, %u, %ld)", &window, &left, &top, &right, &bottom,
                  &code, &value),
        7)
        << line;
    EXPECT_TRUE(isWindowHandle(window)); // the desktop
    EXPECT_EQ(left | top | right | bottom, 0);
    EXPECT_EQ(code, 8u);
    EXPECT_EQ(value, 0);

    for (const IID& iid : {IID_IAMStreamConfig, IID_IKsPropertySet, IID_IAMOpenProgress})
        EXPECT_EQ(m_filter->QueryInterface(iid, &object), E_NOINTERFACE);
    EXPECT_EQ(m_fake.count("ComInfo("), 4);

    IAMStreamConfig* config = nullptr;
    ASSERT_EQ(m_filter->GetPin(0)->QueryInterface(IID_IAMStreamConfig, reinterpret_cast<void**>(&config)), S_OK);
    config->Release();
    EXPECT_EQ(m_fake.count("ComInfo("), 4);
    EXPECT_TRUE(win32MessageBoxes().empty());
}

TEST_F(VCamWithoutComInfo, SaysCameraNotFoundAndFillsNothing)
{
    void* object = nullptr;
    EXPECT_EQ(m_filter->QueryInterface(IID_ISpecifyPropertyPages, &object), E_NOINTERFACE);
    const auto boxes = win32MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Camera not found");
    EXPECT_EQ(boxes[0].caption, "Please Install Camerasoftware");
    EXPECT_EQ(m_fake.count("Create("), 0); // binding stopped at the missing name
    Sample s(kFullHd);
    EXPECT_EQ(m_stream->FillBuffer(s.sample), E_FAIL);
}

// No search beyond the filter's folder: without a bridge there the filter has no camera.
TEST_F(VCamElsewhere, LoadsTheBridgeOnlyFromItsOwnFolder)
{
    EXPECT_EQ(m_fake.log(), "");
    Sample s(kFullHd);
    EXPECT_EQ(m_stream->FillBuffer(s.sample), E_FAIL);
    void* object = nullptr;
    EXPECT_EQ(m_filter->QueryInterface(IID_IAMStreamConfig, &object), E_NOINTERFACE);
    ASSERT_EQ(win32MessageBoxes().size(), 1u);
    EXPECT_EQ(win32MessageBoxes()[0].text, "Camera not found");
}

// Each of the 160 x 120 pixels fills a 12 x 9 block; the frame's top row is the sample's last.
TEST_F(VCam, StretchesTheNewestFrameIntoTheSample)
{
    std::vector<unsigned char> frame(160 * 120 * 3);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            unsigned char* p = &frame[size_t(y * 160 + x) * 3];
            p[0] = BYTE(x);
            p[1] = BYTE(y);
            p[2] = y == 0 ? 255 : BYTE(x ^ y);
        }
    }
    m_fake.setFrame(160, 120, 24, frame.data());
    m_fake.setPicture(1);
    Sample s(kFullHd);
    ASSERT_EQ(m_stream->FillBuffer(s.sample), S_OK);
    EXPECT_EQ(s.sample->GetActualDataLength(), kFullHd);
    REFERENCE_TIME start = -1, end = -1;
    EXPECT_EQ(s.sample->GetTime(&start, &end), S_OK);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1000000);
    EXPECT_EQ(s.sample->IsSyncPoint(), S_OK);
    int wrong = 0;
    for (int row = 0; row < 1080 && wrong < 5; ++row) {
        const int sourceY = (1079 - row) / 9;
        for (int x = 0; x < 1920; ++x) {
            const BYTE* out = s.data + size_t(row) * 1920 * 3 + size_t(x) * 3;
            const unsigned char* in = &frame[size_t(sourceY * 160 + x / 12) * 3];
            if (std::memcmp(out, in, 3) != 0 && ++wrong <= 5)
                ADD_FAILURE() << "row " << row << " column " << x;
        }
    }
    const BYTE* lastRow = s.data + size_t(1079) * 1920 * 3;
    EXPECT_EQ(lastRow[2], 255); // red
    EXPECT_EQ(lastRow[1], 0);
}

TEST_F(VCam, GreyFramesGoThroughTheGreyPalette)
{
    std::vector<unsigned char> frame(160 * 120, 200);
    m_fake.setFrame(160, 120, 8, frame.data());
    m_fake.setPicture(3);
    Sample s(kFullHd);
    ASSERT_EQ(m_stream->FillBuffer(s.sample), S_OK);
    EXPECT_EQ(std::count(s.data, s.data + kFullHd, BYTE(200)), kFullHd);
}

// Same picture number: the sample keeps what it had and the bridge is not asked for the frame.
TEST_F(VCam, AnUnchangedPictureCopiesNothing)
{
    std::vector<unsigned char> frame(160 * 120 * 3, 90);
    m_fake.setFrame(160, 120, 24, frame.data());
    m_fake.setPicture(7);
    Sample s(kFullHd);
    ASSERT_EQ(m_stream->FillBuffer(s.sample), S_OK);
    EXPECT_EQ(m_fake.frameCalls(), 1);
    EXPECT_EQ(m_fake.count("GetFrame(7)"), 1);
    std::memset(s.data, 0x11, size_t(kFullHd));
    ASSERT_EQ(m_stream->FillBuffer(s.sample), S_OK);
    EXPECT_EQ(m_fake.frameCalls(), 1);
    EXPECT_EQ(std::count(s.data, s.data + kFullHd, BYTE(0x11)), kFullHd);
    REFERENCE_TIME start = -1, end = -1;
    s.sample->GetTime(&start, &end);
    EXPECT_EQ(start, 1000000); // time still advances
}

// A failed surface leaves the sizes uncached, so the next sample builds it again.
TEST_F(VCam, GdiFailureIsRetriedOnTheNextSample)
{
    m_fake.setAdvance(true);
    const int objectsBefore = gdiObjectCount();
    Sample s(kFullHd);
    int width = 160;
    for (GdiCall failing : {GdiCall::CreateCompatibleDC, GdiCall::CreateDIBSection, GdiCall::SelectObject}) {
        width = width == 160 ? 320 : 160; // a new frame size makes the surface be built again
        std::vector<unsigned char> frame(size_t(width) * 120 * 3, BYTE(width / 4));
        m_fake.setFrame(width, 120, 24, frame.data());
        gdiFailNext(failing);
        EXPECT_EQ(m_stream->FillBuffer(s.sample), E_FAIL);
        std::memset(s.data, 0, size_t(kFullHd));
        ASSERT_EQ(m_stream->FillBuffer(s.sample), S_OK);
        EXPECT_EQ(s.data[0], BYTE(width / 4));
    }
    safeRelease(m_filter);
    EXPECT_EQ(gdiObjectCount(), objectsBefore);
}

TEST_F(VCam, ShortSamplesGetWhatFits)
{
    std::vector<unsigned char> frame(160 * 120 * 3, 60);
    m_fake.setFrame(160, 120, 24, frame.data());
    m_fake.setPicture(2);
    Sample s(1000);
    ASSERT_EQ(m_stream->FillBuffer(s.sample), S_OK);
    EXPECT_EQ(s.sample->GetActualDataLength(), 1000);
    EXPECT_EQ(std::count(s.data, s.data + 1000, BYTE(60)), 1000);
}

// A type whose image-size field claims more than its rows hold copies only what the surface has.
TEST_F(VCam, ALyingImageSizeIsNotTrusted)
{
    CMediaType lying;
    outputMediaType(&lying, 320, 240);
    reinterpret_cast<VIDEOINFOHEADER*>(lying.pbFormat)->bmiHeader.biSizeImage = 999999;
    ASSERT_EQ(m_stream->SetFormat(&lying), S_OK);
    std::vector<unsigned char> frame(160 * 120 * 3, 50);
    m_fake.setFrame(160, 120, 24, frame.data());
    m_fake.setPicture(4);
    Sample s(kFullHd);
    ASSERT_EQ(m_stream->FillBuffer(s.sample), S_OK);
    EXPECT_EQ(s.sample->GetActualDataLength(), 320 * 240 * 3);
    EXPECT_EQ(s.data[320 * 240 * 3 - 1], 50);
}

TEST_F(VCam, SetFormatChangesOnlyForAnotherSize)
{
    EXPECT_EQ(m_stream->SetFormat(nullptr), S_OK);
    AM_MEDIA_TYPE* same = nullptr;
    AM_MEDIA_TYPE* small = nullptr;
    BYTE caps[128];
    ASSERT_EQ(m_stream->GetStreamCaps(0, &same, caps), S_OK);
    ASSERT_EQ(m_stream->GetStreamCaps(1, &small, caps), S_OK);
    EXPECT_EQ(m_stream->SetFormat(same), S_OK);
    AM_MEDIA_TYPE* current = nullptr;
    ASSERT_EQ(m_stream->GetFormat(&current), S_OK);
    EXPECT_FALSE(current->bTemporalCompression); // still the constructed type
    DeleteMediaType(current);
    EXPECT_EQ(m_stream->SetFormat(small), S_OK);
    ASSERT_EQ(m_stream->GetFormat(&current), S_OK);
    EXPECT_EQ(videoInfo(*current)->bmiHeader.biWidth, 320);
    DeleteMediaType(current);
    CMediaType first;
    ASSERT_EQ(m_stream->GetMediaType(0, &first), S_OK);
    EXPECT_EQ(videoInfo(first)->bmiHeader.biHeight, 240);
    DeleteMediaType(same);
    DeleteMediaType(small);
}

// The bridge is loaded once and deleted only when the last filter goes; the other streams on.
TEST_F(VCam, TwoFiltersShareOneBridge)
{
    std::vector<unsigned char> frame(160 * 120 * 3, 70);
    m_fake.setFrame(160, 120, 24, frame.data());
    m_fake.setAdvance(true);
    IBaseFilter* second = createFilter();
    EXPECT_EQ(m_fake.count("Create("), 1);

    {
        RunningGraph g(second);
        second->Release(); // the graph holds it now
        ASSERT_TRUE(g.running);
        safeRelease(m_filter); // the first filter goes while the second streams
        EXPECT_EQ(m_fake.count("Delete("), 0);
        EXPECT_TRUE(g.recorder->WaitForSamples(3));
        g.graph->Stop();
        const RecorderReport report = g.recorder->Report();
        EXPECT_TRUE(report.faults.empty()) << report.faults.front();
        EXPECT_EQ(report.lastLength, kFullHd);
        EXPECT_EQ(g.recorder->LastSample().at(0), 70);
    }
    EXPECT_EQ(m_fake.count("Delete("), 1);
    EXPECT_EQ(m_fake.count("Create("), 1);
}

// A new size asked for while the graph runs: the graph reconnects the pin with it and streams on.
TEST_F(VCam, SetFormatWhileRunningReconnects)
{
    m_fake.setAdvance(true);
    std::vector<unsigned char> frame(160 * 120 * 3, 30);
    m_fake.setFrame(160, 120, 24, frame.data());
    RunningGraph g(m_filter);
    ASSERT_TRUE(g.running);
    CFilterGraph* graph = g.graph;
    CSampleRecorder* recorder = g.recorder;
    AM_MEDIA_TYPE* small = nullptr;
    BYTE caps[128];
    ASSERT_EQ(m_stream->GetStreamCaps(1, &small, caps), S_OK);
    EXPECT_EQ(m_stream->SetFormat(small), S_OK);
    DeleteMediaType(small);
    EXPECT_EQ(graph->ReconnectCount(), 1);
    VIDEOINFOHEADER format{};
    ASSERT_TRUE(recorder->ConnectedFormat(&format));
    EXPECT_EQ(format.bmiHeader.biWidth, 320);
    EXPECT_TRUE(recorder->WaitForSamples(recorder->Report().samples + 1));
    graph->Stop();
    const RecorderReport report = recorder->Report();
    EXPECT_EQ(report.lastLength, 320 * 240 * 3);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
}
