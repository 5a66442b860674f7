/*
 * Checks how the driver keeps its parameter table and the camera in step: which writes reach the
 * SDK, which reads refresh the table, and what is reported when either is refused. The tests call
 * the driver by numeric parameter index, then compare the stored copy, the calls recorded by the
 * scripted table and the logged statuses. The last two tests cover the JSON dump of the SDK
 * parameters and the variant type with its conversion to JSON.
 */
#include "sdkparameterdump.h"
#include "statusrecorder.h"
#include "synthcamfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QSignalSpy>

#include <stdexcept>

using namespace localcamtest;

namespace {

using ParameterAccess = SynthCamDriverTest;

TEST_F(ParameterAccess, UnchangedValueCostsNothing)
{
    script();
    activate();
    const double gain = driver().getParamValueCopy(0, 24).toDouble();
    QSignalSpy changed(&driver(), &MvLumidorDevice::signalSettingsChanged);
    // Drops whatever the activation wrote, so the counts below belong to the calls under test
    // alone.
    script().clearWrites();
    // A difference of 0.0005 counts as unchanged: the call succeeds, but nothing is signalled,
    // written or stored, and the table keeps the old gain rather than the slightly larger one.
    EXPECT_TRUE(driver().setCameraParam(0, 24, gain + 0.0005).isOk());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(script().writes().empty());
    EXPECT_DOUBLE_EQ(driver().getParamValueCopy(0, 24).toDouble(), gain);

    EXPECT_TRUE(driver().setCameraParam(0, 24, gain + 0.5).isOk());
    // The spy counts from its creation, so 1 also confirms that the first call added nothing.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(script().writeCount(ParameterIdImageCaptureGain), 1);

    // AutoExp skips the shortcut: its setter runs and switches exposure control again.
    script().clearWrites();
    EXPECT_TRUE(driver().setCameraParam(0, 10, driver().getParamValueCopy(0, 10)).isOk());
    EXPECT_EQ(script().writeCount(ParameterIdExposureControlMode), 1);
}

// One parameter that refuses to be set: its index, a value of a fitting type to try, and the exact
// message expected. The name becomes the test's suffix, so it must be unique and limited to
// characters GoogleTest accepts in test names.
struct NotSettable
{
    const char* name;
    int param;
    QVariant value;
    QString message;
};

class SetNotImplemented : public SynthCamDriverTest, public ::testing::WithParamInterface<NotSettable>
{
};

TEST_P(SetNotImplemented, ReportsAndStoresNothing)
{
    activate();
    const QVariant before = driver().getParamValueCopy(0, GetParam().param);
    StatusRecorder recorder;
    const RkAppStatus status = driver().setCameraParam(0, GetParam().param, GetParam().value);
    EXPECT_TRUE(status.isError());
    EXPECT_EQ(status.getMessage(), GetParam().message);
    EXPECT_EQ(driver().getParamValueCopy(0, GetParam().param), before);
}

INSTANTIATE_TEST_SUITE_P(
    Params, SetNotImplemented,
    ::testing::Values(NotSettable{"LiveExposure", 9, 1.0, QStringLiteral("Parameter Exp_mslive not implemented")},
                      NotSettable{"Size", 23, QSize(10, 10), QStringLiteral("Parameter Size not implemented")}),
    [](const ::testing::TestParamInfo<NotSettable>& info) { return std::string(info.param.name); });

TEST_F(ParameterAccess, ReadsWarnOrRefreshFromTheCamera)
{
    activate();
    StatusRecorder recorder(RkAppStatus::Message);
    const QRect region(1, 2, 3, 4);
    // Puts the region into the table without going through the setter, so the read below can be
    // seen to return the stored value along with its warning.
    driver().setParamValueDirect(0, 29, region);
    EXPECT_EQ(driver().getCameraParam(0, 29).toRect(), region);
    ASSERT_EQ(recorder.statuses().size(), 1);
    EXPECT_EQ(recorder.statuses().first().getMessage(), QStringLiteral("Parameter WBRoi not intended for reading"));
    EXPECT_TRUE(recorder.statuses().first().isWarning());

    // Changes the exposure behind the driver's back. The SDK counts in microseconds and the driver
    // in milliseconds, so 33000 has to come back as 33.0, and the read must also update the stored
    // copy.
    ASSERT_EQ(Vexcam_SetIntParameter(handle(), ParameterIdImageCaptureExposureTimeUsec, 33000), 0);
    EXPECT_DOUBLE_EQ(driver().getCameraParam(0, 8).toDouble(), 33.0);
    EXPECT_DOUBLE_EQ(driver().getParamValueCopy(0, 8).toDouble(), 33.0);

    recorder.clear();
    // The two read functions word this error differently: getCameraParam names the device too,
    // while getUpdatedCameraParam, further down, gives only the number, without a space before it.
    driver().getCameraParam(0, 6);
    ASSERT_EQ(recorder.statuses().size(), 1);
    EXPECT_EQ(recorder.statuses().first().getMessage(), QStringLiteral("Unsupported parameter type: 6 for device id: 0"));

    recorder.clear();
    // Only device 0 was opened, so index 1 is refused before the parameter matters; the source
    // tells which function refused it.
    const RkAppStatus inactive = driver().setCameraParam(1, 8, 1.0);
    EXPECT_EQ(inactive.getMessage(), QStringLiteral("Device inactive"));
    EXPECT_EQ(inactive.getSource(), QStringLiteral("MvLumidorDevice::setCameraParam"));
    recorder.clear();
    EXPECT_FALSE(driver().getUpdatedCameraParam(1, 8).isValid());
    EXPECT_FALSE(driver().getUpdatedCameraParam(0, 6).isValid());
    ASSERT_EQ(recorder.statuses().size(), 2);
    EXPECT_EQ(recorder.statuses().at(0).getMessage(), QStringLiteral("Device inactive"));
    EXPECT_EQ(recorder.statuses().at(0).getSource(), QStringLiteral("MvLumidorDevice::getUpdatedCameraParam"));
    EXPECT_EQ(recorder.statuses().at(1).getMessage(), QStringLiteral("Unsupported parameter type:6"));
}

TEST_F(ParameterAccess, FailedReadLeavesTheTable)
{
    // Set before the activation, so gamma cannot be read at any point and the table keeps what it
    // holds without the camera's answer.
    script().failingReads.insert(ParameterIdImageProcessingGammaCorrection);
    activate();
    const QVariant before = driver().getParamValueCopy(0, 18);
    StatusRecorder recorder;
    EXPECT_FALSE(driver().getUpdatedCameraParam(0, 18).isValid());
    EXPECT_EQ(driver().getParamValueCopy(0, 18), before);
    ASSERT_EQ(recorder.statuses().size(), 1);
    EXPECT_EQ(recorder.statuses().first().getMessage(), QStringLiteral("Parameter Gamma not implemented"));
    // The outer status names the parameter; the SDK's own error is kept as its first cause.
    EXPECT_TRUE(recorder.statuses().first().getFirstCause().getMessage().startsWith(QStringLiteral("Vexcam error:")));
}

TEST_F(ParameterAccess, WriterChecksHandleAndListsAndReportsRefusals)
{
    script();
    activate();
    const QString source = QStringLiteral("test");
    script().clearWrites();
    StatusRecorder recorder;
    const RkAppStatus empty = driver().writeSdkParameter(handle(), 0x30000303, QVariantList(), source, false);
    EXPECT_EQ(empty.getMessage(), QStringLiteral("Parameter array empty"));
    EXPECT_TRUE(script().writes().empty());
    EXPECT_TRUE(recorder.statuses().isEmpty()) << "not logged";

    // Whatever the camera answers, the double-array setter got both values.
    driver().writeSdkParameter(handle(), 0x30000303, QVariantList{0.5, 0.25}, source, true);
    ASSERT_EQ(script().writes().size(), 1u);
    EXPECT_EQ(script().writes().front().values, (std::vector<double>{0.5, 0.25}));
    // Discards anything the array write may have logged, so the single status counted below comes
    // from the null handle.
    recorder.clear();

    // Logged although the last argument is false, as it was for the empty list, which was not
    // logged. The message prints the id in decimal: 0x20000000 is 536870912.
    const RkAppStatus noHandle = driver().writeSdkParameter(nullptr, 0x20000000, 5, source, false);
    EXPECT_EQ(noHandle.getMessage(), QStringLiteral("NULL camera handler. Cannot set Vexcam parameter 536870912"));
    ASSERT_EQ(recorder.statuses().size(), 1);

    script().failingWrites.insert(ParameterIdImageProcessingContrast);
    const QVariant before = driver().getParamValueCopy(0, 34);
    const RkAppStatus refused = driver().setCameraParam(0, 34, 0.25);
    // The driver's status has code 0, and the SDK's code is found only in the cause. The refused
    // value must not enter the table, or it would differ from the camera.
    EXPECT_EQ(refused.getCode(), 0);
    EXPECT_EQ(refused.getMessage(), QStringLiteral("Vexcam_SetDoubleParameter param %1 with value 0.25")
                                        .arg(uint(ParameterIdImageProcessingContrast)));
    EXPECT_EQ(refused.getFirstCause().getCode(), -10300);
    EXPECT_EQ(driver().getParamValueCopy(0, 34), before);
}

TEST_F(ParameterAccess, VideoCapsExposureAndSnapshotRestoresIt)
{
    script();
    activate();
    // A restored camera starts with automatic exposure on; this exposure is set by hand.
    ASSERT_TRUE(driver().setCameraParam(0, 10, false).isOk());
    // Taken before the video cap, as the value that prepareSnapshot has to bring back.
    const double snapshotMax = driver().getParamMinMax(0, 8).second.toDouble();
    // Gives the live range a maximum of its own, so the restore can be told apart from that of the
    // snapshot range. The 50 ms set next lies above the video cap of 33 ms and has to be pulled
    // down to it.
    driver().paramMaxValue(0, 9) = 250.0;
    ASSERT_TRUE(driver().setCameraParam(0, 8, 50.0).isOk());
    script().clearWrites();
    EXPECT_TRUE(driver().prepareVideo(0));
    EXPECT_EQ(driver().getParamMinMax(0, 8).second.toDouble(), 33.0);
    EXPECT_EQ(driver().getParamMinMax(0, 9).second.toDouble(), 33.0);
    EXPECT_DOUBLE_EQ(driver().getCameraParam(0, 8).toDouble(), 33.0);
    EXPECT_TRUE(driver().prepareSnapshot(0));
    EXPECT_DOUBLE_EQ(driver().getParamMinMax(0, 8).second.toDouble(), snapshotMax);
    EXPECT_EQ(driver().getParamMinMax(0, 9).second.toInt(), 250);
    std::vector<double> limits;
    // Keeps the first value of each limits write, so the comparison demands exactly two such
    // writes, in this order, between clearWrites and here.
    for (const auto& write : script().writes()) {
        if (write.id == ParameterIdExposureControlExposureLimits)
            limits.push_back(write.values.front());
    }
    EXPECT_EQ(limits, (std::vector<double>{24750, 150000}));
}

TEST_F(ParameterAccess, DumpListsReadableParametersAsJson)
{
    activate();
    ASSERT_EQ(Vexcam_SetIntParameter(handle(), ParameterIdImageCaptureExposureTimeUsec, 20000), 0);
    const QByteArray json = SdkParameterDump(handle(), nullptr).toJson();
    EXPECT_TRUE(json.contains("\n    \"parameters\": {"));
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(root.keys(), QStringList{QStringLiteral("parameters")});
    const QJsonObject parameters = root.value(QStringLiteral("parameters")).toObject();
    // An integer parameter is dumped as a string, whereas a floating-point one such as Gamma is a
    // JSON number; code that parses the dump has to expect both.
    EXPECT_EQ(parameters.value(QStringLiteral("ExpTime")), QJsonValue(QStringLiteral("20000")));
    EXPECT_TRUE(parameters.value(QStringLiteral("Gamma")).isDouble());
    EXPECT_TRUE(parameters.value(QStringLiteral("ImageModeSize")).isArray());
    // An upper bound only: 32 names are known, but the dump may hold fewer.
    EXPECT_LE(parameters.size(), 32);
    EXPECT_EQ(SdkParameterDump::sdkParameterNames().size(), 32);
    QStringList names = parameters.keys();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // Members appear in byte-wise name order in the text, too.
    EXPECT_LT(json.indexOf("\"BlackBalance\""), json.indexOf("\"ColorBalance\""));
}

TEST(MyVariantKinds, ListAccessorsRefuseOtherKinds)
{
    const MyVariant number(5);
    EXPECT_THROW(number.intList(), std::runtime_error);
    // EXPECT_THROW checks only the type of the exception, so the message needs a catch of its own;
    // FAIL covers the case that nothing is thrown.
    try {
        number.doubleList();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "type error in MyVariant!!");
    }
    const MyVariant ints(std::vector<int>{1, 2});
    EXPECT_EQ(ints.intList().size(), 2u);
    // List elements follow the same rule as single values: integers become strings, so 2 reads
    // "2", while doubles stay numbers. An empty variant becomes null.
    EXPECT_EQ(ints.toJsonValue().toArray().at(1), QJsonValue(QStringLiteral("2")));
    EXPECT_TRUE(MyVariant().toJsonValue().isNull());
    EXPECT_EQ(MyVariant(std::vector<double>{0.5}).toJsonValue().toArray().at(0).toDouble(), 0.5);
}

} // namespace
