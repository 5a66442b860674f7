#include "filtergraph.h"
#include "recorder.h"
#include "source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr CLSID CLSID_TestSource = {0x7A1B2C3D, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};

// Offers a 16-bit type first (the recorder refuses it), then RGB24 at its size; paints each
// frame with its index.
class TestStream : public CSourceStream
{
public:
    TestStream(CSource* filter, REFERENCE_TIME period, bool only16 = false)
        : CSourceStream("test", nullptr, filter, "Out"), m_period(period), m_only16(only16)
    {
        makeType(&m_mt, 24);
    }

    HRESULT GetMediaType(int position, CMediaType* type) override
    {
        if (position < 0)
            return E_INVALIDARG;
        if (position > (m_only16 ? 0 : 1))
            return VFW_S_NO_MORE_ITEMS;
        makeType(type, position == 0 ? 16 : 24);
        return S_OK;
    }
    HRESULT CheckMediaType(const CMediaType* type) override { return videoInfo(*type) ? S_OK : E_INVALIDARG; }
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override
    {
        request->cBuffers = 2;
        request->cbBuffer = LONG(dibImageSize(videoInfo(m_mt)->bmiHeader));
        ALLOCATOR_PROPERTIES actual{};
        const HRESULT hr = allocator->SetProperties(request, &actual);
        return FAILED(hr) ? hr : actual.cbBuffer >= request->cbBuffer ? S_OK : E_FAIL;
    }
    HRESULT OnThreadCreate() override
    {
        m_time = 0;
        return S_OK;
    }
    HRESULT FillBuffer(IMediaSample* sample) override
    {
        REFERENCE_TIME start = m_time, end = m_time + m_period;
        m_time = end;
        sample->SetTime(&start, &end);
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        const LONG size = LONG(dibImageSize(videoInfo(m_mt)->bmiHeader));
        std::fill(data, data + size, BYTE(start / m_period));
        return sample->SetActualDataLength(size);
    }
    void Resize(LONG width, LONG height)
    {
        m_width = width;
        m_height = height;
        makeType(&m_mt, 24);
    }

private:
    void makeType(CMediaType* type, WORD bits)
    {
        type->SetType(&MEDIATYPE_Video);
        type->SetSubtype(bits == 24 ? &MEDIASUBTYPE_RGB24 : &GUID_NULL);
        type->SetFormatType(&FORMAT_VideoInfo);
        auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
        info->AvgTimePerFrame = m_period;
        info->bmiHeader = {40, m_width, m_height, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
        info->bmiHeader.biSizeImage = dibImageSize(info->bmiHeader);
        type->SetSampleSize(info->bmiHeader.biSizeImage);
    }

    REFERENCE_TIME m_period;
    bool m_only16;
    REFERENCE_TIME m_time = 0;
    LONG m_width = 64;
    LONG m_height = 48;
};

class TestSource : public CSource
{
public:
    explicit TestSource(REFERENCE_TIME period, bool only16 = false) : CSource("Test source", nullptr, CLSID_TestSource)
    {
        m_stream = new TestStream(this, period, only16);
    }
    TestStream* m_stream;
};

struct Graph
{
    explicit Graph(REFERENCE_TIME period, bool only16 = false, bool keep = true)
        : graph(new CFilterGraph), source(new TestSource(period, only16)), recorder(new CSampleRecorder(keep))
    {
        graph->AddFilter(source, "Source");
        graph->AddFilter(recorder, "Recorder");
    }
    ~Graph()
    {
        source->Release();
        recorder->Release();
        graph->Release();
    }
    HRESULT connect() { return graph->ConnectDirect(source->GetPin(0), recorder->GetPin(0), nullptr); }

    CFilterGraph* graph;
    TestSource* source;
    CSampleRecorder* recorder;
};

} // namespace

// The recorder refuses the first offer and takes the second; samples arrive in order and whole.
TEST(TwoFilterGraph, NegotiatesRunsAndDumpsTheNewestSample)
{
    Graph g(100000); // 10 ms
    ASSERT_EQ(g.connect(), S_OK);
    EXPECT_EQ(g.connect(), VFW_E_ALREADY_CONNECTED);
    VIDEOINFOHEADER format{};
    ASSERT_TRUE(g.recorder->ConnectedFormat(&format));
    EXPECT_EQ(format.bmiHeader.biBitCount, 24);
    EXPECT_EQ(format.bmiHeader.biWidth, 64);
    ASSERT_EQ(g.graph->Run(), S_OK);
    EXPECT_TRUE(g.recorder->WaitForSamples(5));
    g.graph->Stop();
    const RecorderReport report = g.recorder->Report();
    EXPECT_GE(report.samples, 5);
    EXPECT_EQ(report.lastLength, 64 * 48 * 3);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();

    const fs::path bmp = fs::temp_directory_path() / ("dshow-" + std::to_string(::getpid()) + ".bmp");
    ASSERT_TRUE(g.recorder->DumpBmp(bmp.string()));
    std::ifstream in(bmp, std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(bmp);
    ASSERT_EQ(file.size(), 54u + 64 * 48 * 3);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[10], 54);
    EXPECT_EQ(BYTE(file[54]), BYTE(report.samples - 1)); // the newest frame's index
}

// A running graph asked to reconnect stops, negotiates the source's new type and goes on.
TEST(TwoFilterGraph, ReconnectWhileRunningTakesTheNewType)
{
    Graph g(100000, false, false);
    ASSERT_EQ(g.connect(), S_OK);
    ASSERT_EQ(g.graph->Run(), S_OK);
    ASSERT_TRUE(g.recorder->WaitForSamples(2));
    EXPECT_EQ(g.source->m_stream->Disconnect(), VFW_E_NOT_STOPPED);
    g.source->m_stream->Resize(32, 16);
    ASSERT_EQ(g.graph->Reconnect(g.source->m_stream), S_OK);
    VIDEOINFOHEADER format{};
    ASSERT_TRUE(g.recorder->ConnectedFormat(&format));
    EXPECT_EQ(format.bmiHeader.biWidth, 32);
    const int before = g.recorder->Report().samples;
    EXPECT_TRUE(g.recorder->WaitForSamples(before + 2));
    g.graph->Stop();
    const RecorderReport report = g.recorder->Report();
    EXPECT_EQ(report.lastLength, 32 * 16 * 3);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    EXPECT_EQ(g.graph->ReconnectCount(), 1);
}

// A sample held for its far start time does not keep Stop waiting.
TEST(TwoFilterGraph, StopReleasesAHeldSample)
{
    Graph g(100000000); // 10 s per frame
    ASSERT_EQ(g.connect(), S_OK);
    ASSERT_EQ(g.graph->Run(), S_OK);
    ASSERT_TRUE(g.recorder->WaitForSamples(1)); // the first is due at once
    g.graph->Stop();
    EXPECT_EQ(g.recorder->Report().samples, 1);
}

TEST(TwoFilterGraph, NoAcceptableTypeLeavesPinsFree)
{
    Graph g(100000, true);
    EXPECT_EQ(g.connect(), VFW_E_NO_ACCEPTABLE_TYPES);
    IPin* peer = nullptr;
    EXPECT_EQ(g.source->GetPin(0)->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
    EXPECT_EQ(g.recorder->GetPin(0)->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
}
