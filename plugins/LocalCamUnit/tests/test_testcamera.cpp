// The driver over the SDK's own listing of the test camera class: GUIDs, serial numbers and
// sensors as a camera module reports them, beside the synthetic camera.
#include "rkappsettings.h"
#include "synthcamfixture.h"
#include "testcammodule.h"

#include <QFile>

#include <string>

using namespace localcamtest;

namespace {

// Adds a second, configurable camera beside the synthetic one. m_module is built with the fixture,
// before SetUp runs, so the module file is in place before a test asks for a driver.
class TestCamDriver : public SynthCamDriverTest
{
protected:
    void SetUp() override
    {
        SynthCamDriverTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a module that did not load
        // shows up here and not as a missing camera.
        ASSERT_TRUE(m_module.loaded());
    }
    // Sets the camera up, then lists what the SDK reports through a new driver: the SDK reads the
    // module's cameras when it is initialised.
    QMap<QString, int> enumerate(const char* model, const char* serial, bool colour = true)
    {
        // The old driver goes before the module's setup changes, which lets one test call this
        // several times with different cameras.
        m_driver.reset();
        // EXPECT, because the ASSERT macros work only in functions that return void.
        EXPECT_TRUE(m_module.setCamera(model, serial, colour));
        return driver().enumeratePhotoDevices();
    }
    // Where the SDK lists a GUID; -1 when it does not.
    static int listPosition(const QByteArray& guid)
    {
        char guids[16][128] = {};
        // Goes in as the number of rows in guids and comes back as the number the SDK filled.
        int32_t count = 16;
        EXPECT_EQ(Vexcam_FindCameras(guids, &count, nullptr), 0);
        for (int p = 0; p < count; ++p) {
            if (guid == guids[p])
                return p;
        }
        return -1;
    }

    TestCamModule m_module;
};

// One serial as the module reports it, the part of it that ends up in the device name, and the
// index it must give.
struct SerialCase
{
    const char* name;
    const char* serial;
    const char* listedSerial;
    int index; // -1: the camera's position in the SDK's list
};

class TestCamSerial : public TestCamDriver, public ::testing::WithParamInterface<SerialCase>
{
};

// The expected index is either the number read from the serial or, for a serial without one, the
// camera's place in the SDK's list. The GUID looked up there holds the whole serial, not the
// shortened one.
TEST_P(TestCamSerial, GivesTheDeviceIndex)
{
    const SerialCase& c = GetParam();
    const QMap<QString, int> devices = enumerate("TestCam", c.serial);
    const int expected =
        c.index >= 0 ? c.index : listPosition(QByteArray("TestCam::TestCam::") + QByteArray(c.serial));
    const QString name = QStringLiteral("TestCam_") + QLatin1String(c.listedSerial);
    // Asserted first, since value() gives 0 for a name that is not listed, and 0 can be a real
    // index.
    ASSERT_TRUE(devices.contains(name)) << qPrintable(QStringList(devices.keys()).join(QLatin1Char(' ')));
    EXPECT_EQ(devices.value(name), expected);
    EXPECT_EQ(driver().getParamValueCopy(expected, 1).toString(), QLatin1String(c.listedSerial));
    EXPECT_EQ(devices.value(QStringLiteral("SynthCam_00000000"), -1), 0);
}

// "00123" is read as decimal 123, while the letter in "1F2" makes it hexadecimal: 256 + 15 * 16 +
// 2 = 498. The name goes into the test's name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Serials, TestCamSerial,
                         ::testing::Values(SerialCase{"AfterLastColon", "SN:00123", "00123", 123},
                                           SerialCase{"HexAfterHyphen", "AB-1F2", "1F2", 498},
                                           SerialCase{"PositionWhenNoNumber", "XYZ", "XYZ", -1}),
                         [](const ::testing::TestParamInfo<SerialCase>& info) { return std::string(info.param.name); });

// Both serials give 0. The camera listed first keeps it and the later one gets the largest index
// so far plus one, here 1.
TEST_F(TestCamDriver, SerialOfAnotherCameraMovesTheLaterPastTheLargest)
{
    // Index 0, as the synthetic camera's serial gives.
    const QMap<QString, int> devices = enumerate("TestCam", "SN:0");
    // The SDK's order is asked for and not assumed, so the test holds whichever camera comes
    // first.
    const bool testCamFirst = listPosition("TestCam::TestCam::SN:0") < listPosition("SynthCam::SynthCam::00000000");
    EXPECT_EQ(devices.value(QStringLiteral("TestCam_0"), -1), testCamFirst ? 0 : 1);
    EXPECT_EQ(devices.value(QStringLiteral("SynthCam_00000000"), -1), testCamFirst ? 1 : 0);
}

// A group below "defaults" named after one model limits the list to models that have such a group,
// so TestCam disappears. An alias maps the listed name (the key) to the SDK's model (the value):
// ModelX with serial 42 becomes Bench_42, and its index still comes from the serial.
TEST_F(TestCamDriver, DefaultsGroupsFilterAndAliasesRename)
{
    setSetting(QStringLiteral("LumidorCamera/defaults/SynthCam/Contrast"), 0.1);
    QMap<QString, int> devices = enumerate("TestCam", "12345");
    EXPECT_EQ(devices.keys(), QStringList{QStringLiteral("SynthCam_00000000")});
    EXPECT_FALSE(driver().hasParam(12345, 0));

    // Without this the filter of the first half would still apply and drop ModelX as well.
    clearSettings();
    setSetting(QStringLiteral("LumidorCamera/Aliases/Bench"), QStringLiteral("ModelX"));
    devices = enumerate("ModelX", "42");
    EXPECT_EQ(devices.value(QStringLiteral("Bench_42"), -1), 42);
    EXPECT_EQ(driver().getParamValueCopy(42, 0).toString(), QStringLiteral("Bench"));
    EXPECT_TRUE(driver().activateDevice(42, true, QString()));
}

// Model and serial come from the camera and may hold characters that mean something in a settings
// path. The device list shows them unchanged, while the settings group joins the two with "/" and
// ":" turned into "_": "../x" and "1" give ".._x1".
TEST_F(TestCamDriver, CameraTextNeverLeavesTheCameraGroup)
{
    const QStringList before = RkAppSettings::childGroups();
    struct Camera
    {
        const char* model;
        const char* serial;
        QString listed;
    };
    const Camera cameras[] = {{"../x", "1", QStringLiteral("../x_1")},
                              {"a:b", "2", QStringLiteral("a:b_2")},
                              {"M", "a/b", QStringLiteral("M_a/b")},
                              {"M", "..", QStringLiteral("M_..")}};
    for (const Camera& camera : cameras) {
        const QMap<QString, int> devices = enumerate(camera.model, camera.serial);
        ASSERT_TRUE(devices.contains(camera.listed)) << qPrintable(camera.listed);
        const int index = devices.value(camera.listed);
        EXPECT_TRUE(driver().activateDevice(index, true, QString())) << qPrintable(camera.listed);
        EXPECT_TRUE(driver().activateDevice(index, false, QString()));
        // A group left open would put every later key below it, so this is checked after each
        // camera and not just at the end.
        EXPECT_EQ(RkAppSettings::group(), QString()) << "every group left again";
    }
    // Each camera's settings went into one group below "LumidorCamera"; ".." names none.
    EXPECT_EQ(RkAppSettings::childGroups(), before);
    RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
    QStringList groups = RkAppSettings::childGroups();
    RkAppSettings::endGroup();
    // Sorted so that the comparison does not depend on the order of childGroups(); capitals come
    // before small letters.
    groups.sort();
    EXPECT_EQ(groups, (QStringList{QStringLiteral(".._x1"), QStringLiteral("Ma_b"), QStringLiteral("SynthCam00000000"),
                                   QStringLiteral("a_b2")}));
}

// A sensor setup and the value that parameter 3 must then have.
struct CameraCapsCase
{
    const char* name;
    const char* model;
    bool colour;
    int caps;
};

class TestCamCaps : public TestCamDriver, public ::testing::WithParamInterface<CameraCapsCase>
{
};

// Parameter 21 exists for a colour sensor only, with 0 as its default.
TEST_P(TestCamCaps, FollowTheSensorAndType)
{
    const CameraCapsCase& c = GetParam();
    const QMap<QString, int> devices = enumerate(c.model, "12345", c.colour);
    // Asserted because the calls below address the camera by this index.
    ASSERT_EQ(devices.value(QLatin1String(c.model) + QStringLiteral("_12345"), -1), 12345);
    ASSERT_TRUE(driver().activateDevice(12345, true, QString()));
    EXPECT_EQ(driver().getParamValueCopy(12345, 3).toInt(), c.caps);
    EXPECT_EQ(driver().hasParam(12345, 21), c.colour);
    if (c.colour) {
        EXPECT_EQ(driver().getParamDefault(12345, 21), QVariant(0));
    }
}

// Monochrome adds 0x80 to the colour value (0x101 to 0x181), and the model VORIN adds 0x200 to
// that (0x381).
INSTANTIATE_TEST_SUITE_P(Sensors, TestCamCaps,
                         ::testing::Values(CameraCapsCase{"Monochrome", "TestCam", false, 0x181},
                                           CameraCapsCase{"MonochromeVorin", "VORIN", false, 0x381},
                                           CameraCapsCase{"Colour", "TestCam", true, 0x101}),
                         [](const ::testing::TestParamInfo<CameraCapsCase>& info) { return std::string(info.param.name); });

} // namespace
