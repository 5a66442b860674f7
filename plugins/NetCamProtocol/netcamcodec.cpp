/*
 * Translates codec ids in both directions by searching one shared table.
 */
#include "netcamcodec.h"

namespace netcam {

namespace {

struct CodecRow
{
    int wire;
    AVCodecID av;
};

const CodecRow kCodecTable[] = {
    {kWireCodecRaw, AV_CODEC_ID_NONE},
    {kWireCodecMpeg4, AV_CODEC_ID_MPEG4},
    {kWireCodecH264, AV_CODEC_ID_H264},
};

} // namespace

AVCodecID avCodecIdFromWire(int wireId)
{
    for (const CodecRow& row : kCodecTable)
        if (row.wire == wireId)
            return row.av;
    // Raw video gives the same result, so callers can't tell it from an unknown id.
    return AV_CODEC_ID_NONE;
}

int wireIdFromAvCodec(AVCodecID id)
{
    for (const CodecRow& row : kCodecTable)
        if (row.av == id)
            return row.wire;
    return -1;
}

} // namespace netcam
