#pragma once

#include "cameras/testcam/testcam_control.h"
#include "core/main/tests/modulefolder.h"

#include "Vexcam.h"

#include <dlfcn.h>

#include <string>

// The test camera module copied into a cameras folder of its own (TESTCAM_MODULE_PATH, the
// built module, must be defined) and held loaded from before Vexcam_Init, so that its setup is
// in place when the SDK loads it. Closes the camera, ends the SDK and lets the module go at the end.
class TestcamSession
{
public:
    TestcamSession() : m_path(m_folder.add(TESTCAM_MODULE_PATH, "testcam.so"))
    {
        m_module = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_module)
            TESTCAM_CONTROL(m_path.c_str(), testcamReset)();
    }
    ~TestcamSession()
    {
        if (m_camera)
            Vexcam_CloseCamera(m_camera);
        Vexcam_Exit();
        if (m_module)
            dlclose(m_module);
    }
    TestcamSession(const TestcamSession&) = delete;
    TestcamSession& operator=(const TestcamSession&) = delete;

    bool loaded() const { return m_module != nullptr; }
    const char* path() const { return m_path.c_str(); }

    TestcamSetup setup() const
    {
        TestcamSetup value{};
        TESTCAM_CONTROL(path(), testcamGetSetup)(&value);
        return value;
    }
    // Applies the setup, starts the SDK and opens the camera: 0 or the first failure.
    int32_t open(const TestcamSetup& value, const char* guid = "TestCam::TestCam::12345")
    {
        if (TESTCAM_CONTROL(path(), testcamSetSetup)(&value) != 0)
            return -1;
        const int32_t result = Vexcam_Init(nullptr, nullptr);
        return result < 0 ? result : Vexcam_OpenCamera(guid, &m_camera);
    }
    Vexcam_CameraHandle camera() const { return m_camera; }

private:
    ModuleFolder m_folder;
    std::string m_path;
    void* m_module = nullptr;
    Vexcam_CameraHandle m_camera = nullptr;
};
