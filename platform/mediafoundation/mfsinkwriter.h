#pragma once

#include "mfobjects.h"

#include <QString>

#include <memory>

// Encodes one video stream into a file through FFmpeg: WMV1/WMV2 in ASF (.wmv) and software
// H.264 in MP4 (.mp4). Samples are encoded and muxed as they are written.
class IMFSinkWriter : public IUnknown
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    // The encoder by output subtype; WMV3 and WVC1 have none (MF_E_TOPO_CODEC_NOT_FOUND).
    HRESULT AddStream(IMFMediaType* targetType, DWORD* streamIndex);
    // RGB24 (B, G, R, top-down) or NV12 of the stream's frame size.
    HRESULT SetInputMediaType(DWORD streamIndex, IMFMediaType* inputType, IMFAttributes* encodingParameters);
    HRESULT BeginWriting();
    HRESULT WriteSample(DWORD streamIndex, IMFSample* sample);
    // Drops what the encoder holds.
    HRESULT Flush(DWORD streamIndex);
    // Drains the encoder, writes the trailer and closes the file.
    HRESULT Finalize();
    // Encoding here always runs in software.
    bool usesHardwareEncoder() const { return false; }

private:
    friend HRESULT MFCreateSinkWriterFromURL(const QString&, IUnknown*, IMFAttributes*, IMFSinkWriter**);
    struct State;
    explicit IMFSinkWriter(std::unique_ptr<State> state);
    ~IMFSinkWriter() override;
    HRESULT writePackets();

    QMutex m_calls;
    std::unique_ptr<State> d;
};

// E_FAIL for a missing or unwritable folder or a suffix other than .wmv and .mp4. Throttling and
// hardware-transform attributes are accepted and ignored.
HRESULT MFCreateSinkWriterFromURL(const QString& url, IUnknown* byteStream, IMFAttributes* attributes,
                                  IMFSinkWriter** writer);
