#pragma once

#include <QPair>
#include <QtGlobal>

#include <atomic>
#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
class RkImage;

// The FFmpeg reader's open input and decoder, shared by the reader and its player thread and
// freed by whichever lets go last. `abort` makes blocking reads give up.
struct RkFfDecoding
{
    ~RkFfDecoding();

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    int stream = -1;
    bool drained = false; // the decoder has been sent the end of input
    std::atomic<bool> abort{false};
};
using RkFfDecodingPtr = std::shared_ptr<RkFfDecoding>;

// Reads and decodes until one picture of the video stream is complete; `timestamp` = the last
// packet's dts. Returns 0, or an FFmpeg code with `readFailed` telling a read from a decode error.
int ffNextPicture(RkFfDecoding& decoding, AVFrame* frame, qint64& timestamp, bool& readFailed);
// The reader's code of an FFmpeg pixel format; 0 when none.
quint32 ffPixelFormatCode(int pixelFormat);
// A decoded picture as a new 3-channel R, G, B image widened by the ratio; null when its format
// has no code.
RkImage* ffFrameToImage(const AVFrame* frame, int w, int h, quint32 code, const QPair<int, int>& ratio);
