#pragma once

// The test graph's sink: accepts RGB24 video-info types, holds each sample until its start time
// on the graph's steady clock, counts and checks the samples and keeps the newest for a BMP dump.
#include "basefilter.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct RecorderReport
{
    int samples = 0;
    LONG lastLength = 0;
    std::vector<std::string> faults; // one line per sample that broke a rule
};

class CSampleRecorder : public CBaseFilter
{
public:
    // keepLast: copy each sample so the newest can be written out.
    explicit CSampleRecorder(bool keepLast);

    HRESULT Stop() override;
    HRESULT Run(REFERENCE_TIME start) override;

    RecorderReport Report();
    // The connected type's video header; false when not connected.
    bool ConnectedFormat(VIDEOINFOHEADER* format);
    // The newest kept sample as a BMP file with the connection's bitmap header.
    bool DumpBmp(const std::string& path);
    // Waits until n samples arrived or the filter stopped.
    bool WaitForSamples(int n);

private:
    class Pin;
    friend class Pin;
    ~CSampleRecorder() override;
    HRESULT receive(IMediaSample* sample);

    Pin* m_pin;
    bool m_keepLast;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = true;
    REFERENCE_TIME m_lastStart = -1;
    RecorderReport m_report;
    std::vector<BYTE> m_last;
};

// The steady clock in 100 ns units, shared by the graph (start times) and the recorder (holding).
REFERENCE_TIME steadyNow();
