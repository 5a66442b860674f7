/*
 * Builds one shared table that pairs a writer factory with a four-character code, a file suffix
 * and the results expected of the file. Rows hold factories rather than writers, so each call of
 * make gives its caller a new writer of its own.
 */
#include "writerrows.h"

#include "mvffvideowriter.h"
#include "mvmfvideowriter.h"

namespace {

std::unique_ptr<iRkVideoWriter> ffWriter()
{
    return std::make_unique<MvFfVideoWriter>();
}

std::unique_ptr<iRkVideoWriter> mfWriter()
{
    return std::make_unique<MvMFVideoWriter>();
}

} // namespace

const std::vector<FileRow>& writerRows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FileRow> rows = {
        {"FfFmp4Mp4", ffWriter, u"FMP4"_4cc, "mp4", "mpeg4", false},
        {"FfX264Mp4", ffWriter, u"X264"_4cc, "mp4", "h264", false},
        {"FfTheoOgv", ffWriter, u"THEO"_4cc, "ogv", "theora", false},
        {"FfVp80Ivf", ffWriter, u"VP80"_4cc, "ivf", "vp8", false},
        {"FfVp90Ivf", ffWriter, u"VP90"_4cc, "ivf", "vp9", false},
        {"FfVp80Webm", ffWriter, u"VP80"_4cc, "webm", "vp8", false},
        {"FfVp90Webm", ffWriter, u"VP90"_4cc, "webm", "vp9", false},
        {"MfWmv1Wmv", mfWriter, u"WMV1"_4cc, "wmv", "wmv1", true},
        {"MfWmv2Wmv", mfWriter, u"WMV2"_4cc, "wmv", "wmv2", true},
        {"MfH264Mp4", mfWriter, u"H264"_4cc, "mp4", "h264", true},
    };
    return rows;
}
