/*
 * Sets up and removes the state shared by the whole test process through a GoogleTest environment,
 * whose SetUp() runs before the first test and TearDown() after the last.
 */
#include "kerneltestenv.h"

#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkscreenarea.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace kerneltest {

namespace {

// Null before SetUp() and after TearDown(), so tempPath() may be called only between them, not
// from static initialisers.
QTemporaryDir* theTempDir = nullptr;

class KernelEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        theTempDir = new QTemporaryDir;
        ASSERT_TRUE(theTempDir->isValid());
        // Must precede the settings' initialisation, so that data paths looked up from there on
        // lead into the temporary folder.
        qputenv("XDG_DATA_HOME", (theTempDir->path() + QStringLiteral("/data")).toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 2, 0, 1, QString(), false);
        setKernelScreenAreaOverride(QRect(0, 0, kScreenWidth, kScreenHeight));
        // Created here, in the GUI thread, before any worker thread could ask for it.
        RkKernelData::getInstance();
    }

    void TearDown() override
    {
        delete theTempDir;
        theTempDir = nullptr;
    }
};

// Registers during static initialisation, before the tests are run. GoogleTest owns the
// environment and deletes it.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new KernelEnvironment);

} // namespace

QString tempPath()
{
    return theTempDir->path();
}

} // namespace kerneltest
