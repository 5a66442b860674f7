#pragma once

// A camera's reference images for the flat-field correction of its raw frames: the white
// reference and the short and long black references (kinds 1, 2, 3), or an extended black
// reference record in place of the two black ones. Checks, averages and stores them, hands them
// to the development facade without copying, and loads those the camera itself keeps. No lock of
// its own: every call runs under the adapter's processing lock.

#include "common/utils/cbuffer.h"
#include "core/i2matrix.h"
#include "processing/blackshadingdataext.h"
#include "processing/loadstoreshadingdata.h"

#include <cstdint>
#include <memory>

class BildEntwicklungInterface;
class Camera;
class ProcessingParameter;
class ResultImage;

class ShadingData
{
public:
    ShadingData(Camera* camera, ProcessingParameter* parameter, BildEntwicklungInterface* facade);
    virtual ~ShadingData();
    ShadingData(const ShadingData&) = delete;
    ShadingData& operator=(const ShadingData&) = delete;

    int32_t initWhiteShadingFromCamera();
    int32_t initBlackShadingFromCamera();
    int32_t getReferenceData(int32_t kind, void* buffer, int32_t* length);
    // Modes: 0 remove, 1 set, 2 restore stored data, 3 average into the stored reference. Modes 1
    // and 3 stamp the kind into the caller's buffer, as the buffer format has it.
    int32_t setReferenceData(int32_t kind, int32_t mode, const void* buffer, int32_t length);
    int32_t getReferenceDataFromImage(ResultImage* image, void* buffer, int32_t* length);
    int32_t setShadingDataFromCamera(int32_t kind, int32_t mode, ResultImage& image);
    int32_t checkImage(const ResultImage& image);
    int32_t isSupported(int32_t kind);
    // The relative brightness of the four Bayer phases of the white reference in a region.
    int32_t getShadingWhiteFactors(const int32_t roi[4], double factors[4]);
    // 0 with a prediction of the extended black reference, 1 when that failed, 2 without one.
    int32_t computeBlackShading(int32_t exposureUs, double gain, double blackLineLevel, I2Matrix** image,
                                int32_t* maximum, int32_t* blackLevel, double* blackLineMedian, int32_t* computed);
    // 1 while the black references come from the extended black reference.
    int32_t blackRefInstalled() const { return m_blackRefInstalled; }
    const double* whiteLevels() const { return m_whiteLevels; }

    // Buffer bit set of the brightness checks: black too bright, white too dark, white too bright.
    static constexpr int32_t kAllBrightnessChecks = 7;

    // The brightness checks (bits of kAllBrightnessChecks) of a reference of the kind.
    static int32_t checkBrightness(int32_t kind, const uint16_t* samples, const ShadingDataHeader& header,
                                   int32_t checks);
    // Per Bayer phase of a white reference: the 99th percentile above the black level, at least 1.
    static void computeWhiteLevels(const uint16_t* samples, const ShadingDataHeader& header, double levels[4]);

private:
    // One stored reference: the complete shading data buffer as set or averaged.
    struct KindShading
    {
        CBuffer data;
        uint32_t exposure = 0;
        int32_t averageCount = 0;
        bool valid = false;
        bool external = false;
        int32_t kind = 0;

        int32_t setAndAveragingData(const uint8_t* buffer, uint32_t length);
        int32_t getData(void* buffer, int32_t* length) const;
    };

    int32_t installBlackRefData(int32_t mode, const uint8_t* buffer, uint32_t length);
    int32_t checkExposureOrder(int32_t kind, const ShadingDataHeader& header) const;
    int32_t installIntoLibrary(int32_t kind, uint16_t* samples, const ShadingDataHeader& header);
    int32_t computeWhiteLevels();
    // Gives the facade an empty reference of the kind, so it holds no samples about to be freed.
    void withdrawFromLibrary(int32_t kind);
    int32_t announce(int32_t kind, bool added);
    // A removed kind's shading switch goes off, as a refused switch-on leaves it.
    void switchOff(int32_t kind);
    int32_t readCameraBuffer(uint32_t code, CBuffer& target, uint32_t& size);
    const CameraGuid* identifier() const;

    std::unique_ptr<KindShading> m_kinds[3];
    CBuffer m_cameraWhiteData;
    CBuffer m_cameraBlackData;
    Camera* m_camera;
    ProcessingParameter* m_parameter;
    BildEntwicklungInterface* m_facade;
    CBlackRefData m_blackRefData;
    int32_t m_blackRefInstalled = 0;
    int32_t m_brightnessChecks = kAllBrightnessChecks;
    double m_whiteLevels[4] = {65000.0, 65000.0, 65000.0, 65000.0};
};
