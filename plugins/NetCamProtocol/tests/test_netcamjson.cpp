/*
 * Checks the JSON side of the protocol by comparing built objects, often as exact text lines, with
 * the form expected on the wire. In the text comparisons key order, number format and left-out
 * members all count. A parameterised suite walks the stream scales over several frame sizes, and
 * the tests at the end turn to received lines, where bad input has to come out as an empty object
 * or a 0.
 */
#include "netcamjson.h"

#include <QJsonArray>
#include <QRect>

#include <gtest/gtest.h>

using namespace netcam;

namespace {

QByteArray line(const QJsonObject& o)
{
    return jsonLine(o);
}

Announcement sampleAnnouncement()
{
    Announcement a;
    a.serial = 1;
    a.cameraType = "Sim";
    a.cameraName = "Cam";
    a.hostName = "box";
    a.host = "127.0.0.1";
    a.tcpPort = 49680;
    a.videoPort = 49681;
    return a;
}

} // namespace

TEST(NetCamAnnouncement, IsCompactWithAscendingKeysAndDevicesOnlyWithDrivers)
{
    Announcement a = sampleAnnouncement();
    const QByteArray base = "{\"host\":\"127.0.0.1\",\"name\":\"Cam:box\",\"serial\":1,\"tcp\":49680,"
                            "\"type\":\"Sim_Remote\",\"vp\":49681}\n";
    EXPECT_EQ(line(buildAnnouncement(a)), base);

    // The flag alone yields an empty list, which tells a workstation with drivers but no accessory
    // present from one without drivers.
    a.hasAccessoryDrivers = true;
    EXPECT_EQ(line(buildAnnouncement(a)),
              "{\"devices\":[],\"host\":\"127.0.0.1\",\"name\":\"Cam:box\",\"serial\":1,\"tcp\":49680,"
              "\"type\":\"Sim_Remote\",\"vp\":49681}\n");

    a.presentAccessories = {{1, "Stage"}, {2, "Z"}};
    EXPECT_EQ(buildAnnouncement(a).value("devices").toArray(),
              (QJsonArray{QJsonObject{{"name", "Stage"}, {"type", 1}},
                          QJsonObject{{"name", "Z"}, {"type", 2}}}));

    // A camera name containing %1 has to come through unchanged; chained QString::arg calls could
    // take it for a place marker and fill it.
    a.cameraName = "50%1";
    EXPECT_EQ(buildAnnouncement(a).value("name").toString(), "50%1:box");
}

TEST(NetCamDescription, PrefersMinMaxOverChoicesAndLeavesOutNullValues)
{
    // Both limits are set here, so the choices stay out of the line, and so does dev while it is
    // 0.
    ParamDescription d;
    d.id = 8;
    d.name = "ExposureTime";
    d.valueType = 6;
    d.minimum = 0.1;
    d.maximum = 1000.0;
    d.choiceNames = QStringList{QStringLiteral("a")};
    d.choiceValues = QVariantList{1};
    d.defaultValue = 10.0;
    d.value = 20.5;
    EXPECT_EQ(line(buildDescription(d)),
              "{\"p_def\":10,\"p_max\":1000,\"p_min\":0.1,\"p_nam\":\"ExposureTime\",\"p_typ\":8,"
              "\"p_val\":20.5,\"p_vt\":6}\n");

    // With one limit gone the other is dropped as well, and the choices take over as p_rng.
    d.maximum = QVariant();
    d.dev = 1;
    EXPECT_EQ(line(buildDescription(d)),
              "{\"dev\":1,\"p_def\":10,\"p_nam\":\"ExposureTime\",\"p_rng\":{\"n\":[\"a\"],\"v\":[1]},"
              "\"p_typ\":8,\"p_val\":20.5,\"p_vt\":6}\n");

    // QRect has no JSON form in Qt's variant conversion, so p_val is missing instead of null. The
    // unset default is left out in the same way.
    ParamDescription rect;
    rect.id = 17;
    rect.name = "Roi";
    rect.valueType = 19;
    rect.value = QRect(1, 2, 3, 4);
    EXPECT_EQ(line(buildDescription(rect)), "{\"p_nam\":\"Roi\",\"p_typ\":17,\"p_vt\":19}\n");
    EXPECT_EQ(line(buildValueLine(0, 17, QRect(1, 2, 3, 4))), "{\"p_typ\":17}\n");
}

TEST(NetCamDescription, ResolutionModeIsAlwaysTheThreeStreamScales)
{
    // The caller passes neither default nor choices, so 110 and the three scales come from the
    // builder itself; p_val follows the argument.
    EXPECT_EQ(line(buildStreamScaleDescription("Mode", 2, 120)),
              "{\"p_def\":110,\"p_nam\":\"Mode\",\"p_rng\":{\"n\":[\"1:1\",\"1:2\",\"1:4\"],"
              "\"v\":[110,120,140]},\"p_typ\":19,\"p_val\":120,\"p_vt\":2}\n");
}

TEST(NetCamValueLine, CarriesSpontaneousAndFinishedFlags)
{
    EXPECT_EQ(line(buildValueLine(1, 204, QVariantList{3, -4}, true, true)),
              "{\"dev\":1,\"p_finish\":true,\"p_spont\":true,\"p_typ\":204,\"p_val\":[3,-4]}\n");
    // A flag that is false is left out rather than sent as false.
    EXPECT_EQ(line(buildValueLine(0, 8, 12.5, true)), "{\"p_spont\":true,\"p_typ\":8,\"p_val\":12.5}\n");
    EXPECT_EQ(line(buildCountLine(7)), "{\"num_of_params\":7}\n");
}

struct ResolutionCase
{
    const char* name;
    QSize frame;
    QVector<QSize> scaled; // sizes of 110, 120, 140 that are offered
};

class StreamScales : public ::testing::TestWithParam<ResolutionCase>
{
};

TEST_P(StreamScales, FollowTheCameraModesWithTheAllowedScales)
{
    const ResolutionCase& c = GetParam();
    CameraMode mode;
    mode.id = 3;
    mode.name = "Binning 2";
    mode.size = QSize(960, 540);
    mode.pixelTransform = QTransform(2, 0, 0, 2, 0, 0);
    // Unequal entries make a swapped or wrongly scaled element show up.
    const QTransform current(1.5, 0.25, -0.5, 1.5, 7, 9);
    const QJsonArray modes = buildResolutions({mode}, c.frame, current).value("resolutions").toArray();
    ASSERT_EQ(modes.size(), 1 + c.scaled.size());
    // The camera mode keeps its own transform; the current one feeds only the stream scales.
    EXPECT_EQ(modes[0].toObject(),
              (QJsonObject{{"r_w", 960}, {"r_h", 540}, {"r_typ", 3}, {"r_name", "Binning 2"},
                           {"r_mod", 1}, {"r_pxtr", QJsonArray{2, 0, 0, 2, 0, 0}}}));
    const int ids[] = {110, 120, 140};
    const char* names[] = {"1:1", "1:2", "1:4"};
    for (int i = 0; i < c.scaled.size(); ++i) {
        const QJsonObject m = modes[i + 1].toObject();
        // Each step doubles the four linear entries and leaves the shift alone: at 1:4 the factor
        // is 4, so 1.5 becomes 6 and -0.5 becomes -2, while 7 and 9 stay.
        const double f = 1 << i;
        EXPECT_EQ(m, (QJsonObject{{"r_w", c.scaled[i].width()}, {"r_h", c.scaled[i].height()},
                                  {"r_typ", ids[i]}, {"r_name", names[i]}, {"r_mod", 2},
                                  {"r_pxtr", QJsonArray{1.5 * f, 0.25 * f, -0.5 * f, 1.5 * f, 7, 9}}}))
            << names[i];
    }
}

// A quarter of 1920 is 480, exactly the smallest width allowed, so it is offered; a quarter of
// 1280 is 320 and is not. For 2048x1532 the quarter would be 512 wide, yet 1532 is not a multiple
// of 8, so only full and half size remain. Full size is offered even when half of it is too
// narrow.
INSTANTIATE_TEST_SUITE_P(
    , StreamScales,
    ::testing::Values(
        ResolutionCase{"FullHd", QSize(1920, 1080), {{1920, 1080}, {960, 540}, {480, 270}}},
        ResolutionCase{"HeightNotMultipleOf8", QSize(2048, 1532), {{2048, 1532}, {1024, 766}}},
        ResolutionCase{"QuarterTooNarrow", QSize(1280, 960), {{1280, 960}, {640, 480}}},
        ResolutionCase{"HalfTooNarrow", QSize(640, 480), {{640, 480}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetCamRestream, SwapsForQuarterTurnsAndDividesSizeAndBitRate)
{
    // At 90 degrees and scale 120, 1920x1080 is halved and its sides swapped, giving 540x960; a
    // half turn swaps nothing. A scale outside the three, such as 19, counts as full size.
    const struct
    {
        int rotation;
        int scale;
        QSize size;
        int bitRate;
    } rows[] = {{0, 110, {1920, 1080}, 4000000}, {0, 120, {960, 540}, 2000000},
                {90, 120, {540, 960}, 2000000},  {-90, 140, {270, 480}, 1000000},
                {180, 19, {1920, 1080}, 4000000}};
    for (const auto& r : rows) {
        EXPECT_EQ(scaledStreamSize(QSize(1920, 1080), r.rotation, r.scale), r.size) << r.scale;
        EXPECT_EQ(scaledBitRate(4000000, r.scale), r.bitRate) << r.scale;
    }
    // Sizes round to the nearest pixel, 249.75 to 250, while the bit rate drops its fraction,
    // 2000000.5 to 2000000.
    EXPECT_EQ(scaledStreamSize(QSize(1001, 999), 0, 140), QSize(250, 250));
    EXPECT_EQ(scaledBitRate(4000001, 120), 2000000);
}

TEST(NetCamParsing, TakesOnlyObjectsAndWholeNumbers)
{
    EXPECT_TRUE(parseLine("not json").isEmpty());
    EXPECT_TRUE(parseLine("[1,2]").isEmpty());
    EXPECT_TRUE(parseLine("").isEmpty());
    // A fraction, a string, a number beyond int and a missing member all read as 0, so a caller
    // cannot tell them from a real 0.
    const QJsonObject o = parseLine("{\"a\":3,\"b\":2.5,\"c\":\"7\",\"d\":1e12}");
    EXPECT_EQ(intMember(o, "a"), 3);
    EXPECT_EQ(intMember(o, "b"), 0);
    EXPECT_EQ(intMember(o, "c"), 0);
    EXPECT_EQ(intMember(o, "d"), 0);
    EXPECT_EQ(intMember(o, "missing"), 0);
}

// Qt's parser leaks the first value of a repeated key when it is an array or an object; the
// sanitizer build catches a line that reaches it.
TEST(NetCamParsing, RefusesAMemberNamedTwiceAtAnyDepth)
{
    // The spellings matter: a letter written as a Unicode escape names the same member as the
    // plain letter, and a blank or tab may stand between a key and its colon.
    for (const char* line : {"{\"p_val\":[5,0],\"p_val\":42}", "{\"a\":{\"b\":1},\"a\":2}",
                             "{\"x\":{\"a\":[1],\"a\":2}}", "{\"a\":[1],\"\\u0061\":2}",
                             "{\"a\" :[1],\"a\"\t:2}"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(parseLine(line).isEmpty());
    }
    // Found by fuzzing: keys that differ only after a NUL byte are one key to Qt.
    EXPECT_TRUE(parseLine(QByteArray("{\"k\0a\":[1],\"k\0b\":[2]}", 21)).isEmpty());
    // The explicit length keeps the bytes after the NUL, where a plain C string would end. No key
    // repeats here; a NUL inside a value is enough for refusal.
    EXPECT_TRUE(parseLine(QByteArray("{\"k\":\"\0\"}", 9)).isEmpty());
    // The same name in sibling objects, or as a value, is no repetition.
    const QJsonObject o = parseLine("{\"a\":{\"k\":1},\"b\":{\"k\":[2]},\"c\":\"a\",\"d\":[\"a\",\"a\"]}");
    EXPECT_EQ(o.size(), 4);
    // The escaped quotes make the value look as if it held a key named a; a scan that ignored
    // escapes would report a repetition.
    EXPECT_EQ(parseLine("{\"s\":\"q\\\"a\\\":\",\"a\":1}").size(), 2);
}
