#include "mp4fragments.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace {
// A fragment ends at a key frame or after this long, whichever comes first: an encoder with far
// key frames would otherwise hold many seconds in memory that a full disk then loses.
constexpr int64_t kLongestFragmentMicroseconds = 1000000;
} // namespace

void addFragmentedMp4Flags(const char* muxerName, AVDictionary** options)
{
    if (!muxerName || std::strcmp(muxerName, "mp4") != 0)
        return;
    av_dict_set(options, "movflags", "frag_keyframe+delay_moov+default_base_moof", 0);
    av_dict_set_int(options, "frag_duration", kLongestFragmentMicroseconds, 0);
}

void writeFragmentsAsTheyEnd(AVFormatContext* format)
{
    if (format)
        format->flush_packets = 1;
}

void addPromptEncoderOptions(const AVCodec* codec, AVDictionary** options)
{
    if (!codec)
        return;
    if (codec->id == AV_CODEC_ID_H264 && std::strcmp(codec->name, "libx264") == 0)
        av_dict_set(options, "tune", "zerolatency", 0);
    else if (codec->id == AV_CODEC_ID_VP8 || codec->id == AV_CODEC_ID_VP9)
        av_dict_set_int(options, "lag-in-frames", 0, 0);
}
