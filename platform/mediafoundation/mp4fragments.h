#pragma once

struct AVCodec;
struct AVDictionary;
struct AVFormatContext;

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
