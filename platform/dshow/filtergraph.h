#pragma once

// A small graph: filters joined in order, connected output to input, run on one steady clock.
// Stop goes downstream first so a sink holding a sample lets the source's thread go.
#include "dshowtypes.h"

#include <mutex>
#include <vector>

class CFilterGraph : public IFilterGraph
{
public:
    CFilterGraph() = default;

    HRESULT QueryInterface(const IID& iid, void** object) override;
    HRESULT AddFilter(IBaseFilter* filter, const char* name) override;
    HRESULT RemoveFilter(IBaseFilter* filter) override;
    HRESULT ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) override;
    // Breaks the pin's connection and makes it again, stopping and resuming a running graph.
    HRESULT Reconnect(IPin* pin) override;
    HRESULT Disconnect(IPin* pin) override;

    HRESULT Run();
    HRESULT Stop();
    int ReconnectCount() const { return m_reconnects; }

private:
    ~CFilterGraph() override;
    HRESULT runLocked();
    void stopLocked();

    std::recursive_mutex m_mutex;
    std::vector<IBaseFilter*> m_filters;
    bool m_running = false;
    int m_reconnects = 0;
};
