/*
 * Tests the plug-in both as a module loaded through Qt and as a class linked into the test, from
 * its identity and driver names to the drivers it creates. The accessory drivers share one command
 * thread, held in the global theCommandThread, which outlives the plug-in object and therefore has
 * to be stopped and cleared after each fixture test. Settings steer the rest: one switch enables
 * the accessories, another selects the translation. The last test checks that a camera driver
 * leaves the COM apartment depth as it found it.
 */
#include "comapartment.h"
#include "localcamtestenv.h"
#include "mvlumidordevice.h"
#include "mvlumidordriverplugin.h"
#include "mvvexaccessories.h"
#include "mvvexcommandthread.h"
#include "rkappsettings.h"
#include "statusrecorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>

#include <memory>

using namespace localcamtest;

namespace {

TEST(LocalCamPluginModule, LoadsWithItsIdentityAndCreatesTheVexDriver)
{
    QPluginLoader loader(QStringLiteral(LOCALCAMUNIT_MODULE));
    // QPluginLoader can read the metadata without an instance, so the identity is checked before
    // the module's code is asked for anything.
    const QJsonObject meta = loader.metaData();
    EXPECT_EQ(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("MvLumidorDriverPlugin"));
    EXPECT_EQ(meta.value(QStringLiteral("className")).toString(), QStringLiteral("MvLumidorDriverPlugin"));
    EXPECT_TRUE(meta.value(QStringLiteral("MetaData")).toObject().isEmpty());
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    // Qt keeps one root object for a plug-in, so asking again must return the same pointer.
    EXPECT_EQ(loader.instance(), instance);
    auto* plugin = qobject_cast<RkDeviceDriverPluginInterface*>(instance);
    ASSERT_NE(plugin, nullptr);
    // The object has to answer to the plain class name and to the interface id; qobject_cast to an
    // interface goes by the id.
    EXPECT_NE(instance->qt_metacast("RkDeviceDriverPluginInterface"), nullptr);
    EXPECT_NE(instance->qt_metacast("com.Quenzaro.plugin.PhotoDeviceDriverPluginInterface/1.0"), nullptr);
    EXPECT_EQ(plugin->getPhotoDeviceDriverNames(), QStringList{QStringLiteral("Veltrona Lumidor Device Driver")});
    EXPECT_EQ(plugin->getAccessoryDriverNames(),
              (QStringList{QStringLiteral("Vex Z Driver"), QStringLiteral("Vex LED Driver")}));
    RkPhotoDeviceDriver* driver = nullptr;
    ASSERT_TRUE(plugin->createPhotoDeviceDriver(QString(), &driver));
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->getDriverName(), QStringLiteral("Vex"));
    // The caller owns the driver it gets through the out parameter.
    delete driver;
}

class LocalCamPluginTest : public ::testing::Test
{
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override
    {
        clearSettings();
        // Stopped first, then deleted, then set to null. A pointer left behind would break the
        // next test that expects no thread, and would be deleted twice here.
        if (theCommandThread) {
            MvVexCommandThread::stopCommandThread(theCommandThread);
            delete theCommandThread;
            theCommandThread = nullptr;
        }
    }

    MvLumidorDriverPlugin m_plugin;
};

TEST_F(LocalCamPluginTest, AccessoriesOnlyWhenEnabledShareOneCommandThread)
{
    // Filled with a code of 7 as a marker: a refusal because of the setting must leave the
    // caller's status alone.
    RkAppStatus status(RkAppStatus::Information, 7, "untouched", "test");
    RkAccessoryDriver* driver = nullptr;
    for (const char* name : {"Vex Z Driver", "Vex LED Driver"}) {
        EXPECT_FALSE(m_plugin.createAccessoryDriver(QLatin1String(name), &driver, status));
        EXPECT_EQ(driver, nullptr);
    }
    EXPECT_EQ(status.getCode(), 7);
    // A refused request must not start the thread either.
    EXPECT_EQ(theCommandThread, nullptr);

    setSetting(QStringLiteral("Enable_Vexcam_accessories"), true);
    StatusRecorder recorder;
    RkAccessoryDriver* z = nullptr;
    RkAccessoryDriver* light = nullptr;
    ASSERT_TRUE(m_plugin.createAccessoryDriver(QStringLiteral("Vex Z Driver"), &z, status));
    // Success still comes with a warning in the status, so callers can't take a warning for a
    // failure; only the return value tells.
    EXPECT_TRUE(status.isWarning());
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(status.getMessage(), QStringLiteral("Vex Z Driver has been enabled in settings"));
    EXPECT_EQ(status.getSource(), QStringLiteral("MvLumidorDriverPlugin::createAccessoryDriver"));
    // Remembered to show that the second accessory joins the same thread and doesn't replace it.
    MvVexCommandThread* shared = theCommandThread;
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(m_plugin.createAccessoryDriver(QStringLiteral("Vex LED Driver"), &light, status));
    EXPECT_EQ(theCommandThread, shared);
    // The thread knows its drivers by the very pointers handed to the caller.
    EXPECT_EQ(shared->zDriver(), z);
    EXPECT_EQ(shared->lightDriver(), light);
    EXPECT_EQ(z->getParamValue(RkAccessoryDriver::ParamType).toInt(), 2);
    EXPECT_EQ(light->getParamValue(RkAccessoryDriver::ParamType).toInt(), 6);

    RkAppStatus other;
    EXPECT_FALSE(m_plugin.createAccessoryDriver(QStringLiteral("Foo"), &driver, other));
    // The text names whatever was asked for, even though no such driver exists and the call
    // returned false.
    EXPECT_EQ(other.getMessage(), QStringLiteral("Foo has been enabled in settings"));
    EXPECT_TRUE(recorder.statuses().isEmpty()) << "the warning is not logged";
    // The caller owns both drivers and deletes them while the shared thread still exists; TearDown
    // stops it afterwards.
    delete z;
    delete light;
}

TEST_F(LocalCamPluginTest, UnknownNameStillCreatesTheCommandThread)
{
    // With the switch on, a false result doesn't mean that nothing was created: the thread is
    // there although no driver uses it, and TearDown has to clear it.
    setSetting(QStringLiteral("Enable_Vexcam_accessories"), true);
    RkAccessoryDriver* driver = nullptr;
    RkAppStatus status;
    EXPECT_FALSE(m_plugin.createAccessoryDriver(QStringLiteral("Foo"), &driver, status));
    EXPECT_TRUE(status.isWarning());
    EXPECT_NE(theCommandThread, nullptr);
}

TEST_F(LocalCamPluginTest, TranslationsFollowTheLanguageSetting)
{
    RkPhotoDeviceDriver* driver = nullptr;
    // Written before the driver is created, so that the first language found installed is a known
    // one and not that of the machine.
    setSetting(QStringLiteral("GEN_Language"), QStringLiteral("English"));
    ASSERT_TRUE(m_plugin.createPhotoDeviceDriver(QString(), &driver));
    EXPECT_EQ(m_plugin.installedLanguage(), QStringLiteral("English"));
    // From here on the setting is the only thing touched between two checks: a change must show in
    // installedLanguage() without another driver being created.
    setSetting(QStringLiteral("GEN_Language"), QStringLiteral("english"));
    EXPECT_EQ(m_plugin.installedLanguage(), QStringLiteral("English")) << "differs only in case: nothing reloaded";
    setSetting(QStringLiteral("GEN_Language"), QStringLiteral("Klingon"));
    EXPECT_EQ(m_plugin.installedLanguage(), QStringLiteral("English")) << "a missing file installs nothing";
    setSetting(QStringLiteral("GEN_Language"), QStringLiteral("German"));
    EXPECT_EQ(m_plugin.installedLanguage(), QStringLiteral("German"));
    setSetting(QStringLiteral("GEN_Language"), QStringLiteral("auto"));
    const QString system = RkAppSettings::getSystemLanguageName();
    // "auto" stands for the system's language, which counts only if a translation for it is among
    // the resources. Otherwise German stays from the step before, so the expected value depends on
    // the machine.
    const bool shipped = QFile::exists(QStringLiteral(":/localcamunit/") + system + QStringLiteral(".qm"));
    EXPECT_EQ(m_plugin.installedLanguage(), shipped ? system : QStringLiteral("German"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/localcamunit/Spanish.qm")));
    delete driver;
}

TEST(LocalCamDriverCom, ConstructionAndDestructionLeaveTheApartmentDepth)
{
    // Compared with the depth found at the start, not with zero, as the thread may already be
    // inside an apartment.
    const int before = comApartmentDepth();
    auto driver = std::make_unique<MvLumidorDevice>();
    EXPECT_EQ(comApartmentDepth(), before + 1);
    driver.reset();
    EXPECT_EQ(comApartmentDepth(), before);
}

} // namespace
