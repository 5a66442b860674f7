/*
 * Drives ffmpeg and ffprobe as child processes to inspect, decode and create videos, and compares
 * images sample by sample. What needs a tool goes through run(), which blocks and hands back the
 * output and an exit code. makeTestFrame depends on nothing but its arguments, so a frame that
 * went through makeVideoFile and decodeFrame can be compared by psnr or maxDifference with a newly
 * generated one. Failures come back as plain values such as a default VideoProbe, a null image or
 * an empty string.
 */
#include "videofiletools.h"

#include "rkpixellocker.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Waits at most 120000 ms, two minutes. A crash is reported as -1, because QProcess gives no valid
// exit code then; callers need to test just one number.
QByteArray run(const QString& program, const QStringList& args, int* exitCode, QByteArray* errors = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (errors)
        *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

// "30000/1001" gives about 29.97. Text without exactly one slash, or with a zero denominator such
// as "0/0", gives 0 instead of a division by zero.
double parseRate(const QString& text)
{
    const QStringList parts = text.split('/');
    if (parts.size() != 2 || parts[1].toDouble() == 0)
        return 0;
    return parts[0].toDouble() / parts[1].toDouble();
}

} // namespace

VideoProbe probeVideo(const QString& path)
{
    int exitCode = 0;
    const QByteArray out = run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                           "stream=codec_name,width,height,r_frame_rate,nb_read_frames,duration:"
                                           "format=duration",
                                           "-of", "default=noprint_wrappers=1", path},
                               &exitCode);
    VideoProbe probe;
    // The defaults tell the caller about the failure: width 0 and frames -1. decodeFrame relies on
    // that width.
    if (exitCode != 0)
        return probe;
    for (const QByteArray& line : out.split('\n')) {
        // The text after the last line break is empty and has no '=', so it is skipped here.
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = QString::fromUtf8(line.left(eq));
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        // The stream and the container can both print a duration. The first usable one is kept:
        // "N/A" from one and "2.5" from the other gives 2.5.
        if (key == "codec_name")
            probe.codec = value;
        else if (key == "width")
            probe.width = value.toInt();
        else if (key == "height")
            probe.height = value.toInt();
        else if (key == "r_frame_rate")
            probe.frameRate = parseRate(value);
        else if (key == "nb_read_frames")
            probe.frames = value.toInt();
        else if (key == "duration" && value != "N/A" && probe.duration == 0)
            probe.duration = value.toDouble();
    }
    return probe;
}

// Both conditions are needed: ffmpeg can log decoding errors and still exit with 0. The null muxer
// discards the decoded frames, so only the log matters.
bool decodesSilently(const QString& path, QString* messages)
{
    int exitCode = 0;
    QByteArray errors;
    run("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"}, &exitCode, &errors);
    if (messages)
        *messages = QString::fromUtf8(errors);
    return exitCode == 0 && errors.trimmed().isEmpty();
}

QList<double> packetTimes(const QString& path)
{
    int exitCode = 0;
    const QByteArray out = run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts_time",
                                           "-of", "csv=p=0", path},
                               &exitCode);
    QList<double> times;
    // csv=p=0 leaves out the section name, so each line is a bare number. The order is kept as
    // printed; with B-frames the times can step back.
    for (const QByteArray& line : out.split('\n')) {
        if (!line.trimmed().isEmpty())
            times << line.trimmed().toDouble();
    }
    return times;
}

RkImage decodeFrame(const QString& path, int index)
{
    // Raw video carries no header, so the size has to come from a probe first.
    const VideoProbe probe = probeVideo(path);
    int exitCode = 0;
    // The comma is escaped because a bare one would separate two filters.
    const QByteArray raw = run("ffmpeg", {"-v", "error", "-i", path, "-vf", QString("select=eq(n\\,%1)").arg(index),
                                          "-vframes", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                               &exitCode);
    RkImage image;
    // The exact size also catches an index past the end, where ffmpeg may succeed without writing
    // a frame. A 64 x 48 frame must have 9216 bytes.
    if (exitCode != 0 || probe.width <= 0 || raw.size() != probe.width * probe.height * 3)
        return image;
    image.setImage8(probe.width, probe.height, 3, reinterpret_cast<const uchar*>(raw.constData()),
                    RkImage::RowStride{probe.width * 3});
    return image;
}

RkImage makeTestFrame(int width, int height, int frameNumber)
{
    std::vector<uchar> rows(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        uchar* row = rows.data() + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            // Red moves left by four pixels a frame: with width 100, x = 0 has 0 in frame 0 and 25
            // in frame 5. Up to frame 25 the value fits a byte at any width; later ones can wrap
            // at the right edge.
            row[3 * x] = uchar((x + 4 * frameNumber) * 255 / (width + 100));
            row[3 * x + 1] = uchar(y * 255 / height);
            // Blue stays between 28 and 228, so the wave never wraps.
            row[3 * x + 2] = uchar(128 + 100 * std::sin((x + y + 8.0 * frameNumber) / 40.0));
        }
    }
    RkImage image;
    image.setImage8(width, height, 3, rows.data(), RkImage::RowStride{width * 3});
    return image;
}

namespace {

// Calls `visit(a sample, b sample)` for every sample of two images of one shape; false when the
// shapes differ.
template <typename Visit>
bool forEachSamplePair(const RkImage& a, const RkImage& b, Visit visit)
{
    if (a.getQSize() != b.getQSize() || a.getChannelNum() != b.getChannelNum())
        return false;
    // The locker takes a non-const image, hence the casts; the samples are only read.
    const RkPixelLocker la(const_cast<RkImage*>(&a));
    const RkPixelLocker lb(const_cast<RkImage*>(&b));
    // Counts samples without row padding, and each image advances by its own step, so differently
    // padded images compare correctly.
    const int rowBytes = a.getWidth() * a.getChannelNum();
    for (int y = 0; y < a.getHeight(); ++y) {
        const uchar* ra = la.getData() + std::size_t(y) * a.getStep();
        const uchar* rb = lb.getData() + std::size_t(y) * b.getStep();
        for (int i = 0; i < rowBytes; ++i)
            visit(ra[i], rb[i]);
    }
    return true;
}

} // namespace

double psnr(const RkImage& a, const RkImage& b)
{
    double sum = 0;
    if (!forEachSamplePair(a, b, [&](uchar p, uchar q) { sum += (double(p) - q) * (double(p) - q); }))
        return 0;
    const double mse = sum / (double(a.getWidth()) * a.getChannelNum() * a.getHeight());
    // Identical images would divide by zero, so 100 stands for a perfect match. If every sample is
    // off by one, mse is 1 and the result about 48.13 dB. Differing shapes give 0, the worst
    // value.
    return mse == 0 ? 100.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

int maxDifference(const RkImage& a, const RkImage& b)
{
    int largest = 0;
    // 256 lies above any real difference of two bytes, so a check against an upper limit fails for
    // differing shapes too.
    if (!forEachSamplePair(a, b, [&](uchar p, uchar q) { largest = std::max(largest, std::abs(int(p) - int(q))); }))
        return 256;
    return largest;
}

QString makeVideoFile(const QString& path, int width, int height, int frames, int fps, const QStringList& outputOptions)
{
    const QString rawPath = path + ".rgb";
    {
        // The inner block closes the file, and so flushes it, before ffmpeg reads it.
        QFile raw(rawPath);
        if (!raw.open(QIODevice::WriteOnly))
            return QString();
        for (int k = 0; k < frames; ++k) {
            const RkImage frame = makeTestFrame(width, height, k);
            const RkPixelLocker locker(const_cast<RkImage*>(&frame));
            // Written row by row, since the image's step may exceed width * 3 and the raw input
            // must have no padding.
            for (int y = 0; y < height; ++y)
                raw.write(reinterpret_cast<const char*>(locker.getData()) + std::size_t(y) * frame.getStep(),
                          width * 3);
        }
    }
    int exitCode = 0;
    // Options before -i describe the headerless input; outputOptions follow it and so apply to the
    // output.
    QStringList args = {"-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s",
                        QString("%1x%2").arg(width).arg(height), "-r", QString::number(fps), "-i", rawPath};
    args << outputOptions << path;
    run("ffmpeg", args, &exitCode);
    // The temporary file goes whether or not ffmpeg succeeded.
    QFile::remove(rawPath);
    return exitCode == 0 ? path : QString();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


QString workingFileOf(const QString& path)
{
    // completeBaseName cuts at the last dot only: "a.b.mp4" becomes ".a.b.kxrec.mp4" in the same
    // directory.
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() + QStringLiteral(".kxrec.") +
           info.suffix();
}
