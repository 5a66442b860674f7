#pragma once

#include "tklogfile.h"

// The process-wide debug log the toolkit's assertions write to. Its first write adds a header
// with the time; without an open file its text goes to standard error (a library must not write
// into its host's standard output). The library creates it at load with an empty path.
class XDebugLogFile : public TKLogFile
{
public:
    // Replaces the instance: deletes the old one, then, for a non-empty path, creates the last
    // folder level when missing and opens the file in mode 'a'. Throws XFileOpenErr with the
    // system code when the file cannot be opened (no instance is left then).
    static XDebugLogFile* create(const char* path);
    // The instance or null. Not to be kept across a create or destroy on another thread.
    static XDebugLogFile* instance();
    static void destroy();
    // Writes to the instance when one exists: n, or 0 without one.
    static int64_t writeToInstance(const void* data, int64_t n);

    ~XDebugLogFile() override;

    int64_t writeRaw(const void* data, int64_t n) override;

private:
    XDebugLogFile() = default;

    bool mHeaderWritten = false;
};
