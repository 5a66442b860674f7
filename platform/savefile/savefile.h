#pragma once
// A file written beside its target and renamed over it only when every write, seek, flush and sync
// succeeded. The first failure is kept with the system's reason and every later call is refused, so
// a failure inside a buffered flush or a seek can never be cleared by what follows: the previous file
// stays whole, and an uncommitted temporary is removed. The temporary has no name until the commit
// where the file system allows it, so a process killed meanwhile leaves nothing; where it must be
// named, the next save to the folder removes what a killed one left.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <sys/types.h>

class SaveFile
{
public:
    enum Access {
        KeepAccess,   // the previous file's mode, or the usual mode for a new file
        PrivateAccess // read and write for the owner alone
    };

    explicit SaveFile(std::string path, Access access = KeepAccess);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Makes the temporary beside the target; false with the reason when it cannot be made.
    bool open();
    bool write(const void* data, std::size_t size);
    // An absolute position; a write past the end leaves a hole of zeros.
    bool seek(std::int64_t position);
    std::int64_t pos() const { return m_position; }
    // The end of what was written so far.
    std::int64_t size() const { return m_end; }
    // Writes out the buffer, syncs, closes and renames over the target, only when nothing failed.
    bool commit();
    // Removes the temporary; the target stays as it was.
    void discard();

    bool failed() const { return m_error != 0; }
    // The system's reason of the first failure ("No space left on device"), empty while none.
    const std::string& errorString() const { return m_reason; }

    // The whole content in one save; false with the reason in `reason` when it was not saved.
    static bool writeWhole(const std::string& path, const void* data, std::size_t size,
                           std::string* reason = nullptr, Access access = KeepAccess);

private:
    bool fail(int error);
    bool flushBuffer();
    void openNamed(mode_t mode);
    bool linkUnnamed();
    // Removes a temporary that was not committed and closes the folder and the lock.
    void release();

    std::string m_path;
    // The target's name within its folder, and the temporary's while it has one.
    std::string m_name;
    std::string m_temporary;
    Access m_access;
    int m_fd = -1;
    int m_folder = -1;
    // A second descriptor of the temporary that keeps its lock until the rename.
    int m_lock = -1;
    int m_error = 0;
    std::string m_reason;
    bool m_committed = false;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_buffered = 0;
    std::int64_t m_bufferStart = 0;
    std::int64_t m_position = 0;
    std::int64_t m_end = 0;
};
