// A camera-class module built against libVexcam.so alone (linked with --no-undefined): it derives
// a camera class with its own frame list, factory settings and error log lines from the visible
// base API.

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/factorysettings.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"

#include <cstring>

namespace {

// Inherits the base constructors and changes the defaults alone, which createFactorySettings fills
// in.
class ModuleFactorySettings : public FactorySettings
{
public:
    using FactorySettings::FactorySettings;
    int32_t setDefaults() override { return setFactoryString(4, "*.ldr"); }
};

class ModuleCamera : public AbstractCamera
{
public:
    ModuleCamera() : AbstractCamera(7) {}
    int32_t release() override
    {
        // The camera deletes itself, so it must come from new, as in createModuleCamera, and
        // nothing may touch it after this call.
        delete this;
        return 0;
    }
    int32_t closeDevice() override { return resetImageModes(); }
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override
    {
        *text = "";
        *length = 1;
        return 0;
    }
    int32_t openDevice() override { return setCameraString(0, "Module camera"); }
    int32_t initFrameList() override
    {
        FrameRecord frameTemplate{};
        // Matches the id of the one mode readImageModes reports; the two have to be changed
        // together.
        frameTemplate.imageMode = 1;
        frameTemplate.repetitions = 1;
        frameTemplate.active = 1;
        FrameListSetup setup;
        setup.frameCount = 2;
        setup.frameTemplate = &frameTemplate;
        setup.featureIds = {ParameterIdFrameFeaturesRoiStartX};
        // The cast is unchecked. It holds because this class does not override
        // createFrameListManager, whose default builds a FrameListManagerUserParameter; an
        // override returning another type would break it.
        auto* frames = static_cast<FrameListManagerUserParameter*>(frameListManager());
        const int32_t result = frames->setFrameList(setup);
        if (!CLASS_CHECK(result))
            return result;
        return frames->setControlActive(1);
    }
    FactorySettingsManager* createFactorySettings() override
    {
        auto* settings = new ModuleFactorySettings(this);
        // Runs on the finished object, since a virtual call from the base constructor would not
        // reach the ModuleFactorySettings version.
        settings->setDefaults();
        return settings;
    }
    int32_t startAcquisitionInCamera() override { return frameListManager()->startFrameList(); }
    int32_t abortAcquisitionInCamera(int32_t) override
    {
        return frameListManager()->stopFrameList();
    }
    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override
    {
        SImageModeParameter mode;
        mode.id = 1;
        mode.resultWidth.set(640);
        mode.resultHeight.set(480);
        modes.push_back(mode);
        shadingIndex = -1;
        return 0;
    }
    int32_t readSensorData(SensorData& sensor) override
    {
        sensor.width = 640;
        sensor.height = 480;
        sensor.pixelSizeX = 5.0;
        sensor.pixelSizeY = 5.0;
        std::strcpy(sensor.name, "module");
        return 0;
    }
    int32_t readCameraProperties(CameraPropertyRecord&, int32_t) override { return 0; }
};

} // namespace

// C linkage keeps the name unmangled and default visibility exports it, so the function can be
// looked up by name. The caller gets a camera on which init has not run, and ends it with
// release().
extern "C" __attribute__((visibility("default"))) AbstractCamera* createModuleCamera()
{
    return new ModuleCamera();
}
