/*
 * Checks ServiceCamera in two ways: its static text rules directly with tables of cases, and its
 * camera work through the real SDK with simulated cameras on a fake USB bus. The SDK cases plug
 * their cameras before calling create, because the search runs once, in the constructor. Faults
 * are set on the simulated camera, and the tests then look at both the returned value and
 * lastResult. Each ServiceCamera is local to its test, so its session ends before the fixture's
 * TearDown resets the bus.
 */
#include "servicecamera.h"
#include "simcamerafixture.h"

#include "Vexcam.h"
#include "core/cblemishpixel2.h"

#include <atomic>
#include <cstring>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to be in QString's own
// namespace, which these macros open when Qt is built with one. Failed comparisons then show
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

struct IdentifierCase
{
    // Handed over as it stands, so the empty text is a case of its own: it counts as a prefix of
    // the synthetic name.
    const char* identifier;
    bool real;
};

class IdentifierRule : public ::testing::TestWithParam<IdentifierCase>
{
};

TEST_P(IdentifierRule, ClassPartDecides)
{
    EXPECT_EQ(ServiceCamera::isRealCameraIdentifier(GetParam().identifier), GetParam().real);
}

// The cases lie on both sides of the prefix rule: "SynthCamera" goes on after the full name and is
// still synthetic, while "SynthCaX" departs from it at the eighth character and is real.
INSTANTIATE_TEST_SUITE_P(Cases, IdentifierRule,
                         ::testing::Values(IdentifierCase{"SynthCam::SynthCam::00000000", false},
                                           IdentifierCase{"Synth", false}, IdentifierCase{"", false},
                                           IdentifierCase{"SynthCamera::X::1", false},
                                           IdentifierCase{"SynthCaX::M::1", true},
                                           IdentifierCase{"KESTRIX::QUILMA::1", true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct VersionCase
{
    const char* text;
    // Texts that must be refused expect 0 for both numbers.
    int major;
    int minor;
};

class FirmwareVersionText : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(FirmwareVersionText, OneDigitPointDigits)
{
    EXPECT_EQ(ServiceCamera::parseFirmwareVersion(GetParam().text),
              std::make_pair(GetParam().major, GetParam().minor));
}

// The last two cases frame the overflow check: 2147483647 is the largest minor number accepted,
// and 99999999999 is refused. The names use the index because GoogleTest allows no points or other
// punctuation in them.
INSTANTIATE_TEST_SUITE_P(Cases, FirmwareVersionText,
                         ::testing::Values(VersionCase{"1.008", 1, 8}, VersionCase{"2.10", 2, 10},
                                           VersionCase{"10.1", 0, 0}, VersionCase{"1.8a", 0, 0},
                                           VersionCase{"1.", 0, 0}, VersionCase{"", 0, 0},
                                           VersionCase{"1.99999999999", 0, 0},
                                           VersionCase{"1.2147483647", 1, 2147483647}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(FirmwareAnswer, TextWithoutTerminatorIsRefusedWithoutReadingPastIt)
{
    // The answer lies at the end of a larger buffer whose next byte would end the text.
    std::vector<char> memory(361, '1');
    memory[360] = '\0';
    // Copies three characters without a terminator, so the text runs on into the ones that fill
    // the buffer.
    std::memcpy(memory.data() + 16, "1.0", 3);
    // Bytes 16 to 359 hold no zero, so the search covers all 344 bytes and the answer is refused.
    // Only a read beyond the given size would meet the zero at byte 360.
    EXPECT_EQ(ServiceCamera::versionFromAnswer(memory.data(), 360), std::make_pair(0, 0));
    // Now the text ends inside the answer and does reach the parser, which refuses it because its
    // 341 digits after the point overflow the minor number.
    memory[359] = '\0';
    EXPECT_EQ(ServiceCamera::versionFromAnswer(memory.data(), 360), std::make_pair(0, 0)) << "1.0111... is no version";
    // Six bytes take the terminator along, so the text ends after "1.008" and the ones behind it
    // are ignored.
    std::memcpy(memory.data() + 16, "1.008", 6);
    EXPECT_EQ(ServiceCamera::versionFromAnswer(memory.data(), 360), std::make_pair(1, 8));
}

using ServiceCameraSdk = SimCameraTest;

TEST_F(ServiceCameraSdk, SyntheticCameraAloneIsNotOpened)
{
    bool ok = false;
    auto camera = ServiceCamera::create(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(camera->cameraHandle, nullptr);
    EXPECT_EQ(camera->cameraCaption(), QStringLiteral("Failed to connect to camera!"));
    // Without a camera these make no SDK call.
    camera->lastResult = 12345;
    // lastResult was set to a value of the test's own above; finding it unchanged afterwards shows
    // that neither method got as far as store.
    EXPECT_EQ(camera->firmwareVersion(), std::make_pair(0, 0));
    EXPECT_TRUE(camera->readBlemishData().isEmpty());
    EXPECT_EQ(camera->lastResult, 12345);
}

TEST_F(ServiceCameraSdk, TwoRealCamerasAreNotOpened)
{
    // With the SDK's synthetic camera the list has three entries, so the count check already
    // refuses it, before any identifier is compared.
    plug("0300123");
    plug("0300124");
    bool ok = false;
    auto camera = ServiceCamera::create(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(camera->cameraHandle, nullptr);
}

TEST_F(ServiceCameraSdk, OneRealCameraIsOpenedAndDescribed)
{
    auto sim = plug();
    // Set before create, so the camera has its firmware number when it is opened.
    sim->firmwareMinor = 8;
    bool ok = false;
    auto camera = ServiceCamera::create(ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(camera->cameraHandle, nullptr);
    EXPECT_EQ(camera->cameraName(), QStringLiteral("QUILMA"));
    EXPECT_EQ(camera->cameraCaption(), QStringLiteral("Connected camera: QUILMA S/N: 0300123"));
    // The exact text ties this test to one SDK build; another SDK needs a new text here.
    EXPECT_EQ(camera->sdkVersionText(), QStringLiteral("Vexcam v2.2.2, Build 1590, 64 bit"));
    EXPECT_EQ(camera->firmwareVersion(), std::make_pair(1, 8));
}

struct GrabCase
{
    // One channel stands for a monochrome camera and must give format 6; four must give format 1.
    int channels;
    int format;
};

class ServiceCameraGrab : public SimCameraTest, public ::testing::WithParamInterface<GrabCase>
{
};

TEST_P(ServiceCameraGrab, OutputFormatFollowsTheColourChannels)
{
    plug("0300123", GetParam().channels);
    bool ok = false;
    auto camera = ServiceCamera::create(ok);
    ASSERT_TRUE(ok);
    int32_t channels = 0;
    // Asked of the SDK first, so a wrong format further down cannot come from a simulated camera
    // that reported the wrong channels.
    ASSERT_GE(Vexcam_GetIntParameter(camera->cameraHandle, ParameterIdSensorColorChannels, &channels, 1, 0), 0);
    EXPECT_EQ(channels, GetParam().channels);
    const ServiceCamera::Image image = camera->grabImage(1000, 1.0);
    // Without these two checks an empty image would pass the size comparison, as 0 equals 0 * 0.
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);
    EXPECT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
    int32_t format = 0;
    // grabImage leaves the output format set on the camera, so it can be read back afterwards.
    ASSERT_GE(Vexcam_GetIntParameter(camera->cameraHandle, ParameterIdImageProcessingOutputFormat, &format, 1, 0), 0);
    EXPECT_EQ(format, GetParam().format);
}

// The names come from the channel count alone. A further case with more than one channel would
// also be called "Colour", and GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Models, ServiceCameraGrab,
                         ::testing::Values(GrabCase{4, 1}, GrabCase{1, 6}),
                         [](const auto& info) { return std::string(info.param.channels == 1 ? "Mono" : "Colour"); });

TEST_F(ServiceCameraSdk, RefusedGrabStepGivesTheEmptyImage)
{
    plug();
    bool ok = false;
    auto camera = ServiceCamera::create(ok);
    ASSERT_TRUE(ok);
    // The negative exposure is there to be refused before the acquisition starts. The method then
    // returns without an abort, which would replace the error in lastResult that is checked below.
    const ServiceCamera::Image image = camera->grabImage(-5, 1.0);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_LT(camera->lastResult, 0);
}

TEST_F(ServiceCameraSdk, DefectTableIsWrittenToTheCameraAndReadBack)
{
    auto sim = plug();
    bool ok = false;
    auto camera = ServiceCamera::create(ok);
    ASSERT_TRUE(ok);
    // The SDK takes only a table it can read.
    CBlemishPixel2 defects(100);
    defects.Zeilenanzahl = 32;
    defects.Spaltenanzahl = 64;
    defects.points.Add(3, 5);
    defects.points.Add(7, 9);
    defects.SortiereUndBereinige();
    // Called without a buffer, it answers the needed number of 16-bit words as a negative value;
    // hence the sign here and the 2 * words bytes below.
    const int words = -defects.SchreibeBinaer(0, nullptr);
    ASSERT_GT(words, 0);
    QByteArray table(2 * words, '\0');
    ASSERT_EQ(defects.SchreibeBinaer(words, reinterpret_cast<uint16_t*>(table.data())), words);
    ASSERT_TRUE(camera->writeBlemishData(table)) << camera->lastResult;
    // Looks straight into the simulated camera's memory, so matching mistakes in writing and
    // reading cannot cancel each other out.
    const std::vector<uint8_t> stored = sim->dataBlocks[768];
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(stored.data()), int(stored.size())), table);
    EXPECT_EQ(camera->readBlemishData(), table) << camera->lastResult;

    sim->refuseNextDefectRead = true;
    EXPECT_TRUE(camera->readBlemishData().isEmpty());
    EXPECT_LT(camera->lastResult, 0);
    sim->refuseNextDefectWrite = true;
    // These bytes differ from the stored table, so the last read would show it if the refused
    // write had changed the camera. That read also shows that the earlier refusal held for one
    // read only.
    EXPECT_FALSE(camera->writeBlemishData(QByteArray(8, '\1')));
    EXPECT_LT(camera->lastResult, 0);
    EXPECT_EQ(camera->readBlemishData(), table);
}

TEST_F(ServiceCameraSdk, PullingTheCameraCallsTheCallback)
{
    int device = 0;
    plug("0300123", 1, &device);
    bool ok = false;
    auto camera = ServiceCamera::create(ok);
    ASSERT_TRUE(ok);
    // Atomic because the callback runs on an SDK thread while the test thread polls the value.
    std::atomic<int> calls{0};
    // Installed before the unplugging, since an event that finds no callback is dropped.
    camera->setDisconnectCallback([&] { ++calls; });
    FakeLibUsb::instance().unplug(device);
    EXPECT_TRUE(waitFor([&] { return calls.load() >= 1; }, 10000));
    // Ends the session while calls still exists. At the end of the scope calls would be destroyed
    // before camera, and the callback holds a reference to it. The count afterwards also covers
    // events during the shutdown.
    camera.reset();
    EXPECT_EQ(calls.load(), 1);
}

} // namespace
