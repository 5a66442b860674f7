#include "processing/autocamerasetup.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "main/camera.h"
#include "processing/blackreference/autosetupprocess.h"

AutoCameraSetup::AutoCameraSetup(Camera* camera)
    : m_camera(camera), m_job(std::make_unique<AutoCameraSetupProcess>(camera))
{
}

AutoCameraSetup::~AutoCameraSetup() = default;

int32_t AutoCameraSetup::start()
{
    if (m_camera->acquisitionMode() == 0) {
        VEXCAM_CHECK(E_BRIGHTFIELD_AUTOSETUP_LIVE);
        return E_BRIGHTFIELD_AUTOSETUP_LIVE;
    }
    return m_job->start();
}
