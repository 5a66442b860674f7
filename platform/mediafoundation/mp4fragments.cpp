#include "mp4fragments.h"

#include <cstring>

extern "C" {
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
