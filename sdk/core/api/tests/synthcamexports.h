#pragma once

// The synthetic camera opened through the exports, with no camera modules to load beside it.
#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/base/tests/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>

class SynthCamExports : public testing::Test
{
protected:
    static constexpr const char* kSynthGuid = "SynthCam::SynthCam::00000000";

    void SetUp() override
    {
        ::setenv("VEXCAM_CAMERAS_DIR", m_empty.path().c_str(), 1);
        ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
        ASSERT_EQ(Vexcam_OpenCamera(kSynthGuid, &m_camera), E_OK);
    }
    void TearDown() override
    {
        if (m_camera) {
            EXPECT_EQ(Vexcam_CloseCamera(m_camera), E_OK);
        }
        EXPECT_EQ(Vexcam_Exit(), E_OK);
        ::unsetenv("VEXCAM_CAMERAS_DIR");
    }

    TempDir m_empty;
    Vexcam_CameraHandle m_camera = nullptr;
};
