#include "mp4fragments.h"

#include <cstring>

extern "C" {
#include <libavutil/dict.h>
}

void addFragmentedMp4Flags(const char* muxerName, AVDictionary** options)
{
    if (muxerName && std::strcmp(muxerName, "mp4") == 0)
        av_dict_set(options, "movflags", "frag_keyframe+delay_moov+default_base_moof", 0);
}
