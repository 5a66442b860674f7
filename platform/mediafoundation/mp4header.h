#pragma once

#include <cstdint>

struct AVFormatContext;
struct AVPacket;
struct AVStream;

// The header of a fragmented mp4, which the muxer writes before it knows how long the recording
// will be, and the part of one cut short that can be read.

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
