// A recording as the user starts it, into a media folder on a read-only file system (a small tmpfs
// mounted read-only): the box says why it cannot start, as the picture and series boxes do.
#include "flowprogram.h"

#include "rkappsettings.h"
#include "scripteddialogs.h"
#include "smallfilesystem.h"

#include <QDir>
#include <QToolButton>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flows {

namespace flows_recordingflows {

// A tmpfs with a media folder, mounted read-only, in the test's own mount namespace.
class ReadOnlyFileSystem
{
public:
    ReadOnlyFileSystem()
    {
        if (!std::getenv("KESTRIX_PRIVATE_MOUNTS"))
            return;
        m_path = QDir::tempPath().toStdString() + "/kestrix-readonly-XXXXXX";
        if (!::mkdtemp(m_path.data()))
            return;
        m_mounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0777") == 0;
        m_ready = m_mounted && ::mkdir(media().c_str(), 0777) == 0 &&
                  ::mount(nullptr, m_path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }
    ~ReadOnlyFileSystem()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
        ::rmdir(m_path.c_str());
    }
    ReadOnlyFileSystem(const ReadOnlyFileSystem&) = delete;
    ReadOnlyFileSystem& operator=(const ReadOnlyFileSystem&) = delete;

    bool ready() const { return m_ready; }
    std::string media() const { return m_path + "/media"; }

private:
    std::string m_path;
    bool m_mounted = false;
    bool m_ready = false;
};

class RecordingFlow : public ProgramFlow
{
protected:
    void SetUp() override
    {
        ProgramFlow::SetUp();
        m_savedMediaPath = RkAppSettings::value(QStringLiteral("MediaPath"));
        m_savedFormat = RkAppSettings::value(QStringLiteral("ST_VideoFormat"));
    }
    void TearDown() override
    {
        RkAppSettings::setValue(QStringLiteral("MediaPath"), m_savedMediaPath);
        RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), m_savedFormat);
        ProgramFlow::TearDown();
        // Live view was stopped with the refused start; Still brings it back.
        if (cameraState() == 0 && recButton()->isEnabled())
            click(recButton());
        EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "state " << cameraState();
    }

    QVariant m_savedMediaPath;
    QVariant m_savedFormat;
};

TEST_F(RecordingFlow, RecordingIntoAReadOnlyFolderSaysWhyItCannotStart)
{
    ReadOnlyFileSystem disk;
    if (!disk.ready())
        GTEST_SKIP() << "needs root and a mount namespace of its own (a PRIVATE_MOUNTS test run as root)";
    const QString media = QString::fromStdString(disk.media());
    RkAppSettings::setValue(QStringLiteral("MediaPath"), media);
    RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));

    ScriptedDialogs modal;
    click(toolButton(QStringLiteral("Video")));
    ASSERT_TRUE(waitFor([] { return cameraState() == 1 && recButton()->isEnabled(); }));
    click(recButton());
    ASSERT_TRUE(waitFor([&] { return !modal.asked.isEmpty(); })) << "no box: state " << cameraState();
    const QString expected = QStringLiteral("box|Cannot record|Recording cannot be started.\n") +
                             QDir::toNativeSeparators(media) + QStringLiteral(": ") +
                             QString::fromLocal8Bit(std::strerror(EROFS));
    EXPECT_EQ(modal.asked.join(QStringLiteral("\n---\n")).toStdString(), expected.toStdString());
    EXPECT_EQ(SmallFileSystem::entriesOf(media.toStdString()), std::vector<std::string>{});
}

} // namespace flows

} // namespace flows_recordingflows
