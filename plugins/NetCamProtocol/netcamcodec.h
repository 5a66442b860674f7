#pragma once

#include <cstdint>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace netcam {

// Codec ids as the stream carries them; they keep an older libavcodec's numbering, which the
// installed FFmpeg no longer shares.
constexpr int kWireCodecRaw = 0;
constexpr int kWireCodecMpeg4 = 13;
constexpr int kWireCodecH264 = 28;

// AV_CODEC_ID_NONE for a wire id outside the table.
AVCodecID avCodecIdFromWire(int wireId);
// -1 for a codec the stream cannot carry.
int wireIdFromAvCodec(AVCodecID id);

} // namespace netcam
