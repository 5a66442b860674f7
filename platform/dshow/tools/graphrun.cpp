// graphrun --filter NAME [--seconds N] [--dump FILE.bmp]
// Creates the registered video-input filter NAME, connects its first pin to the sample recorder,
// runs the graph for N seconds (default 3) and prints the connected type, the sample count, the
// sample size and any fault; --dump writes the newest sample as a BMP file.
#include "filtergraph.h"
#include "filtermapper.h"
#include "recorder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: graphrun --filter NAME [--seconds N] [--dump FILE.bmp]\n");
    return 2;
}

int run(const std::string& name, double seconds, const std::string& dump)
{
    CLSID clsid{};
    bool found = false;
    for (const RegisteredFilter& filter : registeredFilters(CLSID_VideoInputDeviceCategory)) {
        if (filter.name == name) {
            clsid = filter.clsid;
            found = true;
            break;
        }
    }
    if (!found) {
        std::fprintf(stderr, "graphrun: no video input \"%s\" registered\n", name.c_str());
        return 1;
    }
    IBaseFilter* source = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(&source));
    if (FAILED(hr)) {
        std::fprintf(stderr, "graphrun: cannot create \"%s\": 0x%08X\n", name.c_str(), unsigned(hr));
        return 1;
    }
    auto* graph = new CFilterGraph;
    auto* recorder = new CSampleRecorder(!dump.empty());
    graph->AddFilter(source, name.c_str());
    graph->AddFilter(recorder, "Recorder");
    int status = 1;
    hr = source->GetPinCount() > 0 ? graph->ConnectDirect(source->GetPin(0), recorder->GetPin(0), nullptr) : E_FAIL;
    VIDEOINFOHEADER format{};
    if (FAILED(hr) || !recorder->ConnectedFormat(&format)) {
        std::fprintf(stderr, "graphrun: cannot connect: 0x%08X\n", unsigned(hr));
    } else {
        std::printf("RGB24 %dx%d AvgTimePerFrame %lld\n", format.bmiHeader.biWidth, format.bmiHeader.biHeight,
            static_cast<long long>(format.AvgTimePerFrame));
        hr = graph->Run();
        if (SUCCEEDED(hr))
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        graph->Stop();
        const RecorderReport report = recorder->Report();
        std::printf("%d samples of %d bytes\n", report.samples, report.lastLength);
        for (const std::string& fault : report.faults)
            std::printf("fault: %s\n", fault.c_str());
        status = SUCCEEDED(hr) && report.samples > 0 && report.faults.empty() ? 0 : 1;
        if (!dump.empty() && !recorder->DumpBmp(dump)) {
            std::fprintf(stderr, "graphrun: cannot write %s\n", dump.c_str());
            status = 1;
        }
    }
    recorder->Release();
    source->Release();
    graph->Release(); // disconnects and lets the filters go
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    std::string name, dump;
    double seconds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--filter")
            name = argv[i + 1];
        else if (option == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (option == "--dump")
            dump = argv[i + 1];
        else
            return usage();
    }
    if (name.empty() || argc % 2 == 0 || seconds <= 0)
        return usage();
    CoInitialize(nullptr);
    const int status = run(name, seconds, dump);
    CoFreeUnusedLibraries();
    CoUninitialize();
    return status;
}
