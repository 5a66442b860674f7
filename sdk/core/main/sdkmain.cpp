#include "main/sdkmain.h"

#include "api/memorystatus.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "main/cameramanager.h"
#include "processing/processingmanager.h"

namespace {

constexpr uint64_t kMinimumAvailableMB = 500;

} // namespace

SdkMain::SdkMain()
{
    m_processingManager = std::make_unique<ProcessingManager>();
    m_cameraManager = std::make_unique<CameraManager>(m_processingManager.get());
}

SdkMain::~SdkMain()
{
    m_cameraManager.reset();
    m_processingManager.reset();
}

int32_t SdkMain::init(DeviceEventCallback callback, void* userData)
{
    uint64_t availableMB = 0;
    getMemoryStatusMB(&availableMB);
    if (availableMB < kMinimumAvailableMB)
        return E_VEXCAM_NOT_ENOUGH_MEMORY;
    const int32_t result = m_cameraManager->init(callback, userData);
    if (!VEXCAM_CHECK(result))
        return result;
    return m_processingManager->init();
}
