#pragma once

#include "mfobjects.h"

#include <QString>

#include <memory>

constexpr DWORD MF_SOURCE_READER_FIRST_VIDEO_STREAM = 0xFFFFFFFCu;
constexpr DWORD MF_SOURCE_READER_MEDIASOURCE = 0xFFFFFFFFu;
constexpr DWORD MF_SOURCE_READERF_ENDOFSTREAM = 0x2;

constexpr uint16_t VT_EMPTY = 0;
constexpr uint16_t VT_I8 = 20;
constexpr uint16_t VT_UI8 = 21;

struct PROPVARIANT
{
    uint16_t vt = VT_EMPTY;
    union {
        int64_t hVal;
        uint64_t uhVal;
    };
    PROPVARIANT() : uhVal(0) {}
};

// Decodes the first video stream of a file through FFmpeg and hands out its frames as samples
// of the current uncompressed subtype, times in 100-ns units.
class IMFSourceReader : public IUnknown
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    // Index 0: the stream's subtype by codec, frame size, frame rate (absent when 0), pixel aspect
    // (absent when 0:1), transfer function; later indices MF_E_NO_MORE_TYPES.
    HRESULT GetNativeMediaType(DWORD stream, DWORD index, IMFMediaType** type);
    HRESULT SetCurrentMediaType(DWORD stream, DWORD* reserved, IMFMediaType* type);
    HRESULT GetCurrentMediaType(DWORD stream, IMFMediaType** type);
    // MF_PD_DURATION of the media source: the container's duration.
    HRESULT GetPresentationAttribute(DWORD stream, const GUID& key, PROPVARIANT* value);
    // Back to the key frame at or before the time.
    HRESULT SetCurrentPosition(const GUID& format, const PROPVARIANT& position);
    // The next frame; at the end the end-of-stream flag, time 0 and no sample.
    HRESULT ReadSample(DWORD stream, DWORD controlFlags, DWORD* actualStream, DWORD* flags, LONGLONG* timestamp,
                       IMFSample** sample);

    struct State;

private:
    friend HRESULT MFCreateSourceReaderFromURL(const QString&, IMFAttributes*, IMFSourceReader**);
    explicit IMFSourceReader(std::unique_ptr<State> state);
    ~IMFSourceReader() override;

    QMutex m_calls;
    std::unique_ptr<State> d;
};

// E_FAIL when the file cannot be opened or holds no video stream.
HRESULT MFCreateSourceReaderFromURL(const QString& url, IMFAttributes* attributes, IMFSourceReader** reader);
