#pragma once

// Stand-in for the Video for Windows file functions: AVI 1.0 files (RIFF) holding one
// uncompressed "DIB " video stream, written and read by our own code. Other compressors are not
// available here; the compression dialog is scripted by tests.
#include "comapartment.h"
#include "win32types.h"
#include "win32window.h"

#include <cstdint>
#include <vector>

using INT_PTR = intptr_t;

#ifndef mmioFOURCC
#define mmioFOURCC(a, b, c, d)                                                                            \
    (DWORD(BYTE(a)) | (DWORD(BYTE(b)) << 8) | (DWORD(BYTE(c)) << 16) | (DWORD(BYTE(d)) << 24))
#endif
#define streamtypeVIDEO mmioFOURCC('v', 'i', 'd', 's')
#define comptypeDIB mmioFOURCC('D', 'I', 'B', ' ')

#ifndef OF_READ
#define OF_READ 0x0000u
#define OF_WRITE 0x0001u
#define OF_SHARE_DENY_WRITE 0x0020u
#define OF_CREATE 0x1000u
#endif

#define AVIERR_OK 0
#define MAKE_AVIERR(error) HRESULT(0x80040000u | (0x4000u + (error)))
#define AVIERR_UNSUPPORTED MAKE_AVIERR(101)
#define AVIERR_BADFORMAT MAKE_AVIERR(102)
#define AVIERR_MEMORY MAKE_AVIERR(103)
#define AVIERR_BADPARAM MAKE_AVIERR(106)
#define AVIERR_BADSIZE MAKE_AVIERR(107)
#define AVIERR_BADHANDLE MAKE_AVIERR(108)
#define AVIERR_FILEREAD MAKE_AVIERR(109)
#define AVIERR_FILEWRITE MAKE_AVIERR(110)
#define AVIERR_FILEOPEN MAKE_AVIERR(111)
#define AVIERR_NOCOMPRESSOR MAKE_AVIERR(113)
#define AVIERR_READONLY MAKE_AVIERR(114)
#define AVIERR_NODATA MAKE_AVIERR(115)

#define AVICOMPRESSF_INTERLEAVE 0x01u
#define AVICOMPRESSF_DATARATE 0x02u
#define AVICOMPRESSF_KEYFRAMES 0x04u
#define AVICOMPRESSF_VALID 0x08u
#define ICMF_CHOOSE_KEYFRAME 0x0001u
#define ICMF_CHOOSE_DATARATE 0x0002u
#define ICMF_CHOOSE_PREVIEW 0x0004u
#define AVIIF_KEYFRAME 0x10u

struct AVISTREAMINFOA
{
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwFlags;
    DWORD dwCaps;
    WORD wPriority;
    WORD wLanguage;
    DWORD dwScale;
    DWORD dwRate;
    DWORD dwStart;
    DWORD dwLength;
    DWORD dwInitialFrames;
    DWORD dwSuggestedBufferSize;
    DWORD dwQuality;
    DWORD dwSampleSize;
    struct
    {
        LONG left;
        LONG top;
        LONG right;
        LONG bottom;
    } rcFrame;
    DWORD dwEditCount;
    DWORD dwFormatChangeCount;
    CHAR szName[64];
};
using AVISTREAMINFO = AVISTREAMINFOA;
static_assert(sizeof(AVISTREAMINFOA) == 140, "AVISTREAMINFO keeps its Windows size");

struct AVICOMPRESSOPTIONS
{
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwKeyFrameEvery;
    DWORD dwQuality;
    DWORD dwBytesPerSecond;
    DWORD dwFlags;
    LPVOID lpFormat;
    DWORD cbFormat;
    LPVOID lpParms;
    DWORD cbParms;
    DWORD dwInterleaveEvery;
};
using LPAVICOMPRESSOPTIONS = AVICOMPRESSOPTIONS*;

// Reference-counted objects; released with their Release function.
class IAVIFile;
class IAVIStream;
class IGetFrame;
using PAVIFILE = IAVIFile*;
using PAVISTREAM = IAVIStream*;
using PGETFRAME = IGetFrame*;

// 1.10 in the high word.
DWORD VideoForWindowsVersion();
void AVIFileInit();
void AVIFileExit();

// Writing: OF_CREATE | OF_WRITE creates (or truncates) the file; reading: OF_READ. The handler
// class is ignored (pass null). The file is completed (index, sizes) when its last reference,
// its own or a stream's, goes.
HRESULT AVIFileOpenA(PAVIFILE* file, LPCSTR path, UINT mode, const void* handler);
#define AVIFileOpen AVIFileOpenA
ULONG AVIFileAddRef(PAVIFILE file);
ULONG AVIFileRelease(PAVIFILE file);
// One video stream per written file.
HRESULT AVIFileCreateStreamA(PAVIFILE file, PAVISTREAM* stream, AVISTREAMINFOA* info);
#define AVIFileCreateStream AVIFileCreateStreamA
// The n-th stream of the type (0: any type) of a file opened for reading.
HRESULT AVIFileGetStream(PAVIFILE file, PAVISTREAM* stream, DWORD type, LONG n);

HRESULT AVIStreamOpenFromFileA(PAVISTREAM* stream, LPCSTR path, DWORD type, LONG n, UINT mode,
                               const void* handler);
#define AVIStreamOpenFromFile AVIStreamOpenFromFileA
ULONG AVIStreamAddRef(PAVISTREAM stream);
ULONG AVIStreamRelease(PAVISTREAM stream);
HRESULT AVIStreamInfoA(PAVISTREAM stream, AVISTREAMINFOA* info, LONG size);
#define AVIStreamInfo AVIStreamInfoA
LONG AVIStreamLength(PAVISTREAM stream);
LONG AVIStreamSampleToTime(PAVISTREAM stream, LONG sample);
// The format of a written stream: a BITMAPINFOHEADER (40 bytes) with its palette, set once at 0.
HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG size);
// One frame of exactly the image size of the format, appended (start = the stream's length, or -1).
HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG size, DWORD flags,
                       LONG* samplesWritten, LONG* bytesWritten);

// Only "DIB " (or no handler) is available: the compressed stream passes frames through.
HRESULT AVIMakeCompressedStream(PAVISTREAM* compressed, PAVISTREAM source, AVICOMPRESSOPTIONS* options,
                                const void* handler);
// Answers from the queue tests fill; without an answer the dialog is cancelled (FALSE).
INT_PTR AVISaveOptions(HWND window, UINT flags, int streams, PAVISTREAM* stream, LPAVICOMPRESSOPTIONS* options);

// Frames of uncompressed streams only (the wanted format must be null: the stream's own); null
// otherwise. A frame is a packed DIB: header, palette, pixels, valid until the next call.
PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, const void* wanted);
LPVOID AVIStreamGetFrame(PGETFRAME frames, LONG position);
HRESULT AVIStreamGetFrameClose(PGETFRAME frames);

// Test hooks.
int vfwInitCount();
void vfwQueueSaveOptionsChoice(DWORD handler);
void vfwQueueSaveOptionsCancel();
struct VfwSaveOptionsCall
{
    HWND window;
    UINT flags;
    int streams;
};
std::vector<VfwSaveOptionsCall> vfwSaveOptionsCalls();
void vfwClearSaveOptions();
