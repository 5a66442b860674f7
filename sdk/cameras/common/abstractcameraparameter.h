#pragma once

#include "common/base/classexport.h"
#include "common/parameterif/parameterbase.h"

#include <cstdint>
#include <string>

class AbstractCamera;

// Kinds of identification strings a camera class reads and writes in the camera.
enum CameraStringKind : int32_t
{
    CameraStringProductName = 0,
    CameraStringSensorName = 1,
    CameraStringSerialNumber = 2,
    CameraStringBoardNumber = 3,
    CameraStringFactoryData = 6,
};

// Parameter group 8 of a camera class (ids 0x380-0x38B): the identification strings, the
// open-camera warning and, in service mode, the writable name and the factory data. A base of
// AbstractCamera.
class VEXCAM_CLASS_API AbstractCameraParameter : public ParameterBase
{
public:
    explicit AbstractCameraParameter(AbstractCamera* camera);
    ~AbstractCameraParameter() override;

    const char* getClassName() const override;
    // The first call registers the writable camera name and the factory data.
    int32_t enableServiceMode() override;

    // Stores the camera name (kind 0), serial number (2) or board number (3); the last two also
    // register their parameter. Other kinds are ignored.
    virtual int32_t setCameraString(int32_t kind, const char* text);
    virtual int32_t setStringInCamera(int32_t kind, const char* text);
    virtual int32_t getStringFromCamera(int32_t kind, char* buffer, int32_t length);

    // The warning AbstractCamera::init reports as 101 (camera classes set 2, 3 or 4).
    void setOpenCameraWarning(int32_t code) { m_openCameraWarning = code; }
    int32_t openCameraWarning() const { return m_openCameraWarning; }

private:
    static int32_t getString(ParameterBase* group, uint32_t id, char* buffer, int32_t length,
                             int32_t start);
    static int32_t setString(ParameterBase* group, uint32_t id, const char* text, int32_t start);
    static int32_t getWarning(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                              int32_t count, int32_t query);

    std::string m_cameraName;
    std::string m_serialNumber;
    std::string m_boardNumber;
    int32_t m_openCameraWarning = 0;
    bool m_serialRegistered = false;
    bool m_boardRegistered = false;
    bool m_serviceRegistered = false;
};
