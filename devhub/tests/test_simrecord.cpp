// The simulated camera's image-processing parameters and its record of writes and resets.
#include "devhubtestenv.h"

#include "irksimphotocontrol.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QRect>

namespace devhubtest {
namespace {

using Driver = RkPhotoDeviceDriver;

// Writes parameters and resets straight to the simulated camera's RkPhotoDevice and checks them
// from both ends: by reading values and ranges back from the device, and by reading the record
// that sim() keeps. Live video is started in SetUp(), before any test body runs. The record holds
// writes and reset flags in separate lists, and clearRecord() empties both.
class SimRecordTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        createDevices();
        startLive();
    }
};

TEST_F(SimRecordTest, ImageProcessingParametersExistWithTheirNamesAndTypes)
{
    RkPhotoDevice* camera = simCamera();
    const struct
    {
        int id;
        const char* name;
        int type;
    } table[] = {{Driver::NoiseReduction, "NoiseReduction", QMetaType::Int},
                 {Driver::WBRoi, "WBRoi", QMetaType::QRect},
                 {Driver::WhitePtRoi, "WhitePtRoi", QMetaType::QRect},
                 {Driver::BlackPtRoi, "BlackPtRoi", QMetaType::QRect},
                 {Driver::ColorSkew, "ColorSkew", QMetaType::Double},
                 {Driver::Sharpen, "Sharpen", QMetaType::Double}};
    for (const auto& row : table) {
        // Stops the test at a missing parameter, as the checks below read it.
        ASSERT_TRUE(camera->hasParam(row.id)) << row.name;
        EXPECT_EQ(QString(row.name), camera->getParamName(row.id));
        // The regions have no value until a pick sets one.
        if (row.type == QMetaType::QRect) {
            EXPECT_TRUE(camera->setCameraParam(row.id, QRect(1, 2, 9, 9)).isOk()) << row.name;
        }
        EXPECT_EQ(row.type, int(camera->getCameraParam(row.id).userType())) << row.name;
    }
    EXPECT_EQ(4, camera->getParamRange(Driver::NoiseReduction).size());
    EXPECT_EQ(11, camera->getParamRange(Driver::ColorSkew).size());
    EXPECT_EQ(1.0, camera->getParamMinMax(Driver::Sharpen).second.toDouble());
    EXPECT_TRUE(camera->setCameraParam(Driver::Sharpen, 0.29).isOk());
    // The loop wrote the same rectangle to each region, and this one must still hold it after the
    // later writes.
    EXPECT_EQ(QRect(1, 2, 9, 9), camera->getCameraParam(Driver::WhitePtRoi).toRect());
}

TEST_F(SimRecordTest, RecordsWritesInOrderAndResetFlags)
{
    RkPhotoDevice* camera = simCamera();
    // Drops whatever the setup may have recorded, so that the counts below cover this test alone.
    sim()->clearRecord();
    camera->setCameraParam(Driver::Gain, 1);
    camera->setCameraParam(Driver::Exp, 80.0);
    camera->setCameraParam(Driver::Sharpen, 7.0);
    camera->resetDeviceSettings(0x1C);
    camera->resetDeviceSettings(0x08);
    const QList<QPair<int, QVariant>> writes = sim()->paramWrites();
    ASSERT_EQ(3, writes.size());
    EXPECT_EQ(qMakePair(int(Driver::Gain), QVariant(1)), writes.at(0));
    EXPECT_EQ(qMakePair(int(Driver::Exp), QVariant(80.0)), writes.at(1));
    // Only the id is compared: 7.0 lies above the maximum of 1.0, and the test leaves open which
    // value is recorded.
    EXPECT_EQ(int(Driver::Sharpen), writes.at(2).first);
    // 0x08 is already contained in 0x1C, so two entries show that calls are listed one by one and
    // not merged.
    EXPECT_EQ(QList<int>({0x1C, 0x08}), sim()->resetFlags());
    sim()->clearRecord();
    EXPECT_TRUE(sim()->paramWrites().isEmpty());
    EXPECT_TRUE(sim()->resetFlags().isEmpty());
}

} // namespace
} // namespace devhubtest
