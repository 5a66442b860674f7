#include "processing/resultimage.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/utils/memorybuffermanager.h"
#include "main/userimagemanager.h"
#include "processing/histogram.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void* const kCamera = reinterpret_cast<void*>(0x40);

TEST(ResultImage, MemoryFromThePoolAndOnItsOwn)
{
    MemoryBufferManager pool(1, true);
    ResultImage first(kCamera);
    ASSERT_EQ(first.allocateMemory(100, 50, 6, 0, &pool), E_OK);
    EXPECT_EQ(first.bufferSize(), 100u * 50 * 2);
    EXPECT_EQ(pool.isBufferManaged(first.data()), E_OK);
    EXPECT_EQ(first.allocateMemory(100, 50, 6, 0, &pool), E_RESULT_IMAGE_MEMORY_ALREADY_VALID);
    // The pool's only slot is lent: the second image makes its own block.
    ResultImage second(kCamera);
    ASSERT_EQ(second.allocateMemory(10, 10, 2, 4096, &pool), E_OK);
    EXPECT_EQ(second.bufferSize(), 4096u);
    EXPECT_NE(pool.isBufferManaged(second.data()), E_OK);
    EXPECT_NE(second.histogram(), nullptr);
    ResultImage bad(kCamera);
    EXPECT_EQ(bad.allocateMemory(10, 10, 9, 0, nullptr), E_RESULT_IMAGE_UNKNOWN_OUTPUT_FORMAT);
    EXPECT_EQ(first.releaseMemory(), E_OK);
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(first.histogram(), nullptr);
}

TEST(ResultImage, ReadRules)
{
    ResultImage image(kCamera);
    ASSERT_EQ(image.allocateMemory(64, 32, 2, 0, nullptr), E_OK);
    image.info().gammaCorrection = 0.8;
    image.info().captureRoi[0] = 8;
    image.setImageCounter(41);
    int32_t ints[256] = {};
    double doubles[4] = {};

    struct IntCase
    {
        ParameterId id;
        int32_t start;
        int32_t count;
        int32_t query;
        int32_t expected;
    };
    const IntCase intCases[] = {
        {ParameterIdImageModeSize, 0, 2, 0, E_OK},
        {ParameterIdImageCaptureRoi, 2, 3, 0, E_RESULT_IMAGE_PARAMETER_DIMENSION},
        {ParameterIdImageCaptureRoi, 0, 0, 0, E_RESULT_IMAGE_PARAMETER_NUMBER},
        {ParameterIdImageCaptureRoi, 4, 0, 0, E_RESULT_IMAGE_PARAMETER_START},
        {ParameterIdImageProcessingHistogramGrey, 0, 256, 0, E_RESULT_IMAGE_PARAMETER_NOT_FOUND},
        {ParameterIdImageProcessingHistogramGreen2, 0, 256, 0, E_RESULT_IMAGE_PARAMETER_NOT_FOUND},
        {ParameterIdImageProcessingHistogramRed, 0, 256, 0, E_OK},
        {ParameterIdImageCaptureGain, 0, 1, 0, E_RESULT_IMAGE_PARAMETER_TYPE},
        {ParameterIdImageProcessingHighDynamicRange, 0, 1, 0, E_OK},
        {ParameterIdSensorImageCounter, 0, 1, 0, E_OK},
        {0x20000111, 0, 1, 0, E_RESULT_IMAGE_PARAMETER_NOT_FOUND},
    };
    for (const IntCase& c : intCases)
        EXPECT_EQ(image.getIntParameter(c.id, ints, c.start, c.count, c.query), c.expected) << std::hex << c.id;
    EXPECT_EQ(ints[0], 41);
    EXPECT_EQ(image.getDoubleParameter(ParameterIdImageProcessingGammaCorrection, doubles, 0, 1, 1),
              E_RESULT_IMAGE_INVALID_QUERY);
    EXPECT_EQ(image.getDoubleParameter(ParameterIdImageProcessingGammaCorrection, doubles, 0, 1, 0), E_OK);
    EXPECT_DOUBLE_EQ(doubles[0], 0.8);
    EXPECT_EQ(image.getDoubleParameter(ParameterIdSensorTemperatureKelvin, doubles, 0, 1, 0),
              E_RESULT_IMAGE_SENSOR_TEMPERATURE);
    EXPECT_EQ(image.getDoubleParameter(ParameterIdImageProcessingBlackBalance, doubles, 1, 1, 0),
              E_RESULT_IMAGE_GET_CAMERA_FROM_HANDLE);
    EXPECT_EQ(image.getDoubleParameter(ParameterIdImageProcessingBlackBalanceRoi, doubles, 0, 4, 0),
              E_RESULT_IMAGE_GET_CAMERA_FROM_HANDLE);
    EXPECT_EQ(image.getParameterSpec(0x20000111, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              E_RESULT_IMAGE_GET_SPEC_NOT_FOUND);
    EXPECT_FALSE(image.hasParameter(ParameterIdImageProcessingHistogramGrey));
    EXPECT_TRUE(image.hasParameter(ParameterIdImageProcessingHistogramBlue));
    EXPECT_STREQ(image.getClassName(), "ResultImage\t\t");
}

TEST(ResultImage, WritesAndHistogramRoi)
{
    ResultImage image(kCamera);
    const int32_t one = 1;
    const double contrast = 0.5;
    EXPECT_EQ(image.setIntParameter(ParameterIdImageProcessingOutputFormat, &one, 0, 1), E_OK);
    EXPECT_EQ(image.setDoubleParameter(ParameterIdImageProcessingContrast, &contrast, 0, 1), E_PARAMETER_SET_NOT_FOUND);
    const double roi[4] = {0.5, 0.5, 0.6, 0.1};
    double read[4] = {};
    // Without memory there is no histogram to answer.
    EXPECT_EQ(image.setDoubleParameter(ParameterIdImageProcessingHistogramRoi, roi, 0, 4),
              E_RESULT_IMAGE_PARAMETER_NOT_FOUND);
    EXPECT_EQ(image.getDoubleParameter(ParameterIdImageProcessingHistogramRoi, read, 0, 4, 0),
              E_RESULT_IMAGE_PARAMETER_NOT_FOUND);
    ASSERT_EQ(image.allocateMemory(200, 100, 4, 0, nullptr), E_OK);
    EXPECT_EQ(image.setDoubleParameter(ParameterIdImageProcessingHistogramRoi, roi, 0, 4),
              E_RESULT_IMAGE_ROI_OUT_OF_RANGE);
    const double good[4] = {0, 0, 1, 1};
    EXPECT_EQ(image.setDoubleParameter(ParameterIdImageProcessingHistogramRoi, good, 0, 4), E_OK);
    EXPECT_EQ(image.getDoubleParameter(ParameterIdImageProcessingHistogramRoi, read, 0, 4, 1), E_OK);
    EXPECT_DOUBLE_EQ(read[2], 1.0 / 200);
    EXPECT_DOUBLE_EQ(read[3], 1.0 / 100);
    EXPECT_EQ(image.getDoubleParameter(ParameterIdImageProcessingHistogramRoi, read, 0, 4, 0), E_OK);
    EXPECT_DOUBLE_EQ(read[2], 1.0);
}

TEST(ResultImage, OrientationMapsRoisBothWays)
{
    const double camera[4] = {0.1, 0.2, 0.3, 0.4};
    double forward[4];
    ResultImage::mapRoiForward(camera, 2, forward);
    const double expected[4] = {0.4, 0.1, 0.4, 0.3};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(forward[i], expected[i], 1e-12) << i;
    for (int32_t orientation = -1; orientation <= 8; ++orientation) {
        double there[4], back[4];
        ResultImage::mapRoiForward(camera, orientation, there);
        ResultImage::mapRoiBack(there, orientation, back);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(back[i], camera[i], 1e-12) << "orientation " << orientation << " element " << i;
    }
}

TEST(ResultImage, AttachedImagesAndTheirIoctl)
{
    UserImageManager handles;
    auto* parent = new ResultImage(kCamera);
    ASSERT_EQ(parent->allocateMemory(4, 4, 2, 0, nullptr), E_OK);
    uint8_t record[24];
    int32_t size = sizeof record;
    const uint32_t index0 = 0;
    EXPECT_EQ(parent->ioctl(0x490, &index0, 4, record, &size), E_RESULT_IMAGE_ATTACHED_IMAGE_INDEX);
    auto* raw = new ResultImage(kCamera);
    ASSERT_EQ(raw->allocateMemory(4, 4, 6, 0, nullptr), E_OK);
    parent->attachImage(raw);
    EXPECT_EQ(raw->owner(), parent);

    void* handle = nullptr;
    ASSERT_EQ(handles.assignHandle(parent, kCamera, &handle), E_OK);
    EXPECT_TRUE(handles.isImageHandle(raw->userHandle()));
    EXPECT_EQ(static_cast<uint8_t*>(raw->userHandle()) - static_cast<uint8_t*>(handle), 1);

    EXPECT_EQ(parent->ioctl(0x490, &index0, 4, record, &size), E_OK);
    uint32_t words[2];
    uint64_t pointers[2];
    std::memcpy(words, record, 8);
    std::memcpy(pointers, record + 8, 16);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 1u);
    EXPECT_EQ(pointers[0], reinterpret_cast<uint64_t>(raw->data()));
    EXPECT_EQ(pointers[1], reinterpret_cast<uint64_t>(raw->userHandle()));
    const uint32_t index1 = 1;
    EXPECT_EQ(parent->ioctl(0x490, &index1, 4, record, &size), E_RESULT_IMAGE_ATTACHED_IMAGE_INDEX);
    // Without an index only the count is told: {0, 1, 0, 0}.
    EXPECT_EQ(parent->ioctl(0x490, nullptr, 0, record, &size), E_OK);
    std::memcpy(words, record, 8);
    std::memcpy(pointers, record + 8, 16);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 1u);
    EXPECT_EQ(pointers[0], 0u);
    EXPECT_EQ(pointers[1], 0u);
    EXPECT_EQ(parent->ioctl(0x491, nullptr, 0, record, &size), E_RESULT_IMAGE_IOCTL_CODE);

    // Deleting the parent gives both handles back.
    void* rawHandle = raw->userHandle();
    delete parent;
    EXPECT_FALSE(handles.isImageHandle(handle));
    EXPECT_FALSE(handles.isImageHandle(rawHandle));
}

TEST(ResultImage, SecondaryErrorKeepsTheFirstFailure)
{
    ResultImage image(kCamera);
    image.setSecondaryError(0, false);
    image.setSecondaryError(-5, false);
    image.setSecondaryError(-6, false);
    EXPECT_EQ(image.secondaryError(), -5);
    image.setSecondaryError(3, true);
    EXPECT_EQ(image.secondaryError(), -5);
    image.setSecondaryError(-7, true);
    EXPECT_EQ(image.secondaryError(), -7);
}

TEST(UserImageManager, HandleValidityAndFullTable)
{
    UserImageManager handles;
    EXPECT_EQ(handles.releaseHandle(nullptr), E_USER_IMAGE_MANAGER_INVALID_HANDLE);
    std::vector<ResultImage*> images;
    std::vector<void*> assigned;
    for (int i = 0; i < UserImageManager::kSlotCount; ++i) {
        images.push_back(new ResultImage(kCamera));
        void* handle = nullptr;
        ASSERT_EQ(handles.assignHandle(images.back(), kCamera, &handle), E_OK);
        assigned.push_back(handle);
    }
    ResultImage extra(kCamera);
    void* handle = reinterpret_cast<void*>(1);
    EXPECT_EQ(handles.assignHandle(&extra, kCamera, &handle), E_USER_IMAGE_MANAGER_INVALID_INDEX);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(handles.releaseHandle(assigned[5]), E_OK);
    EXPECT_EQ(handles.releaseHandle(assigned[5]), E_USER_IMAGE_MANAGER_INVALID_IMAGE);
    EXPECT_EQ(handles.assignHandle(&extra, kCamera, &handle), E_OK);
    EXPECT_EQ(handle, assigned[5]);
    // The image whose handle went to another image no longer frees it.
    delete images[5];
    images[5] = nullptr;
    EXPECT_TRUE(handles.isImageHandle(handle));
    handles.releaseCameraHandles(kCamera);
    EXPECT_FALSE(handles.isImageHandle(assigned[0]));
    for (ResultImage* image : images)
        delete image;
}

} // namespace
