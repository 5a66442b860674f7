#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class CP29Control;
class ParameterBase;
class ResultImage;
class WhitePointControl;
struct CameraPropertyRecord;
struct InternImageMetaData;
struct ProcessingParameterValues;

// The exposure control of one camera: after each developed image it lets the regulator that
// ExposureControlAlgorithm names choose a new exposure time and gain, writes them to the camera
// and records mode, algorithm and the regulator's status in the image. Runs only on the
// processing thread; the requests come from the thread that starts or aborts acquisition.
class AutoExposure
{
public:
    AutoExposure();
    virtual ~AutoExposure();

    // One control step. camera is the camera's parameter interface, properties its class's
    // property record. A setter's failure is returned.
    int32_t run(ResultImage* image, const InternImageMetaData& metadata, const ProcessingParameterValues& values,
                ParameterBase* camera, const CameraPropertyRecord& properties);

    void requestRestart();
    void requestReset();
    void clearRequests();

    CP29Control* cp29Control() const { return m_cp29Control.get(); }
    WhitePointControl* whitePointControl() const { return m_whitePointControl.get(); }

private:
    int32_t createRegulator(const ResultImage& image, ParameterBase* camera, const CameraPropertyRecord& properties);
    int32_t runCp29(ResultImage* image, const ProcessingParameterValues& values, ParameterBase* camera,
                    int32_t* status);
    int32_t runWhitePoint(ResultImage* image, const InternImageMetaData& metadata,
                          const ProcessingParameterValues& values, ParameterBase* camera, int32_t* status);

    int32_t m_mode = 0;
    int32_t m_algorithm = 4;
    std::unique_ptr<CP29Control> m_cp29Control;
    std::unique_ptr<WhitePointControl> m_whitePointControl;
    int32_t m_targetBrightness = 0;
    int32_t m_cameraFlag1 = 0;
    int32_t m_cameraFlag2 = 0;
    std::atomic<bool> m_restartRequested{false};
    std::atomic<bool> m_resetRequested{false};
};
