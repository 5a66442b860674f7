#pragma once

#include "filecontents.h"
// The folder a test of the program's own files writes into, on each kind of file system it meets:
// the local disk (unnamed temporaries, links, extended attributes), a small tmpfs, a FUSE folder
// through bindfs (no unnamed files, as network and removable drives often are), and a real exFAT
// through exfat-fuse (no owners, links, marks or RENAME_NOREPLACE, as on an SD card).
#include "fusefilesystem.h"
#include "smallfilesystem.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Every entry of a folder, hidden ones too, in order.
inline std::vector<std::string> sortedEntries(const std::string& folder)
{
    std::vector<std::string> names = SmallFileSystem::entriesOf(folder);
    std::sort(names.begin(), names.end());
    return names;
}

enum class Where { LocalDisk, Tmpfs, FuseFolder, ExFat };

inline const char* whereName(Where where)
{
    switch (where) {
    case Where::LocalDisk: return "LocalDisk";
    case Where::Tmpfs: return "Tmpfs";
    case Where::FuseFolder: return "FuseFolder";
    case Where::ExFat: return "ExFat";
    }
    return "";
}

class TestFolder
{
public:
    explicit TestFolder(Where where)
    {
        if (where == Where::Tmpfs) {
            m_small = std::make_unique<SmallFileSystem>();
            m_folder = m_small->folder("files");
            m_whyNot = m_small->whyNot();
            return;
        }
        if (where == Where::ExFat) {
            m_exfat = std::make_unique<FuseFileSystem>();
            m_folder = m_exfat->folder("files");
            m_whyNot = m_exfat->whyNot();
            return;
        }
        char pattern[] = "/tmp/savefile-folder-XXXXXX";
        if (!::mkdtemp(pattern)) {
            m_whyNot = std::strerror(errno);
            return;
        }
        m_base = pattern;
        if (where == Where::LocalDisk) {
            m_folder = m_base;
            return;
        }
        if (!std::getenv("KESTRIX_PRIVATE_MOUNTS")) {
            m_whyNot = "a FUSE mount needs root and a mount namespace of its own (a PRIVATE_MOUNTS test run as root)";
            return;
        }
        const std::string source = m_base + "/source", mounted = m_base + "/mounted";
        ::mkdir(source.c_str(), 0700);
        ::mkdir(mounted.c_str(), 0700);
        const char* argv[] = {"bindfs", "-f", source.c_str(), mounted.c_str(), nullptr};
        if (::posix_spawnp(&m_daemon, "bindfs", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_daemon = -1;
            m_whyNot = "bindfs cannot be started (scripts/packages.txt installs it)";
            return;
        }
        m_whyNot = FuseFileSystem::awaitMount(&m_daemon, mounted, "bindfs");
        if (!m_whyNot.empty())
            return;
        m_mounted = mounted;
        m_folder = mounted;
    }

    ~TestFolder()
    {
        if (!m_folder.empty())
            emptyFolder(m_folder);
        if (!m_mounted.empty())
            ::umount2(m_mounted.c_str(), MNT_DETACH);
        if (m_daemon > 0) {
            ::kill(m_daemon, SIGTERM);
            ::waitpid(m_daemon, nullptr, 0);
        }
        if (!m_base.empty()) {
            for (const std::string& name : SmallFileSystem::entriesOf(m_base))
                ::rmdir((m_base + "/" + name).c_str());
            ::rmdir(m_base.c_str());
        }
    }

    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Empty when the folder could not be had.
    const std::string& path() const { return m_folder; }
    const std::string& whyNot() const { return m_whyNot; }

private:
    // Removes what a test left in the folder, in its folders too.
    static void emptyFolder(const std::string& folder)
    {
        for (const std::string& name : SmallFileSystem::entriesOf(folder)) {
            const std::string entry = folder + "/" + name;
            struct stat info {};
            if (::lstat(entry.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                emptyFolder(entry);
                ::rmdir(entry.c_str());
            } else {
                ::unlink(entry.c_str());
            }
        }
    }

    std::unique_ptr<SmallFileSystem> m_small;
    std::unique_ptr<FuseFileSystem> m_exfat;
    std::string m_base;
    std::string m_folder;
    std::string m_mounted;
    std::string m_whyNot;
    pid_t m_daemon = -1;
};
