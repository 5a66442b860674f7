// The parameter tables of the camera driver base and of the accessory driver base.
#include "rkaccessorydriver.h"
#include "rkphotodevicedriver.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRect>

#include <thread>

namespace {

// A driver that counts what reaches its own setCameraParam.
class CountingDriver : public RkPhotoDeviceDriver
{
public:
    CountingDriver() : RkPhotoDeviceDriver(QStringLiteral("Counting")) {}

    // Counts before forwarding, so refused values are counted too. The base class does the
    // checking and storing, and the counter shows whether a call came through this override.
    RkAppStatus setCameraParam(int device, int param, const QVariant& value) override
    {
        ++setCalls;
        return RkPhotoDeviceDriver::setCameraParam(device, param, value);
    }

    int setCalls = 0;
};

// GoogleTest builds a new fixture for each test, so every test starts with the same five
// parameters on device 0 and may change them freely.
class ParamStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both argument orders of extra id and range.
        driver.addParam(0, 33, QStringLiteral("Sat"), QMetaType::Double, 0.0, -1, ParamMinMax(-1.0, 0.4));
        // Here the range comes before the extra id, while parameter 33 above gives the id first.
        // Both forms have to end up in the same fields.
        driver.addParam(0, 8, QStringLiteral("Exp"), QMetaType::Double, 20.0, ParamMinMax(0.1, 2000.0), 0x20000000);
        // A list of named choices instead of a minimum and maximum: only the values 0, 1 and 2 are
        // allowed.
        driver.addParam(0, 27, QStringLiteral("NoiseReduction"), QMetaType::Int, 0,
                        ParamRange{{QStringLiteral("Off"), 0},
                                   {QStringLiteral("Low"), 1},
                                   {QStringLiteral("High"), 2}});
        driver.addParam(0, 10, QStringLiteral("AutoExp"), QMetaType::Bool, false);
        driver.addParam(0, 29, QStringLiteral("WBRoi"), QMetaType::QRect);
    }

    CountingDriver driver;
};

// One row of the table below. The error text also decides which branch the loop takes, so a row
// that is to be refused must give its full message.
struct CheckCase
{
    const char* label;
    int id;
    QVariant value;
    const char* error; // empty: accepted
};

TEST_F(ParamStoreTest, CheckAcceptsValuesInTypeRangeAndChoices)
{
    // The first value is the next double below -1.0 and is accepted, so the bounds allow for
    // rounding, while -1.01 is refused. Text passes if it converts to the registered type: "12.5"
    // does for a Double, "bright" does not.
    const CheckCase cases[] = {
        {"just beyond the lower bound", 33, -1.0000000000000002, ""},
        {"on the upper bound", 33, 0.4, ""},
        {"below the range", 33, -1.01, "Value of parameter 33 is out of range"},
        {"above the range", 33, 0.41, "Value of parameter 33 is out of range"},
        {"a choice", 27, 2, ""},
        {"not a choice", 27, 3, "Value of parameter 27 is not one of its choices"},
        {"a number as text", 8, QStringLiteral("12.5"), ""},
        {"text that is no number", 8, QStringLiteral("bright"), "Value of parameter 8 has the wrong type"},
        {"an empty value", 10, QVariant(), "Value of parameter 10 has the wrong type"},
        {"a rectangle", 29, QRect(1, 2, 3, 4), ""},
        {"a date for a rectangle", 29, QDateTime::currentDateTime(), "Value of parameter 29 has the wrong type"},
        {"an unknown parameter", 44, 1, "Parameter 44 is not registered for device 0"},
    };
    for (const CheckCase& c : cases) {
        // Adds the label to any failure in this round, as all rows share the same checks.
        SCOPED_TRACE(c.label);
        const RkAppStatus status = driver.checkCameraParam(0, c.id, c.value);
        if (*c.error == '\0') {
            EXPECT_TRUE(status.isOk()) << status.fullStatusMsg().toStdString();
        } else {
            EXPECT_TRUE(status.isError());
            EXPECT_EQ(status.getMessage(), QLatin1String(c.error));
            EXPECT_EQ(status.getCode(), -1);
            EXPECT_EQ(status.getSource(), QStringLiteral("RkPhotoDeviceDriver::checkCameraParam"));
        }
    }
}

TEST_F(ParamStoreTest, DescriptorQueriesAnswerWhatWasRegistered)
{
    EXPECT_EQ(driver.getParamName(0, 8), QStringLiteral("Exp"));
    EXPECT_EQ(driver.getParamValueType(0, 8), int(QMetaType::Double));
    // Parameter 8 was registered with the id last and parameter 33 with it first, so these two
    // lines would show if an overload mixed up its arguments.
    EXPECT_EQ(driver.getParamExtraId(0, 8), 0x20000000);
    EXPECT_EQ(driver.getParamExtraId(0, 33), -1);
    EXPECT_EQ(driver.getParamDefault(0, 8).toDouble(), 20.0);
    // No value has been set yet, so the current value is the default.
    EXPECT_EQ(driver.getCameraParam(0, 8).toDouble(), 20.0);
    EXPECT_EQ(driver.getParamRange(0, 27).size(), 3);
    EXPECT_EQ(driver.getParamRange(0, 27).at(1).first, QStringLiteral("Low"));
    // An unknown parameter and an unknown device both answer with an invalid QVariant.
    EXPECT_FALSE(driver.getCameraParam(0, 44).isValid());
    EXPECT_FALSE(driver.getCameraParam(7, 8).isValid());
    EXPECT_EQ(driver.getDriverName(), QStringLiteral("Counting"));
}

TEST_F(ParamStoreTest, SetStoresTheRegisteredTypeAndRefusesBadValues)
{
    EXPECT_TRUE(driver.setCameraParam(0, 8, QStringLiteral("12.5")).isOk());
    // The text was converted before it was stored: the table holds the double 12.5, not the
    // string, so readers can rely on the registered type.
    EXPECT_EQ(driver.getCameraParam(0, 8).userType(), int(QMetaType::Double));
    EXPECT_EQ(driver.getCameraParam(0, 8).toDouble(), 12.5);

    EXPECT_TRUE(driver.setCameraParam(0, 33, -1.01).isError());
    // A refused value leaves the old one in place, here the default 0.0.
    EXPECT_EQ(driver.getCameraParam(0, 33).toDouble(), 0.0);
}

TEST_F(ParamStoreTest, RestoreGoesThroughTheDriversSetOnce)
{
    // Saves the current 20.0; the direct write then puts 50.0 in the table so that restoring has
    // something to undo.
    driver.storeParamValue(0, 8);
    driver.setParamValueDirect(0, 8, 50.0);
    // Set to zero here so that the count below belongs to the restore alone.
    driver.setCalls = 0;
    EXPECT_TRUE(driver.restoreParamValue(0, 8).isOk());
    EXPECT_EQ(driver.setCalls, 1);
    EXPECT_EQ(driver.getCameraParam(0, 8).toDouble(), 20.0);
    // Restoring does not use up the stored value.
    EXPECT_EQ(driver.getStoredParamValue(0, 8).toDouble(), 20.0);

    // Nothing stored: an error, and nothing reaches the driver.
    EXPECT_TRUE(driver.restoreParamValue(0, 33).isError());
    EXPECT_EQ(driver.setCalls, 1);
}

TEST_F(ParamStoreTest, WritableMaximumChangesTheRange)
{
    // The call returns a reference into the table, so the assignment lowers the maximum from 2000
    // to 33. The check below then refuses 34, which the old range would have allowed.
    driver.paramMaxValue(0, 8) = 33.0;
    EXPECT_EQ(driver.getParamMinMax(0, 8).second.toDouble(), 33.0);
    EXPECT_TRUE(driver.checkCameraParam(0, 8, 34.0).isError());
    // A missing parameter gives a scratch value that changes nothing.
    driver.paramMaxValue(0, 44) = 1;
    // Writing to the scratch value must not create an entry for 44.
    EXPECT_FALSE(driver.hasParam(0, 44));
}

TEST_F(ParamStoreTest, DevicesAreListedAscendingAndCleared)
{
    // Device 12 is added before device 3, so the ascending list cannot come from the order of
    // insertion. Device 0 is there from SetUp.
    driver.addParam(12, 0, QStringLiteral("type_name"), QMetaType::QString, QStringLiteral("B"));
    driver.addParam(3, 0, QStringLiteral("type_name"), QMetaType::QString, QStringLiteral("A"));
    EXPECT_EQ(driver.getDevicesWithParams(), (QList<int>{0, 3, 12}));
    driver.clearParameters(3);
    EXPECT_EQ(driver.getDevicesWithParams(), (QList<int>{0, 12}));
    EXPECT_FALSE(driver.hasParam(3, 0));
    // A direct write to a cleared device reports false and does not bring the parameter back.
    EXPECT_FALSE(driver.setParamValueDirect(3, 0, QStringLiteral("C")));
}

TEST_F(ParamStoreTest, ReadsByCopyFromAnotherThreadWhileTheTableChanges)
{
    std::thread reader([this] {
        for (int i = 0; i < 2000; ++i) {
            const double value = driver.getParamValueCopy(0, 8).toDouble();
            // The value starts at 20 and the other thread writes only 20 and 30, so anything else
            // would mean a read that caught the table in the middle of a change.
            EXPECT_TRUE(value == 20.0 || value == 30.0);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        driver.setParamValueDirect(0, 8, i % 2 ? 30.0 : 20.0);
        // The ids run from 100 to 106 and then repeat, so entries are first added and later
        // replaced while the reader is looking up parameter 8.
        driver.addParam(0, 100 + i % 7, QStringLiteral("x"), QMetaType::Int, i);
    }
    // The reader uses the fixture's driver, so it has to finish before the test does; destroying a
    // std::thread that was not joined also ends the program.
    reader.join();
}

TEST(AccessoryParams, TableWithOwnedDescriptorsAndCheck)
{
    RkZDriver driver;
    // The descriptors are created with new and handed to the driver; the test keeps no pointer to
    // them and does not delete them.
    driver.setParamDescr(new DeviceParamDescr(201, QStringLiteral("Type"), QMetaType::Int, 2));
    driver.setParamDescr(
        new DeviceParamDescr(209, QStringLiteral("Z Pos"), QMetaType::Int, 5, ParamMinMax(0, 100), 0x200002a0));
    driver.setParamDescr(new DeviceParamDescr(210, QStringLiteral("Z Speed"), QMetaType::Int, 0,
                                              ParamRange{{QStringLiteral("0"), 0}, {QStringLiteral("1x"), 1}}));
    EXPECT_EQ(driver.getParamValue(209).toInt(), 5);
    EXPECT_EQ(driver.getParamExtra(209), 0x200002a0);
    EXPECT_EQ(driver.getParamIds(), (QList<int>{201, 209, 210}));

    // The upper bound belongs to the range: 100 is taken and 101 is refused.
    EXPECT_TRUE(driver.setParamValue(209, 100).isOk());
    EXPECT_EQ(driver.getParamValue(209).toInt(), 100);
    const RkAppStatus refused = driver.setParamValue(209, 101);
    EXPECT_EQ(refused.getMessage(), QStringLiteral("Value of parameter 209 is out of range"));
    EXPECT_EQ(refused.getSource(), QStringLiteral("RkAccessoryDriver::checkParam"));
    EXPECT_EQ(driver.checkParam(210, 2).getMessage(),
              QStringLiteral("Value of parameter 210 is not one of its choices"));
    EXPECT_EQ(driver.checkParam(214, 1).getMessage(), QStringLiteral("Parameter 214 is not registered for device 2"));

    // Replacing a descriptor resets the value to its default; removing forgets both.
    driver.setParamDescr(new DeviceParamDescr(209, QStringLiteral("Z Pos"), QMetaType::Int, 7));
    // The value was 100 just before, so the 7 can only be the default of the new descriptor.
    EXPECT_EQ(driver.getParamValue(209).toInt(), 7);
    driver.removeParam(209);
    EXPECT_FALSE(driver.hasParam(209));
    EXPECT_FALSE(driver.getParamValue(209).isValid());
}

TEST(AccessoryParams, BaseBodiesAnswerThroughTheOtherSpelling)
{
    // isPresent answers isAvailable, stop answers stopMove.
    class Present : public RkXYDriver
    {
    public:
        // Only one name of each pair is overridden. The calls below use the other names and must
        // reach these overrides through the base class.
        bool isAvailable() override { return true; }
        bool stopMove() override { return true; }
    };
    Present present;
    EXPECT_TRUE(present.isPresent());
    EXPECT_TRUE(present.stop());
    // With nothing overridden, the base answers false to each of these calls, including activate.
    RkZDriver plain;
    EXPECT_FALSE(plain.isPresent());
    EXPECT_FALSE(plain.stop());
    EXPECT_FALSE(plain.activate(true));
}

} // namespace
