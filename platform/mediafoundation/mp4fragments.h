#pragma once

#include <cstdint>

struct AVCodec;
struct AVDictionary;
struct AVFormatContext;
struct AVPacket;
struct AVStream;

// For the mp4 muxer (by its name; others are left alone): the options of a recording that plays
// when cut short (a full disk): a fragment at every key frame and at least every second, each
// standing on its own, and the index with the first fragment, when the first time stamp is known
// and the file keeps it.
void addFragmentedMp4Flags(const char* muxerName, AVDictionary** options);

// A recording cut by a crash keeps what it wrote up to its last whole fragment: the muxer's output
// goes to the file as each fragment (or packet, in other containers) ends, not when the buffer fills.
void writeFragmentsAsTheyEnd(AVFormatContext* format);

// Encoder options that hand each frame on as it comes instead of holding seconds of frames for a
// look ahead (x264's look-ahead and frame threads, libvpx's lag), which a crash would lose.
void addPromptEncoderOptions(const AVCodec* codec, AVDictionary** options);

// The time that the packets written to a stream cover, in microseconds; a packet without a
// duration lasts one frame of the stream's rate.
struct WrittenSpan
{
    int64_t start = INT64_MAX;
    int64_t end = INT64_MIN;

    void add(const AVPacket& packet, const AVStream& stream);
};

// A fragmented mp4 says 0 for its duration in its header, which players and file managers show.
// Once the trailer is written, the movie's and each track's header state the span instead, mended
// in place through the descriptor of a context from descriptorio.h. Other muxers and contexts are
// left alone. 0 or FFmpeg's error.
int stateDurationInHeader(AVFormatContext* format, const WrittenSpan& span);

// The part of a fragmented mp4 cut short (its writer killed) that a demuxer can read: up to the
// first box that does not fit, except a last mdat, whose samples the demuxer checks one by one. A
// torn moof would fail the whole file.
int64_t wholeMp4Length(int fd, int64_t fileSize);
