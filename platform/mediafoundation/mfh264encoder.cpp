/*
 * Picks the H.264 encoder for the sink writer, trying libx264 before it walks FFmpeg's registered
 * codecs.
 */
#include "mfh264encoder.h"

#include "mftesthooks.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

const AVCodec* findSoftwareH264Encoder()
{
    if (!mfTestHooks().softwareH264Available.load())
        return nullptr;
    if (const AVCodec* codec = avcodec_find_encoder_by_name("libx264"))
        return codec;
    void* it = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&it)) {
        // The walk also yields decoders with the same codec id, hence the encoder test.
        if (codec->id == AV_CODEC_ID_H264 && av_codec_is_encoder(codec)
            && !(codec->capabilities & (AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID)))
            return codec;
    }
    return nullptr;
}
