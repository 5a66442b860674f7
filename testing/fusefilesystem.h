#pragma once
// A real exFAT file system, as on an SD card, for tests of what the program writes there: an image
// file made by mkfs.exfat, on a loop device, mounted through exfat-fuse in the test program's own
// mount namespace (programs added with PRIVATE_MOUNTS run in one when they run as root). exFAT keeps
// no owners, links or extended attributes, has no unnamed files, and exfat-fuse refuses
// renameat2's RENAME_NOREPLACE. Where it cannot be mounted whyNot() says why, for GTEST_SKIP.
// The destructor unmounts and ends the FUSE process; the loop device goes with its last user. The
// FUSE process also ends with the thread that made the fixture, so make it on the test's thread.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class FuseFileSystem
{
public:
    static constexpr long long kDefaultSize = 64LL << 20;

    explicit FuseFileSystem(long long sizeBytes = kDefaultSize)
    {
        if (!std::getenv("KESTRIX_PRIVATE_MOUNTS")) {
            m_whyNot = "needs root and a mount namespace of its own (a PRIVATE_MOUNTS test run as root)";
            return;
        }
        std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
        pattern += "/kestrix-exfat-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            m_whyNot = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        m_base = pattern;
        m_image = m_base + "/exfat.img";
        const std::string mountPoint = m_base + "/mounted";
        const int image = ::open(m_image.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const bool sized = image >= 0 && ::ftruncate(image, sizeBytes) == 0;
        if (image >= 0)
            ::close(image);
        if (!sized || ::mkdir(mountPoint.c_str(), 0755) != 0) {
            m_whyNot = std::string("image: ") + std::strerror(errno);
            return;
        }
        const char* mkfs[] = {"mkfs.exfat", m_image.c_str(), nullptr};
        pid_t formatter = -1;
        int status = 0;
        if (!spawnQuiet(&formatter, mkfs) || ::waitpid(formatter, &status, 0) != formatter || !WIFEXITED(status)
            || WEXITSTATUS(status) != 0) {
            m_whyNot = "mkfs.exfat failed (scripts/packages.txt installs exfatprogs)";
            return;
        }
        const int loop = attachLoop();
        if (loop < 0)
            return;
        const std::string device = "/dev/loop" + std::to_string(m_loopNumber);
        // -d keeps it in the foreground, so it is ours to end; what it says goes nowhere.
        const char* fuse[] = {"mount.exfat-fuse", "-d", device.c_str(), mountPoint.c_str(), nullptr};
        if (!spawnQuiet(&m_daemon, fuse)) {
            ::close(loop);
            m_whyNot = "mount.exfat-fuse cannot be started (scripts/packages.txt installs exfat-fuse)";
            return;
        }
        m_whyNot = awaitMount(&m_daemon, mountPoint, "exfat-fuse");
        // exfat-fuse holds the device now; it is detached when that ends.
        ::close(loop);
        if (m_whyNot.empty())
            m_path = mountPoint;
    }

    ~FuseFileSystem()
    {
        if (!m_path.empty())
            ::umount2(m_path.c_str(), MNT_DETACH);
        if (m_daemon > 0) {
            ::kill(m_daemon, SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + kMountDeadline;
            while (::waitpid(m_daemon, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(m_daemon, SIGKILL);
                    ::waitpid(m_daemon, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(kMountPoll);
            }
        }
        if (!m_base.empty()) {
            ::unlink(m_image.c_str());
            ::rmdir((m_base + "/mounted").c_str());
            ::rmdir(m_base.c_str());
        }
    }

    FuseFileSystem(const FuseFileSystem&) = delete;
    FuseFileSystem& operator=(const FuseFileSystem&) = delete;

    bool mounted() const { return !m_path.empty(); }
    const std::string& whyNot() const { return m_whyNot; }
    // The mount point; empty when nothing is mounted.
    const std::string& path() const { return m_path; }

    // Whether a mount of this namespace is at `path`.
    static bool isMountPoint(const std::string& path)
    {
        std::ifstream mounts("/proc/self/mountinfo");
        const std::string field = ' ' + path + ' ';
        for (std::string line; std::getline(mounts, line);) {
            if (line.find(field) != std::string::npos)
                return true;
        }
        return false;
    }

    // Waits until the FUSE process `daemon` has mounted at `path`: empty, or why not. Sets
    // `daemon` to -1 when it ended.
    static std::string awaitMount(pid_t* daemon, const std::string& path, const std::string& tool)
    {
        const auto deadline = std::chrono::steady_clock::now() + kMountDeadline;
        while (!isMountPoint(path)) {
            int status = 0;
            if (::waitpid(*daemon, &status, WNOHANG) == *daemon) {
                *daemon = -1;
                return tool + " ended without mounting";
            }
            if (std::chrono::steady_clock::now() > deadline)
                return tool + " did not mount";
            std::this_thread::sleep_for(kMountPoll);
        }
        return std::string();
    }

    // A folder of that name below the mount point; empty when it cannot be made.
    std::string folder(const std::string& name) const
    {
        const std::string made = m_path + "/" + name;
        return mounted() && ::mkdir(made.c_str(), 0777) == 0 ? made : std::string();
    }

private:
    static constexpr auto kMountDeadline = std::chrono::seconds(30);
    static constexpr auto kMountPoll = std::chrono::milliseconds(20);
    static constexpr int kLoopAttempts = 16;

    // Runs a tool from the system's folders too, which a test's PATH may lack, with its output
    // going nowhere. It is told to end when the test does, so that a killed test leaves no FUSE
    // process keeping its mount alive.
    static bool spawnQuiet(pid_t* pid, const char* const argv[])
    {
        std::string tool;
        for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/"}) {
            if (::access((folder + std::string(argv[0])).c_str(), X_OK) == 0) {
                tool = folder + std::string(argv[0]);
                break;
            }
        }
        if (tool.empty())
            return false;
        const pid_t parent = ::getpid();
        *pid = ::fork();
        if (*pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(127);
            const int nowhere = ::open("/dev/null", O_RDWR);
            for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
                ::dup2(nowhere, fd);
            ::execv(tool.c_str(), const_cast<char* const*>(argv));
            ::_exit(127);
        }
        return *pid > 0;
    }

    // A free loop device on the image that detaches itself once its last user closes it; the
    // descriptor answered keeps it until exfat-fuse holds it. Another test may take the same free
    // device first: then the next.
    int attachLoop()
    {
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        const int image = ::open(m_image.c_str(), O_RDWR | O_CLOEXEC);
        int loop = -1;
        for (int attempt = 0; attempt < kLoopAttempts && loop < 0 && control >= 0 && image >= 0; ++attempt) {
            m_loopNumber = ::ioctl(control, LOOP_CTL_GET_FREE);
            if (m_loopNumber < 0)
                break;
            loop = ::open(("/dev/loop" + std::to_string(m_loopNumber)).c_str(), O_RDWR | O_CLOEXEC);
            if (loop < 0)
                continue;
            loop_config config {};
            config.fd = static_cast<__u32>(image);
            config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
            if (::ioctl(loop, LOOP_CONFIGURE, &config) != 0) {
                ::close(loop);
                loop = -1;
            }
        }
        if (loop < 0)
            m_whyNot = std::string("no loop device for the image: ") + std::strerror(errno);
        if (image >= 0)
            ::close(image);
        if (control >= 0)
            ::close(control);
        return loop;
    }

    std::string m_base;
    std::string m_image;
    std::string m_path;
    std::string m_whyNot;
    int m_loopNumber = -1;
    pid_t m_daemon = -1;
};
