// The synthetic camera's live frames developed into every output format, checked through the
// exports against the raw frame each image carries.
#include "synthcamexports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr uint32_t kAttachedImageIoctl = 0x490;
// The image types of a single and a live acquisition's frames.
constexpr int32_t kSingleImage = 1;
constexpr int32_t kLiveImage = 2;

enum class Pattern
{
    None,
    ColourBars,
    FlatField,
    Xor,
};

struct AttachedRecord
{
    uint32_t index;
    uint32_t count;
    uint64_t pixels;
    uint64_t userHandle;
};

// The 12-bit pattern of a raw frame: flat (one value), XOR (uniform 2 x 2 cells) or colour bars
// (bar 0 dark, bar 7's top-left pixels the row number).
Pattern classify(const uint16_t* v, int32_t w, int32_t h)
{
    if (std::all_of(v, v + static_cast<std::size_t>(w) * h, [&](uint16_t s) { return s == v[0]; }))
        return Pattern::FlatField;
    bool cellsUniform = true;
    for (int32_t y = 0; y + 1 < h && cellsUniform; y += 2)
        for (int32_t x = 0; x + 1 < w && cellsUniform; x += 2) {
            const uint16_t s = v[y * w + x];
            cellsUniform = v[y * w + x + 1] == s && v[(y + 1) * w + x] == s && v[(y + 1) * w + x + 1] == s;
        }
    if (cellsUniform)
        return Pattern::Xor;
    const int32_t bar = w / 8;
    for (int32_t y = 0; y + 1 < h; y += 2) {
        for (int32_t k = 0; k < 4; ++k)
            if (v[(y + k / 2) * w + k % 2] != 0)
                return Pattern::None;
        if (v[y * w + 7 * bar] != (y & 4095) || v[(y + 1) * w + 7 * bar + 1] != (y & 4095))
            return Pattern::None;
    }
    return Pattern::ColourBars;
}

int32_t bytesPerPixel(int32_t format)
{
    switch (format) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 6;
    case 4: return 1;
    case 5: return 2;
    case 7: return 3;
    case 8: return 4;
    default: return 0;
    }
}

// R, G, B of a developed pixel scaled to 0..1, whatever the layout.
void rgbAt(const void* pixels, int32_t format, int32_t x, int32_t y, double* rgb)
{
    const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
    const auto* b = static_cast<const uint8_t*>(pixels);
    const auto* s = static_cast<const uint16_t*>(pixels);
    switch (format) {
    case 2: for (int c = 0; c < 3; ++c) rgb[c] = b[i * 3 + c] / 255.0; break;
    case 7: for (int c = 0; c < 3; ++c) rgb[c] = b[i * 3 + 2 - c] / 255.0; break;
    case 8: for (int c = 0; c < 3; ++c) rgb[c] = b[i * 4 + 2 - c] / 255.0; break;
    case 3: for (int c = 0; c < 3; ++c) rgb[c] = s[i * 3 + c] / 65535.0; break;
    case 4: rgb[0] = rgb[1] = rgb[2] = b[i] / 255.0; break;
    case 5: rgb[0] = rgb[1] = rgb[2] = s[i] / 65535.0; break;
    default: rgb[0] = rgb[1] = rgb[2] = 0.0; break;
    }
}

class DevelopedExports : public SynthCamExports, public testing::WithParamInterface<int32_t>
{
};

void checkBars(const void* pixels, int32_t format)
{
    const int32_t bar = kWidth / 8;
    const int32_t middle = kHeight / 2;
    double rgb[8][3];
    for (int32_t b = 0; b < 8; ++b)
        rgbAt(pixels, format, b * bar + bar / 2, middle, rgb[b]);
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(rgb[0][c], 0.02) << "bar 0 is black";
    if (format == 4 || format == 5) {
        double top[3], bottom[3];
        rgbAt(pixels, format, 7 * bar + bar / 2, 16, top);
        rgbAt(pixels, format, 7 * bar + bar / 2, kHeight - 16, bottom);
        EXPECT_GT(bottom[0], top[0]) << "bar 7 rises downwards";
        return;
    }
    EXPECT_NEAR(rgb[7][0], rgb[7][1], 0.03) << "bar 7 is neutral";
    EXPECT_NEAR(rgb[7][2], rgb[7][1], 0.03) << "bar 7 is neutral";
    const int32_t dominant[3][2] = {{1, 0}, {2, 1}, {4, 2}};
    for (const auto& d : dominant)
        for (int c = 0; c < 3; ++c)
            if (c != d[1]) {
                EXPECT_GT(rgb[d[0]][d[1]], rgb[d[0]][c]) << "bar " << d[0] << " channel " << c;
            }
}

TEST_P(DevelopedExports, LiveFramesDevelopIntoTheAskedFormat)
{
    const int32_t format = GetParam();
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingOutputFormat, format), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingAttachRawImages, 1), E_OK);
    bool sawFlat = false, sawBars = false;
    // The first frame comes from a live acquisition; the rest one single acquisition each: the
    // camera's pattern turns with every frame it makes, so the flat field and the bars come
    // within a few, however many frames a busy live stream would drop.
    for (int i = 0; i < 12 && !(sawFlat && sawBars); ++i) {
        ASSERT_EQ(Vexcam_StartAcquisition(m_camera, i == 0 ? 0 : 1), E_OK) << i;
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(m_camera, &image, &pixels, 30000), E_OK) << i;
        ASSERT_NE(pixels, nullptr);
        int32_t size[2] = {}, outputFormat = 0, type = 0;
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
        EXPECT_EQ(size[0], kWidth);
        EXPECT_EQ(size[1], kHeight);
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingOutputFormat, &outputFormat, 1, 0), E_OK);
        EXPECT_EQ(outputFormat, format);
        EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingImageType, &type, 1, 0), E_OK);
        EXPECT_EQ(type, i == 0 ? kLiveImage : kSingleImage);
        // The whole buffer is read: a short one shows under the sanitizer.
        const auto* bytes = static_cast<const uint8_t*>(pixels);
        const std::size_t length = static_cast<std::size_t>(kWidth) * kHeight * bytesPerPixel(format);
        EXPECT_GE(bytes[length - 1] + bytes[0], 0);
        if (format == 8) {
            EXPECT_EQ(bytes[length - 1], 255) << "alpha";
        }

        AttachedRecord record{};
        int32_t recordSize = sizeof record;
        if (format == 1) {
            ASSERT_EQ(Vexcam_Ioctl(image, kAttachedImageIoctl, nullptr, 0, &record, &recordSize), E_OK);
            EXPECT_EQ(record.count, 0u) << "raw output attaches no raw frame";
            const auto* s = static_cast<const uint16_t*>(pixels);
            std::vector<uint16_t> v(static_cast<std::size_t>(kWidth) * kHeight);
            bool widened = true;
            for (std::size_t k = 0; k < v.size(); ++k) {
                v[k] = static_cast<uint16_t>(s[k] >> 4);
                widened = widened && s[k] == ((v[k] << 4) | (v[k] >> 8));
            }
            EXPECT_TRUE(widened);
            EXPECT_NE(classify(v.data(), kWidth, kHeight), Pattern::None);
            sawFlat = sawBars = true;
        } else {
            const uint32_t index = 0;
            ASSERT_EQ(Vexcam_Ioctl(image, kAttachedImageIoctl, &index, 4, &record, &recordSize), E_OK);
            ASSERT_EQ(record.count, 1u);
            const Pattern pattern =
                classify(reinterpret_cast<const uint16_t*>(record.pixels), kWidth, kHeight);
            EXPECT_NE(pattern, Pattern::None);
            if (pattern == Pattern::FlatField) {
                sawFlat = true;
                if (format != 4 && format != 5) {
                    double rgb[3];
                    rgbAt(pixels, format, kWidth / 2, kHeight / 2, rgb);
                    EXPECT_NEAR(rgb[0], rgb[1], 0.01) << "a flat field develops neutral";
                    EXPECT_NEAR(rgb[2], rgb[1], 0.01) << "a flat field develops neutral";
                }
            } else if (pattern == Pattern::ColourBars) {
                sawBars = true;
                checkBars(pixels, format);
            }
        }
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
        EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
    }
    EXPECT_TRUE(sawFlat && sawBars);
}

// The colour bars of one live acquisition in the asked format, each bar's R, G and B at a few
// rows (the bars rise downwards with the row number, the same in every frame of bars).
constexpr int32_t kToneRows[] = {kHeight / 4, kHeight / 2, kHeight - 16};
using BarSamples = std::vector<double>;

BarSamples developedBars(Vexcam_CameraHandle camera, int32_t format)
{
    BarSamples samples;
    EXPECT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageProcessingOutputFormat, format), E_OK);
    // One frame per single acquisition: the camera's pattern turns with every frame it makes, so
    // the bars come within three, however many frames a busy live stream would drop.
    for (int i = 0; i < 12 && samples.empty(); ++i) {
        if (Vexcam_StartAcquisition(camera, 1) != E_OK)
            break;
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        if (Vexcam_GetImage(camera, &image, &pixels, 30000) != E_OK || !pixels) {
            Vexcam_AbortAcquisition(camera);
            break;
        }
        AttachedRecord record{};
        int32_t recordSize = sizeof record;
        const uint32_t index = 0;
        if (Vexcam_Ioctl(image, kAttachedImageIoctl, &index, 4, &record, &recordSize) == E_OK && record.count == 1 &&
            classify(reinterpret_cast<const uint16_t*>(record.pixels), kWidth, kHeight) == Pattern::ColourBars) {
            const int32_t bar = kWidth / 8;
            for (int32_t row : kToneRows)
                for (int32_t b = 1; b < 8; ++b) {
                    double rgb[3];
                    rgbAt(pixels, format, b * bar + bar / 2, row, rgb);
                    samples.insert(samples.end(), rgb, rgb + 3);
                }
        }
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
        EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);
    }
    return samples;
}

// What a program shows of the 8-bit development and what it stores of the 16-bit one are the
// same picture: the development's tone curve applies once on either road.
TEST_F(SynthCamExports, EightAndSixteenBitDevelopmentsShowTheSameTones)
{
    constexpr double kTolerance = 0.02;
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingAttachRawImages, 1), E_OK);
    for (const double gamma : {1.0, 0.5}) {
        ASSERT_EQ(Vexcam_SetDoubleParameter(m_camera, ParameterIdImageProcessingGammaCorrection, gamma), E_OK);
        const BarSamples eight = developedBars(m_camera, 2);
        const BarSamples sixteen = developedBars(m_camera, 3);
        ASSERT_FALSE(eight.empty()) << "no colour bars in 8 bits";
        ASSERT_EQ(eight.size(), sixteen.size()) << "no colour bars in 16 bits";
        for (std::size_t k = 0; k < eight.size(); ++k)
            EXPECT_NEAR(sixteen[k], eight[k], kTolerance)
                << "gamma " << gamma << " row " << kToneRows[k / 21] << " bar " << 1 + k % 21 / 3 << " channel "
                << k % 3;
    }
}

INSTANTIATE_TEST_SUITE_P(SynthCam, DevelopedExports, testing::Values(1, 2, 3, 4, 5, 7, 8),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return "OutputFormat" + std::to_string(info.param);
                         });

} // namespace

namespace {

// Mode 7 scans 6 x 6 shots of mode 2 (1280 x 720) in one single acquisition.
constexpr int32_t kScanMode = 7;
constexpr int32_t kShots = 36;
constexpr int32_t kShotWidth = 1280;
constexpr int32_t kShotHeight = 720;

class ScanExports : public DevelopedExports
{
protected:
    // The one image of a single scan acquisition; a second never comes.
    Vexcam_ImageHandle scanOnce(int32_t format, void** pixels)
    {
        EXPECT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageModeIndex, kScanMode), E_OK);
        EXPECT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);
        EXPECT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageProcessingOutputFormat, format), E_OK);
        EXPECT_EQ(Vexcam_StartAcquisition(m_camera, 1), E_OK);
        Vexcam_ImageHandle image = nullptr;
        EXPECT_EQ(Vexcam_GetImage(m_camera, &image, pixels, 20000), E_OK);
        Vexcam_ImageHandle second = nullptr;
        void* none = nullptr;
        EXPECT_EQ(Vexcam_GetImage(m_camera, &second, &none, 500), E_CAMERA_IMAGE_FIFO_GET_IMAGE_TIMEOUT);
        return image;
    }
};

TEST_F(ScanExports, ASingleScanDeliversOneAssembledImage)
{
    void* pixels = nullptr;
    Vexcam_ImageHandle image = scanOnce(2, &pixels);
    ASSERT_NE(image, nullptr);
    int32_t type = 0, size[2] = {};
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageProcessingImageType, &type, 1, 0), E_OK);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
    // The picture the scan mode states, not the merge's own shape (6 x 6 cells of half the inner
    // shot plus one: 3840 x 2160 of a 16:9 shot).
    int32_t stated[2] = {};
    EXPECT_EQ(Vexcam_SetIntParameter(m_camera, ParameterIdImageModeVirtualIndex, kScanMode), E_OK);
    EXPECT_EQ(Vexcam_GetIntParameter(m_camera, ParameterIdImageModeSize, stated, 2, 0), E_OK);
    EXPECT_EQ(size[0], stated[0]);
    EXPECT_EQ(size[1], stated[1]);
    EXPECT_NE(stated[1], 6 * ((kShotHeight - 2) / 2 + 1));
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
}

TEST_F(ScanExports, InServiceModeTheRawShotsComeStackedInSlotOrder)
{
    ASSERT_EQ(Vexcam_CloseCamera(m_camera), E_OK);
    ASSERT_EQ(Vexcam_Ioctl(nullptr, 0x3C91D0E6, nullptr, 0, nullptr, nullptr), E_OK);
    ASSERT_EQ(Vexcam_OpenCamera(kSynthGuid, &m_camera), E_OK);
    void* pixels = nullptr;
    Vexcam_ImageHandle image = scanOnce(1, &pixels);
    ASSERT_NE(image, nullptr);
    int32_t size[2] = {};
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
    EXPECT_EQ(size[0], kShotWidth);
    EXPECT_EQ(size[1], kShots * kShotHeight);
    // The shots' patterns rotate with each shot, so slot order shows as a period of three:
    // flat (one value), XOR (uniform cells) or bars (neither).
    const auto* samples = static_cast<const uint16_t*>(pixels);
    const std::size_t shotSamples = static_cast<std::size_t>(kShotWidth) * kShotHeight;
    std::vector<Pattern> kinds;
    for (int32_t shot = 0; shot < kShots; ++shot) {
        const Pattern kind = classify(samples + shot * shotSamples, kShotWidth, kShotHeight);
        kinds.push_back(kind == Pattern::None ? Pattern::ColourBars : kind);
    }
    for (int32_t shot = 0; shot + 3 < kShots; ++shot) {
        EXPECT_EQ(kinds[shot], kinds[shot + 3]) << "shot " << shot;
        EXPECT_NE(kinds[shot], kinds[shot + 1]) << "shot " << shot;
    }
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    EXPECT_EQ(Vexcam_AbortAcquisition(m_camera), E_OK);
}

} // namespace
