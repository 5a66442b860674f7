// Interim camera operations of the options window: just enough for the first camera to open and
// frames to flow at the buffer size the host gave. The shading, automatic setup, option files
// and camera selection replace this file.
#include "camopt.h"

#include "hostbridgewrap.h"
#include "kitlog.h"

#include "Vexcam.h"

namespace {

constexpr int kColourFormat = 2;
constexpr int kGreyFormat = 4;

bool notYet(const char* operation)
{
    return KitLog(false, "CCamOpt::%s is not available in this build\n", operation);
}

} // namespace

bool CCamOpt::Load(const std::string& path)
{
    m_settingsPath = path;
    m_xmltree.SetFileName(path.c_str());
    if (!m_xmltree.ReadFile())
        return false;
    m_xmltree.BuildTabs();
    m_xmltree.SetVisibleItems();
    return true;
}

// Opens the first camera listed, with the output format of the wrapper's frames.
void CCamOpt::FindCameras()
{
    int32_t count = 16;
    if (Vexcam_FindCameras(m_guids, &count, nullptr) < 0)
        count = 0;
    m_cameraCount = unsigned(std::max<int32_t>(0, std::min<int32_t>(count, 16)));
    if (!m_camera.load() && m_cameraCount > 0) {
        Vexcam_CameraHandle camera = nullptr;
        if (Vexcam_OpenCamera(m_guids[0], &camera) >= 0 && camera)
            m_camera = camera;
    }
    if (void* camera = m_camera.load())
        Vexcam_SetIntParameter(camera, ParameterIdImageProcessingOutputFormat,
                               m_wrap && m_wrap->Bits() == 8 ? kGreyFormat : kColourFormat);
}

// Only the window's placement for now.
void CCamOpt::OnFileSave()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    CWinApp* app = AfxGetApp();
    if (m_hWnd && app && GetWindowPlacement(m_hWnd, &placement))
        app->WriteProfileBinary("HostBridge", "VltCamOptDlg", reinterpret_cast<const BYTE*>(&placement),
                                sizeof placement);
}

void CCamOpt::OnFileSaveas() { notYet("OnFileSaveas"); }
void CCamOpt::OnFileLoad() { notYet("OnFileLoad"); }

void CCamOpt::OnGreyPick() { notYet("OnGreyPick"); }
void CCamOpt::ApplyGreyPick() {}
void CCamOpt::EndGreyPick() {}
bool CCamOpt::AutomaticSetup() { return notYet("AutomaticSetup"); }
bool CCamOpt::UpdateExposureMode(int) { return true; }
bool CCamOpt::WhiteBalanceMode(int) { return true; }
void CCamOpt::OnDeviceEvent(const char*) {}
void CCamOpt::LoadPendingFile() {}

// Interim: the rows of the shading, exposure and camera operations do nothing yet.
bool CCamOpt::OnceWhiteBalance() { return notYet("OnceWhiteBalance"); }
bool CCamOpt::WhiteBalance(double, CParamItem*, int) { return true; }
void CCamOpt::OnShadingItem(CParamItem*, bool) {}
bool CCamOpt::OneShotExpouser() { return notYet("OneShotExpouser"); }
bool CCamOpt::ApplyIntensity(int) { return true; }
bool CCamOpt::SelCam(CParamItem*) { return true; }
void CCamOpt::SetActiveGuid(const char*) {}
