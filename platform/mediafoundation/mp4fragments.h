#pragma once

struct AVDictionary;

// For the mp4 muxer (by its name; others are left alone): the options of a recording that plays
// when cut short (a full disk): a fragment at every key frame and at least every second, each
// standing on its own, and the index with the first fragment, when the first time stamp is known
// and the file keeps it.
void addFragmentedMp4Flags(const char* muxerName, AVDictionary** options);
