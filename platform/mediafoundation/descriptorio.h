#pragma once

#include <cstdint>

struct AVIOContext;

// FFmpeg input and output through a file descriptor (FFmpeg 5.1 has no fd: protocol): the reads,
// writes and seeks go to the descriptor itself, so its holder can read back what the muxer wrote,
// mend it in place, sync it and name it. Seekable, so that muxers write their index and duration.

// A context that writes to fd, which stays the caller's. Null when out of memory.
AVIOContext* openDescriptorWriter(int fd);
// A context that reads fd, which stays the caller's, and sees the file end at length (the part
// of a file that a demuxer is to read). Null when out of memory.
AVIOContext* openDescriptorReader(int fd, int64_t length);
// Creates the file (emptied if it is there) for reading and writing; the context owns its
// descriptor. 0 or FFmpeg's error.
int openFileIo(AVIOContext** io, const char* path);
// The descriptor of a context made here, else -1.
int descriptorOf(const AVIOContext* io);
// Writes out what is buffered, frees the context and closes a descriptor it owns. 0, or FFmpeg's
// error of the first write, seek or close that failed.
int closeDescriptorIo(AVIOContext** io);
