#pragma once

#include "rkimage.h"

#include <QList>
#include <QStringList>
#include <QString>

// What ffprobe -count_frames reports of a file's first video stream.
struct VideoProbe
{
    QString codec;
    int width = 0;
    int height = 0;
    double frameRate = 0; // r_frame_rate; 0 when the container stores none
    double duration = 0;  // seconds; 0 when unknown
    int frames = -1;      // decoded frames counted
};

VideoProbe probeVideo(const QString& path);
// `ffmpeg -v error -i <file> -f null -`: true for exit 0 without any message; else the messages.
bool decodesSilently(const QString& path, QString* messages);
// Presentation times of the first video stream's packets in seconds, in decoding order.
QList<double> packetTimes(const QString& path);
// Frame `index` of the first video stream as 3-channel R, G, B; null when it cannot be read.
RkImage decodeFrame(const QString& path, int index);
// Smooth colour gradients shifted by the frame number: compressible, yet every frame differs.
RkImage makeTestFrame(int width, int height, int frameNumber);
// A rawvideo file made by ffmpeg from makeTestFrame's frames 0..frames-1 (extra output options
// before the path, e.g. a codec or a pixel aspect); empty on failure.
QString makeVideoFile(const QString& path, int width, int height, int frames, int fps,
                      const QStringList& outputOptions = {"-c:v", "rawvideo", "-pix_fmt", "bgr24"});
// Peak signal-to-noise ratio over all samples of two same-sized 8-bit images, in dB.
double psnr(const RkImage& a, const RkImage& b);
// Largest difference of two samples at one place of two same-sized 8-bit images; 256 when the
// shapes differ.
int maxDifference(const RkImage& a, const RkImage& b);
// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// A recording's hidden file as the program names it while it records: ".v.kxrec.mp4" for "v.mp4".
QString workingFileOf(const QString& path);
