/*
 * Keeps one debug log for the whole process. A static object creates it without a file at load and
 * destroys it at unload, and create can swap in one that appends to a file. Replacement,
 * destruction and writeToInstance share one mutex, so a write made through writeToInstance cannot
 * meet a log that is being deleted; instance only reads the pointer.
 */
#include "xdebuglogfile.h"

#include "tkexceptions.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::atomic<XDebugLogFile*> gInstance{nullptr};
// Serialises replacing the instance with the writes made through writeToInstance.
std::mutex gInstanceMutex;

// The debug log of a loaded library: created at load, destroyed at unload.
struct DebugLogAtLoad
{
    DebugLogAtLoad() { XDebugLogFile::create(""); }
    ~DebugLogAtLoad() { XDebugLogFile::destroy(); }
} gDebugLogAtLoad;

} // namespace

XDebugLogFile* XDebugLogFile::create(const char* path)
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    // The pointer is cleared before the old log is deleted, so instance returns null meanwhile.
    delete gInstance.exchange(nullptr);
    auto* log = new XDebugLogFile;
    if (path && *path) {
        const TKFilePath file(path);
        const TKFilePath folder = file.parent();
        if (folder.fullPath().length() > 0 && !folder.isDirectory()) {
            TKFilePath made;
            made.join(folder.parent(), folder.fileName(), true);
        }
        const int err = log->open(file, 'a');
        if (err != 0) {
            delete log;
            throw XFileOpenErr(err);
        }
    }
    gInstance = log;
    return log;
}

XDebugLogFile* XDebugLogFile::instance()
{
    return gInstance;
}

void XDebugLogFile::destroy()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    delete gInstance.exchange(nullptr);
}

int64_t XDebugLogFile::writeToInstance(const void* data, int64_t n)
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    XDebugLogFile* log = gInstance;
    return log ? log->writeRaw(data, n) : 0;
}

XDebugLogFile::~XDebugLogFile()
{
    XDebugLogFile* self = this;
    // Clears the pointer only while it still names this object; deleting a log that failed to open
    // leaves it alone.
    gInstance.compare_exchange_strong(self, nullptr);
}

int64_t XDebugLogFile::writeRaw(const void* data, int64_t n)
{
    TKCriticalSectionAutoBlock block(&mSection);
    if (!mHeaderWritten) {
        // Set before the header is written, because that write calls writeRaw again and would
        // otherwise recurse without end.
        mHeaderWritten = true;
        const std::string header = "\r\n" + std::string(80, '-') + "\r\n>> Log file started at " + timeStamp() + "\r\n";
        writeRaw(header.data(), static_cast<int64_t>(header.size()));
    }
    if (isOpen())
        return writeToFile(data, n);
    if (n > 0) {
        std::fwrite(data, 1, static_cast<size_t>(n), stderr);
        std::fflush(stderr);
    }
    return n;
}
