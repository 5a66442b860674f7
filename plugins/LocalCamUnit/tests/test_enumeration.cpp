/*
 * Feeds scripted GUID lists to the driver's enumeration and checks the names, indices and
 * parameters that come out, then how profile settings and failing or warning camera opens are
 * handled. A well-formed GUID has three parts split by a double colon; the second and the serial
 * from the third make the listed name, and the serial normally gives the index. The script has to
 * be filled before the driver call that is meant to see it. Results are read back through the
 * returned map, the driver's parameters and the recorded statuses.
 */
#include "rkappsettings.h"
#include "statusrecorder.h"
#include "synthcamfixture.h"

using namespace localcamtest;

namespace {

class Enumeration : public SynthCamDriverTest
{
protected:
    // Puts the given list in place of the SDK's own and returns the driver's map from listed name
    // to device index.
    QMap<QString, int> enumerate(const std::vector<QByteArray>& guids)
    {
        script().replaceGuids = true;
        script().guids = guids;
        return driver().enumeratePhotoDevices();
    }
};

struct SerialCase
{
    const char* name;
    QByteArray guid;
    QString listed;
    int index;
};

class SerialRule : public Enumeration, public ::testing::WithParamInterface<SerialCase>
{
};

// The two cameras in front take 900 and 901, so an index of 2 can only come from the list
// position. The default of -1 makes a missing name fail, where a plain lookup would give 0 and
// pass the cases that expect 0.
TEST_P(SerialRule, GivesTheDeviceIndex)
{
    const SerialCase& c = GetParam();
    // The camera sits at position 2 of the list.
    const QMap<QString, int> devices =
        enumerate({QByteArray("TestCam::Other::SN:900"), QByteArray("TestCam::Other::SN:901"), c.guid});
    EXPECT_EQ(devices.value(c.listed, -1), c.index);
    // Parameter 1 keeps the serial as text: "M_00123" must give "00123" with its zeros although
    // the index is 123, and "JustAName_" gives an empty serial.
    EXPECT_EQ(driver().getParamValueCopy(c.index, 1).toString(), c.listed.mid(c.listed.indexOf('_') + 1));
}

// Digits after the colon read as decimal, so 00123 gives 123, while 1F2 after the hyphen reads as
// hexadecimal and gives 498. For ZZABCDEF12 the last seven characters, BCDEF12, give 198045458;
// seven hexadecimal digits are 28 bits and so fit a positive 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Guids, SerialRule,
    ::testing::Values(SerialCase{"AfterLastColon", "TestCam::M::SN:00123", QStringLiteral("M_00123"), 123},
                      SerialCase{"HexAfterHyphen", "TestCam::M::AB-1F2", QStringLiteral("M_1F2"), 0x1F2},
                      SerialCase{"PositionWhenNoNumber", "TestCam::M::XYZ", QStringLiteral("M_XYZ"), 2},
                      SerialCase{"EmptySerialIsZero", "TestCam::M::SN:", QStringLiteral("M_"), 0},
                      SerialCase{"WithoutSeparatorWholeGuid", "JustAName", QStringLiteral("JustAName_"), 0},
                      SerialCase{"LongHexUsesLastSeven", "TestCam::M::ZZABCDEF12", QStringLiteral("M_ZZABCDEF12"),
                                 0xBCDEF12}),
    [](const ::testing::TestParamInfo<SerialCase>& info) { return std::string(info.param.name); });

// Indices 7 and 3 are free when their cameras come up. The third camera asks for 7 again and gets
// 8, one more than the largest index so far; one more than the previous index would have been 4.
TEST_F(Enumeration, DuplicateIndexTakesTheLargestSoFarPlusOne)
{
    const QMap<QString, int> devices =
        enumerate({QByteArray("TestCam::A::SN:7"), QByteArray("TestCam::B::3"), QByteArray("TestCam::C::7")});
    EXPECT_EQ(devices.value(QStringLiteral("A_7")), 7);
    EXPECT_EQ(devices.value(QStringLiteral("B_3")), 3);
    EXPECT_EQ(devices.value(QStringLiteral("C_7")), 8);
}

TEST_F(Enumeration, DefaultsGroupsFilterAndAliasesRename)
{
    // Once a model has its own group under the defaults, a camera of a model without one is not
    // listed, so the second GUID disappears.
    setSetting(QStringLiteral("LumidorCamera/defaults/SynthCam/Contrast"), 0.1);
    QMap<QString, int> devices = enumerate({QByteArray("SynthCam::SynthCam::00000000"), QByteArray("TestCam::M::5")});
    EXPECT_EQ(devices.keys(), QStringList{QStringLiteral("SynthCam_00000000")});
    EXPECT_FALSE(driver().hasParam(5, 0));

    // The defaults group has to go first, or its filter would hide ModelX too.
    clearSettings();
    // The key is the new name and the value is the model it replaces. An alias with an empty
    // value, as on the next line, renames nothing.
    setSetting(QStringLiteral("LumidorCamera/Aliases/Bench"), QStringLiteral("ModelX"));
    setSetting(QStringLiteral("LumidorCamera/Aliases/Unused"), QString());
    devices = enumerate({QByteArray("TestCam::ModelX::42")});
    EXPECT_EQ(devices, (QMap<QString, int>{{QStringLiteral("Bench_42"), 42}}));
    EXPECT_EQ(driver().getParamValueCopy(42, 0).toString(), QStringLiteral("Bench"));
    EXPECT_FALSE(driver().hasParam(5, 0)) << "indices no longer listed lose their parameters";
}

TEST_F(Enumeration, FriendlyNameFromTheModelDefaults)
{
    // Without this key parameter 2 is just the model name.
    setSetting(QStringLiteral("LumidorCamera/defaults/SynthCam/FriendlyName"), QStringLiteral("Bench camera"));
    enumerate({QByteArray("SynthCam::SynthCam::00000000")});
    EXPECT_EQ(driver().getParamValueCopy(0, 2).toString(), QStringLiteral("Bench camera"));
}

TEST_F(Enumeration, CameraTextNeverLeavesTheCameraGroup)
{
    // Gives the profile some content, so that the byte comparison below has something to compare.
    setSetting(QStringLiteral("Probe"), 1);
    const QByteArray before = profileBytes();
    StatusRecorder recorder;
    // The texts hold what a settings path would treat as separators or parent steps. They must
    // come out unchanged in the listed names; a single colon does not split, so "a:b" stays one
    // part.
    const QMap<QString, int> devices =
        enumerate({QByteArray("TestCam::../x::1"), QByteArray("TestCam::a:b::a/b"), QByteArray("TestCam::..::..")});
    EXPECT_TRUE(devices.contains(QStringLiteral("../x_1")));
    EXPECT_TRUE(devices.contains(QStringLiteral("a:b_a/b")));
    EXPECT_TRUE(devices.contains(QStringLiteral(".._..")));
    // A group left open would silently put later settings under the wrong path.
    EXPECT_EQ(RkAppSettings::group(), QString()) << "every group left again";
    EXPECT_EQ(profileBytes(), before);
    RkAppSettings::remove(QStringLiteral("Probe"));
}

TEST_F(Enumeration, MalformedGuidsAreReadWithinTheirBytes)
{
    // 128 bytes without a closing zero: a reader that looks for the end of a C string would run
    // past the array. With only one double colon there is no serial part, so the whole text is
    // listed with a bare underscore.
    QByteArray unterminated(128, 'Q');
    unterminated.replace(0, 9, "TestCam::");
    const QMap<QString, int> devices = enumerate({QByteArray("no separators here"), unterminated});
    ASSERT_EQ(devices.size(), 2);
    EXPECT_TRUE(devices.contains(QStringLiteral("no separators here_")));
    EXPECT_TRUE(devices.contains(QString::fromLatin1(unterminated) + QLatin1Char('_')));
}

TEST_F(Enumeration, WronglyTypedProfileValuesStillEnumerateAndActivate)
{
    setSetting(QStringLiteral("LumidorCamera/defaults/MaxExpLive"), QStringLiteral("abc"));
    setSetting(QStringLiteral("LumidorCamera/defaults/Contrast"), QStringLiteral("x"));
    setSetting(QStringLiteral("LumidorCamera/Aliases/Empty"), QString());
    const QByteArray before = profileBytes();
    activate();
    // The text "abc" in the profile reads as the number 0.0 and does not stop the activation.
    EXPECT_EQ(driver().getParamDefault(0, 34).toDouble(), 0.0);
    EXPECT_EQ(profileBytes(), before) << "enumeration and activation change no key";
}

TEST_F(Enumeration, CameraGroupAsAKeyIsHarmless)
{
    // The name that normally opens a group is a plain value here; activation has to cope and leave
    // the 5 in place.
    setSetting(QStringLiteral("LumidorCamera"), 5);
    activate();
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("LumidorCamera")).toInt(), 5);
}

TEST_F(Enumeration, OpenErrorIsReportedWithTheSdkCause)
{
    // Enumeration runs before the error is scripted, so the open is the only step that can meet
    // it.
    driver().enumeratePhotoDevices();
    script().openResult = -1201;
    StatusRecorder recorder;
    EXPECT_FALSE(driver().activateDevice(0, true, QString()));
    EXPECT_EQ(driver().getCameraHandle(), nullptr);
    const QList<RkAppStatus> calls = StatusRecorder::fromSource(QStringLiteral("Vexcam_OpenCamera"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().getMessage(), QStringLiteral("Vexcam call error"));
    EXPECT_EQ(calls.first().getCode(), 0);
    const char* description = nullptr;
    const char* name = nullptr;
    // The expected text is asked of the SDK, so the check on the cause does not depend on its
    // wording.
    Vexcam_GetErrorDescription(-1201, &description, &name);
    EXPECT_EQ(calls.first().getFirstCause().getCode(), -1201);
    EXPECT_EQ(calls.first().getFirstCause().getMessage(),
              QString::fromLatin1(name) + QLatin1Char(' ') + QString::fromLatin1(description));
    // The failure is reported twice, once for the SDK call and once for the device, and the two
    // are told apart by their source.
    const QList<RkAppStatus> device = StatusRecorder::fromSource(QStringLiteral("MvLumidorDevice::activateDevice"));
    ASSERT_EQ(device.size(), 1);
    EXPECT_EQ(device.first().getMessage(), QStringLiteral("MvLumidoor device error"));
    EXPECT_EQ(device.first().getCode(), -1);
}

struct WarningCase
{
    const char* name;
    int warning;
    QString text;
};

class OpenWarning : public SynthCamDriverTest, public ::testing::WithParamInterface<WarningCase>
{
};

TEST_P(OpenWarning, ShowsTheKnownTextsOnly)
{
    driver().enumeratePhotoDevices();
    // A positive result is a warning and the camera still opens, unlike the negative code in the
    // error test above.
    script().openResult = 1;
    script().openWarning = GetParam().warning;
    StatusRecorder recorder(RkAppStatus::Message);
    EXPECT_TRUE(driver().activateDevice(0, true, QString()));
    const QList<RkAppStatus> shown = StatusRecorder::fromSource(QStringLiteral("MvLumidorDevice::activateDevice"));
    // An empty expected text marks a warning that must not be shown to the user.
    if (GetParam().text.isEmpty()) {
        EXPECT_TRUE(shown.isEmpty());
        return;
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().isWarning());
    EXPECT_EQ(shown.first().getMessage(), GetParam().text);
    EXPECT_EQ(shown.first().getPreferredDestination(), RkAppStatus::DestMessageBox);
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, OpenWarning,
    ::testing::Values(WarningCase{"UsbTwoPort", 2, QStringLiteral("USB3 Camera connected to an USB2 Port!!")},
                      WarningCase{"Power", 3,
                                  QStringLiteral("Camera has insufficcient power supply. Functionality can be limited.")},
                      WarningCase{"Unknown", 4, QString()}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

} // namespace
