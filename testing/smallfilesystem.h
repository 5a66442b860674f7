#pragma once
// A really small file system for tests of a full disk: a tmpfs mounted in the test program's own
// mount namespace (programs added with PRIVATE_MOUNTS run in one when they run as root), with a
// filler file that leaves a chosen number of bytes free. A write past them fails with ENOSPC
// wherever it happens: in a write, in a flush inside a seek, in a codec's own buffer.
// Outside such a namespace nothing is mounted and whyNot() says why, for GTEST_SKIP.

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class SmallFileSystem
{
public:
    static constexpr long long kDefaultSize = 8LL << 20;
    // The free spaces a full-disk test sweeps: from a page, where the first write fails, to more
    // than the buffers of any writer or codec hold.
    static constexpr std::array<long long, 5> kSweptFreeBytes{4LL << 10, 16LL << 10, 64LL << 10, 256LL << 10,
                                                              1LL << 20};

    explicit SmallFileSystem(long long sizeBytes = kDefaultSize)
    {
        if (!std::getenv("KESTRIX_PRIVATE_MOUNTS")) {
            m_whyNot = "needs root and a mount namespace of its own (a PRIVATE_MOUNTS test run as root)";
            return;
        }
        std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
        pattern += "/kestrix-smallfs-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            m_whyNot = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        m_path = pattern;
        const std::string options = "size=" + std::to_string(sizeBytes) + ",mode=0777";
        if (::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            m_whyNot = std::string("mount tmpfs: ") + std::strerror(errno);
            ::rmdir(m_path.c_str());
            m_path.clear();
            return;
        }
        m_mounted = true;
        m_filler = ::open((m_path + "/.filler").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }

    ~SmallFileSystem()
    {
        if (m_filler >= 0)
            ::close(m_filler);
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
        if (!m_path.empty())
            ::rmdir(m_path.c_str());
    }

    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted && m_filler >= 0; }
    const std::string& whyNot() const { return m_whyNot; }
    // The mount point; a test makes its folders below it.
    const std::string& path() const { return m_path; }

    // A folder of that name below the mount point for the test's files, away from the filler;
    // empty when it cannot be made.
    std::string folder(const std::string& name) const
    {
        const std::string made = m_path + "/" + name;
        return mounted() && ::mkdir(made.c_str(), 0777) == 0 ? made : std::string();
    }

    // Every entry of a folder, hidden ones too: what a failed save left behind shows here.
    static std::vector<std::string> entriesOf(const std::string& folder)
    {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.push_back(entry->d_name);
            ::closedir(dir);
        }
        return names;
    }

    long long freeBytes() const
    {
        struct statvfs info {};
        if (::statvfs(m_path.c_str(), &info) != 0)
            return -1;
        return static_cast<long long>(info.f_bavail) * static_cast<long long>(info.f_frsize);
    }

    // Grows or shrinks the filler so that `bytes` (rounded down to whole pages) stay free, counting
    // what the test has written so far. False when the file system is smaller than that.
    bool leaveFree(long long bytes)
    {
        if (!mounted())
            return false;
        const long long page = ::sysconf(_SC_PAGESIZE);
        bytes -= bytes % page;
        if (::ftruncate(m_filler, 0) != 0)
            return false;
        const long long fillerBytes = freeBytes() - bytes;
        if (fillerBytes < 0)
            return false;
        if (fillerBytes > 0 && ::posix_fallocate(m_filler, 0, fillerBytes) != 0)
            return false;
        return freeBytes() == bytes;
    }

private:
    std::string m_path;
    std::string m_whyNot;
    bool m_mounted = false;
    int m_filler = -1;
};
