/*
 * Compile-time identifiers that attribute stores, QueryInterface and format checks compare by
 * value. mfFourCCSubtype and mfKey each put a number in front of a fixed tail, and the tails
 * differ, so a subtype can't equal a key or an interface id. Numbers given to mfKey have to stay
 * distinct, since equal ones would be the same entry in an attribute map.
 */
#pragma once

#include "comtypes.h"

// Keys, interface ids and subtypes. Subtypes named by a FourCC carry it in their first four bytes.
constexpr GUID mfFourCCSubtype(uint32_t code)
{
    // Only the first field varies, so two subtypes are equal exactly when their codes are;
    // MFGetStrideForBitmapInfoHeader relies on that.
    return GUID{code, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}
constexpr uint32_t mfFourCC(char a, char b, char c, char d)
{
    // The first character lands in the lowest byte: N, V, 1, 2 gives 0x3231564E. The inner casts
    // keep a negative char from being sign-extended over the other bytes.
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}
// Our own keys: distinct values in one private family.
constexpr GUID mfKey(uint32_t n)
{
    return GUID{n, 0x4B58, 0x4D46, {0x9A, 0x31, 0x5E, 0x77, 0x10, 0x2C, 0x64, 0xD3}};
}

// Interface ids use numbers from 0x100, media type attributes from 0x200 and the remaining keys
// from 0x300, so a new entry has to be checked only against its own group.
constexpr IID IID_IMFAttributes = mfKey(0x100);
constexpr IID IID_IMFMediaType = mfKey(0x101);
constexpr IID IID_IMFMediaBuffer = mfKey(0x102);
constexpr IID IID_IMF2DBuffer = mfKey(0x103);
constexpr IID IID_IMFSample = mfKey(0x104);
constexpr IID IID_IMFSinkWriter = mfKey(0x105);
constexpr IID IID_IMFSourceReader = mfKey(0x106);

constexpr GUID MFMediaType_Video = mfFourCCSubtype(mfFourCC('v', 'i', 'd', 's'));
constexpr GUID MF_MT_MAJOR_TYPE = mfKey(0x200);
constexpr GUID MF_MT_SUBTYPE = mfKey(0x201);
constexpr GUID MF_MT_AVG_BITRATE = mfKey(0x202);
constexpr GUID MF_MT_INTERLACE_MODE = mfKey(0x203);
constexpr GUID MF_MT_FRAME_SIZE = mfKey(0x204);
constexpr GUID MF_MT_FRAME_RATE = mfKey(0x205);
constexpr GUID MF_MT_PIXEL_ASPECT_RATIO = mfKey(0x206);
constexpr GUID MF_MT_DEFAULT_STRIDE = mfKey(0x207);
constexpr GUID MF_MT_TRANSFER_FUNCTION = mfKey(0x208);
constexpr GUID MF_SINK_WRITER_DISABLE_THROTTLING = mfKey(0x300);
constexpr GUID MF_READWRITE_ENABLE_HARDWARE_TRANSFORMS = mfKey(0x301);
constexpr GUID MF_SOURCE_READER_ENABLE_VIDEO_PROCESSING = mfKey(0x302);
constexpr GUID MF_PD_DURATION = mfKey(0x303);

constexpr uint32_t MFVideoInterlace_Progressive = 2;

// Uncompressed formats with a format number rather than a FourCC.
constexpr GUID MFVideoFormat_RGB8 = mfFourCCSubtype(41);
// These small numbers can't clash with a FourCC, whose upper bytes are printable characters.
constexpr GUID MFVideoFormat_RGB24 = mfFourCCSubtype(20);
constexpr GUID MFVideoFormat_RGB32 = mfFourCCSubtype(22);
constexpr GUID MFVideoFormat_ARGB32 = mfFourCCSubtype(21);
constexpr GUID MFVideoFormat_AYUV = mfFourCCSubtype(mfFourCC('A', 'Y', 'U', 'V'));
constexpr GUID MFVideoFormat_UYVY = mfFourCCSubtype(mfFourCC('U', 'Y', 'V', 'Y'));
constexpr GUID MFVideoFormat_YUY2 = mfFourCCSubtype(mfFourCC('Y', 'U', 'Y', '2'));
constexpr GUID MFVideoFormat_YV12 = mfFourCCSubtype(mfFourCC('Y', 'V', '1', '2'));
// I420 and IYUV name the same plane layout but are different GUIDs, so a test for one doesn't
// cover the other.
constexpr GUID MFVideoFormat_I420 = mfFourCCSubtype(mfFourCC('I', '4', '2', '0'));
constexpr GUID MFVideoFormat_IYUV = mfFourCCSubtype(mfFourCC('I', 'Y', 'U', 'V'));
constexpr GUID MFVideoFormat_NV12 = mfFourCCSubtype(mfFourCC('N', 'V', '1', '2'));
// Compressed formats.
constexpr GUID MFVideoFormat_WMV1 = mfFourCCSubtype(mfFourCC('W', 'M', 'V', '1'));
constexpr GUID MFVideoFormat_WMV2 = mfFourCCSubtype(mfFourCC('W', 'M', 'V', '2'));
constexpr GUID MFVideoFormat_WMV3 = mfFourCCSubtype(mfFourCC('W', 'M', 'V', '3'));
constexpr GUID MFVideoFormat_WVC1 = mfFourCCSubtype(mfFourCC('W', 'V', 'C', '1'));
constexpr GUID MFVideoFormat_H264 = mfFourCCSubtype(mfFourCC('H', '2', '6', '4'));
constexpr GUID MFVideoFormat_MP4V = mfFourCCSubtype(mfFourCC('M', 'P', '4', 'V'));
