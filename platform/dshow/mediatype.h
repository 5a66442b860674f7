#pragma once

// A media type that owns its format block (deep copies, freed with the type).
#include "dshowtypes.h"

class CMediaType : public AM_MEDIA_TYPE
{
public:
    CMediaType();
    CMediaType(const AM_MEDIA_TYPE& other);
    CMediaType(const CMediaType& other);
    CMediaType& operator=(const AM_MEDIA_TYPE& other);
    CMediaType& operator=(const CMediaType& other);
    ~CMediaType();

    void SetType(const GUID* type) { majortype = *type; }
    void SetSubtype(const GUID* type) { subtype = *type; }
    void SetFormatType(const GUID* type) { formattype = *type; }
    void SetTemporalCompression(BOOL on) { bTemporalCompression = on; }
    void SetSampleSize(ULONG size);
    void SetVariableSize() { bFixedSizeSamples = FALSE; }
    // A zeroed block of the given size (kept when it already has it); null on failure.
    BYTE* AllocFormatBuffer(ULONG size);
    const BYTE* Format() const { return pbFormat; }
    ULONG FormatLength() const { return cbFormat; }
    bool IsValid() const { return majortype != GUID_NULL; }
};

// Copies of AM_MEDIA_TYPE through the task allocator, for the interface calls that hand types out.
HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);
void FreeMediaType(AM_MEDIA_TYPE& type);
AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source);
void DeleteMediaType(AM_MEDIA_TYPE* type);
// The video header of a video-info type; null when the block is missing or short.
const VIDEOINFOHEADER* videoInfo(const AM_MEDIA_TYPE& type);
