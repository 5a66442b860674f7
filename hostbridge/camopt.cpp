#include "camopt.h"

#include "hostbridgewrap.h"
#include "kitlog.h"

#include "Vexcam.h"

namespace {
const bool g_template = (mfcRegisterDialogTemplate({CCamOpt::IDD, "USB 3.0 Camera", 300, 200, 0, "MS Sans Serif"}),
                         true);
}

CCamOpt::CCamOpt(CWnd* parent, CHostBridgeWrap* wrap, const std::string& settingsPath)
    : CDialog(IDD, parent), m_wrap(wrap), m_settingsPath(settingsPath)
{
    (void)g_template;
}

BOOL CCamOpt::OnInitDialog()
{
    char guids[8][128] = {};
    int32_t count = 8;
    Vexcam_CameraHandle camera = nullptr;
    if (Vexcam_FindCameras(guids, &count, nullptr) >= 0 && count > 0 && Vexcam_OpenCamera(guids[0], &camera) >= 0
        && camera) {
        m_camera = camera;
        Vexcam_SetIntParameter(camera, ParameterIdImageProcessingOutputFormat, m_wrap->Bits() == 8 ? 4 : 2);
    }
    m_wrap->SignalEvent(true);
    return TRUE;
}

void CCamOpt::OnDeviceEvent(const char*) {}

LRESULT CCamOpt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        if (void* camera = m_camera.exchange(nullptr))
            KitLog(true, "CCamOpt::Delete Closing Vexcam Result = %d\n", Vexcam_CloseCamera(camera));
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
