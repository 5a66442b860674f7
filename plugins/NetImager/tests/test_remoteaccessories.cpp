/*
 * Checks the accessory drivers against the scripted server, from their answers without a
 * connection to activation, outgoing requests and incoming position reports. The order of calls
 * matters: connectServer activates a camera first, and the accessory drivers work over the
 * connection this opens. The two tables at the end test the conversion and the filter of parameter
 * descriptions directly, with no server.
 */
#include "mvremoteaccessories.h"
#include "remoteparams.h"
#include "remotetestsupport.h"
#include "rkremotecamdevice.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace remotetest;
using namespace servertest;

namespace {

constexpr int kSerial = 9;

// The accessory drivers of a connected server with an XY stage and an illumination, no Z drive.
class RemoteAccessories : public ::testing::Test, public RemoteFixture
{
protected:
    // The cast is unchecked, so the name must belong to the driver type asked for. The fixture
    // owns the result; a test must not delete it.
    template <typename Driver>
    Driver* create(const char* name)
    {
        RkAccessoryDriver* out = nullptr;
        RkAppStatus status;
        plugin.createAccessoryDriver(name, &out, status);
        drivers.emplace_back(out);
        return static_cast<Driver*>(out);
    }

    // A failed assertion here leaves only this function, not the test that called it. The kinds
    // come back as "dev" in the requests: 1 for the XY stage, 2 for the Z drive, 6 for the
    // illumination.
    void connectServer(const QList<int>& kinds = {1, 6})
    {
        RkPhotoDeviceDriver* driver = nullptr;
        plugin.createPhotoDeviceDriver("", &driver);
        camera.reset(driver);
        ASSERT_TRUE(activate(driver, kSerial, "Stage:host", kinds));
    }

    // Members are destroyed before the base classes, so the drivers are gone before the plug-in
    // and the server they use. The camera, declared last, goes first.
    std::vector<std::unique_ptr<RkAccessoryDriver>> drivers;
    std::unique_ptr<RkPhotoDeviceDriver> camera;
};

TEST_F(RemoteAccessories, WithoutAConnectionNothingIsSent)
{
    auto* xy = create<MvRemoteXYDriver>("Remote XY Driver");
    EXPECT_EQ(xy->getParamValue(201).toInt(), 1);
    EXPECT_EQ(xy->getParamValue(203).toInt(), 1);
    EXPECT_FALSE(xy->isPresent());
    EXPECT_FALSE(xy->activate(true));
    EXPECT_FALSE(xy->stop());
    EXPECT_FALSE(xy->updateParameters(true));
    // The value is the one the driver already holds; the missing connection is reported all the
    // same.
    const RkAppStatus status = xy->setParamValue(203, 1);
    EXPECT_TRUE(status.isError());
    EXPECT_EQ(status.getMessage(), "Server not connected");
    EXPECT_EQ(status.getSource(), "MvRemoteXYDriver::setParamValue");
}

TEST_F(RemoteAccessories, ActivationLoadsTheServersParameters)
{
    connectServer();
    auto* xy = create<MvRemoteXYDriver>("Remote XY Driver");
    auto* z = create<MvRemoteZDriver>("Remote Z Driver");
    EXPECT_TRUE(xy->isPresent());
    ASSERT_TRUE(xy->activate(true));
    EXPECT_EQ(xy->getParamValue(204).toList(), (QVariantList{1, 2}));
    EXPECT_TRUE(xy->hasParam(208));
    EXPECT_FALSE(xy->hasParam(214)) << "another accessory's";
    // Changes the table without the server. A second load would bring back 1, 2, so 5, 5 surviving
    // the next activation shows that there was none.
    xy->setParamValueDirect(204, QVariantList{5, 5});
    EXPECT_TRUE(xy->activate(true));
    EXPECT_EQ(xy->getParamValue(204).toList(), (QVariantList{5, 5})) << "loaded once";
    // Deactivation removes 203 as well, although the driver had it before its first activation;
    // 202 stays.
    EXPECT_TRUE(xy->activate(false));
    EXPECT_FALSE(xy->hasParam(204));
    EXPECT_FALSE(xy->hasParam(203));
    EXPECT_TRUE(xy->hasParam(202));
    EXPECT_TRUE(xy->activate(true));
    EXPECT_EQ(xy->getParamValue(204).toList(), (QVariantList{1, 2})) << "loaded again";

    // No Z drive on this server.
    EXPECT_FALSE(z->activate(true));
    // The refused activation leaves the driver with the three parameters it had.
    EXPECT_EQ(z->getParamIds(), (QList<int>{201, 202, 203}));
}

TEST_F(RemoteAccessories, ChangesAndCommandsGoOutAsRequests)
{
    connectServer();
    auto* light = create<MvRemoteLightDriver>("Remote Illumination Driver");
    auto* xy = create<MvRemoteXYDriver>("Remote XY Driver");
    ASSERT_TRUE(light->activate(true));
    ASSERT_TRUE(xy->activate(true));
    EXPECT_TRUE(light->setParamValue(214, 50).isOk());
    EXPECT_TRUE(xy->setParamValue(204, QVariantList{100, -50}).isOk());
    // The driver has parameter 208 once activated, but having it does not make it settable.
    const RkAppStatus unsupported = xy->setParamValue(208, 3);
    EXPECT_EQ(unsupported.getMessage(), "Parameter not supported");
    EXPECT_EQ(unsupported.getSource(), "MvRemoteXYDriver::setParamValue");
    // A position needs both coordinates; a list of one is refused before anything is sent.
    const RkAppStatus single = xy->setParamValue(204, QVariantList{100});
    EXPECT_EQ(single.getCategory(), RkAppStatus::Error);
    EXPECT_EQ(single.getMessage(), "Invalid parameter value");
    EXPECT_TRUE(xy->stop());
    xy->setOptMod(1, 2, 3, 4.5);
    const QList<QJsonObject> sent = requests();
    // Six calls, four requests: the two refused changes leave no line. The others go out in call
    // order.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0], (QJsonObject{{"dev", 6}, {"p_set", 1}, {"p_typ", 214}, {"p_val", 50}}));
    EXPECT_EQ(sent[1], (QJsonObject{{"dev", 1}, {"p_set", 1}, {"p_typ", 204}, {"p_val", QJsonArray{100, -50}}}));
    EXPECT_EQ(sent[2], (QJsonObject{{"dev", 1}, {"stop", 1}}));
    EXPECT_EQ(sent[3], (QJsonObject{{"dev", 1}, {"OptMod", QJsonArray{1, 2, 3, 4.5}}}));
}

TEST_F(RemoteAccessories, ZValuesTravelCutToWholeNumbers)
{
    connectServer({2});
    auto* z = create<MvRemoteZDriver>("Remote Z Driver");
    ASSERT_TRUE(z->activate(true));
    EXPECT_EQ(z->getParamValue(209).toInt(), 5);
    EXPECT_EQ(z->getParamValue(203).toInt(), 7) << "the server's capabilities replace the driver's";
    // The fraction is cut, not rounded: 12.7 goes out as 12 and not as 13.
    EXPECT_TRUE(z->setParamValue(209, 12.7).isOk());
    // value(0) gives an empty object when nothing was sent, so the check fails without reading
    // past the end of the list.
    EXPECT_EQ(requests().value(0).value("p_val"), QJsonValue(12));

    QSignalSpy positions(z, &RkZDriver::signalZPosition);
    server.client->write(netcam::jsonLine(netcam::buildValueLine(2, 209, 33)));
    // The line crosses a real socket, so the signal comes only once the event loop has run.
    ASSERT_TRUE(spin([&] { return positions.size() == 1; }));
    EXPECT_EQ(positions[0][0].toInt(), 33);
    EXPECT_EQ(z->getParamValue(209).toInt(), 33);
}

TEST_F(RemoteAccessories, PositionReportsReachTheXYDriver)
{
    connectServer();
    auto* xy = create<MvRemoteXYDriver>("Remote XY Driver");
    ASSERT_TRUE(xy->activate(true));
    QSignalSpy positions(xy, &RkXYDriver::signalXYPosition);
    QSignalSpy finished(xy, &RkXYDriver::signalXYMoveFinished);
    server.client->write(netcam::jsonLine(netcam::buildValueLine(1, 204, QVariantList{100, -50})));
    // The last argument marks the end of the move. This line raises the finished signal and no
    // further position signal, yet its values still enter the parameter table.
    server.client->write(netcam::jsonLine(netcam::buildValueLine(1, 204, QVariantList{7, 8}, false, true)));
    ASSERT_TRUE(spin([&] { return finished.size() == 1; }));
    // Lines are handled in the order sent, so when the finished signal is in, the position report
    // before it has been counted too.
    ASSERT_EQ(positions.size(), 1);
    EXPECT_EQ(positions[0][0].toInt(), 100);
    EXPECT_EQ(positions[0][1].toInt(), -50);
    EXPECT_EQ(finished[0][0].toInt(), 7);
    EXPECT_EQ(xy->getParamValue(204).toList(), (QVariantList{7, 8}));
}

struct ValueCase
{
    const char* name;
    QJsonValue wire;
    int valueType;
    QVariant expected;
};

// Found by GoogleTest through argument lookup, so that a failing case is printed by its name.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemoteValue : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(RemoteValue, ConvertsByValueType)
{
    EXPECT_EQ(remoteparams::valueOf(GetParam().wire, GetParam().valueType), GetParam().expected);
}

// Type 2 takes whole numbers only: 12.7 gives 0, unlike the Z driver's sending, which cuts. Type 9
// needs exactly two numbers, and three give an empty list. Type 10 follows the JSON value: text
// stays text, and 4 becomes the double 4.0.
INSTANTIATE_TEST_SUITE_P(
    Types, RemoteValue,
    ::testing::Values(ValueCase{"FractionIsZero", 12.7, 2, 0}, ValueCase{"Int", 12, 2, 12}, ValueCase{"Double", 1.5, 6, 1.5},
                      ValueCase{"Pair", QJsonArray{3, -4}, 9, QVariantList{3, -4}},
                      ValueCase{"ThreeNumbers", QJsonArray{1, 2, 3}, 9, QVariantList()},
                      ValueCase{"Text", "a", 10, QString("a")}, ValueCase{"WholeAsDouble", 4, 10, 4.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DescriptionCase
{
    const char* name;
    QJsonObject description;
    bool enterable;
};

void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemoteDescription : public ::testing::TestWithParam<DescriptionCase>
{
};

TEST_P(RemoteDescription, EntersOnlyKnownIdsAndTypes)
{
    EXPECT_EQ(remoteparams::isEnterable(GetParam().description), GetParam().enterable);
}

// An id counts only together with its device. Without "dev" it is the camera's, so 8 is accepted
// there and refused for accessory 2, while 209 is accepted for accessory 2 and refused for the
// unknown accessory 3. A known id with value type 12 is refused too.
INSTANTIATE_TEST_SUITE_P(
    Ids, RemoteDescription,
    ::testing::Values(DescriptionCase{"Exp", {{"p_typ", 8}, {"p_vt", 6}}, true},
                      DescriptionCase{"Id0", {{"p_typ", 0}, {"p_vt", 10}}, false},
                      DescriptionCase{"CamState", {{"p_typ", 4}, {"p_vt", 2}}, false},
                      DescriptionCase{"Id45", {{"p_typ", 45}, {"p_vt", 2}}, false},
                      DescriptionCase{"UnknownType", {{"p_typ", 8}, {"p_vt", 12}}, false},
                      DescriptionCase{"ZPosition", {{"dev", 2}, {"p_typ", 209}, {"p_vt", 2}}, true},
                      DescriptionCase{"AccessoryCameraId", {{"dev", 2}, {"p_typ", 8}, {"p_vt", 2}}, false},
                      DescriptionCase{"UnknownAccessory", {{"dev", 3}, {"p_typ", 209}, {"p_vt", 2}}, false},
                      DescriptionCase{"Id215", {{"dev", 1}, {"p_typ", 215}, {"p_vt", 2}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
