// The options window's automatic setup and exposure control: the camera's setup job, the
// exposure control mode, the one-shot automatic exposure and the intensity behind it.
#include "camopt.h"
#include "camoptsdk.h"

#include "hostbridgewrap.h"
#include "kitlog.h"
#include "paramrows.h"

#include "Vexcam.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace camopt;

constexpr int32_t kSetupJob = 10;
constexpr int kAlgorithm = 4;

} // namespace

bool CCamOpt::AutomaticSetup()
{
    const bool verbose = m_wrap && m_wrap->m_verbose;
    if (verbose)
        KitSpeak(0, "AutomaticSetup");
    if (m_wrap)
        m_wrap->m_frameHold = true;
    Sleep(33);
    EnableWindow(FALSE);
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    StopLive();

    SetSaturation(50, true);
    SetContrast(50, true);
    SetBlackPoint(0, true);
    SetOcularView(0, true);
    SetExposure(0.0, nullptr, false);
    SetIntensity(70);
    WhiteBalanceMode(1);

    void* camera = m_camera.load();
    Vexcam_Ioctl(camera, kStartJob, &kSetupJob, sizeof kSetupJob, nullptr, nullptr);
    KitLog(true, "CCamOpt::AutomaticSetup Starting\n");
    int32_t record[5] = {};
    const bool aborted = runJob("Automatic Setup Process Press Esc to abort", true, record);
    Vexcam_Ioctl(camera, kEndJob, nullptr, 0, nullptr, nullptr);
    KitLog(true, "CCamOpt::AutomaticSetup Ending %s\n", !aborted && record[1] == kJobFinished ? "Succseed" : "Failed");
    EnableWindow(TRUE);
    StopLive();

    CParamItemCombo* live = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Format", "Live"));
    if (!m_setupPending) {
        m_liveFormat = FormatIndexOf(live ? std::max(live->GetCurSel(), 0) : 0, true);
    } else {
        if (live)
            live->SetCurSel(m_defaultLivePosition);
        m_liveFormat = FormatIndexOf(m_defaultLivePosition, true);
    }
    m_xmltree.SetIntValue("Format", "Gray Mode", 0, true);
    if (!ChangeRes(m_liveFormat, kColourFormat)) {
        KitLog(false, "CCamOpt::AutomaticSetup ChnageRes failed\n");
        if (m_wrap)
            m_wrap->SignalEvent(true);
        return false;
    }
    StartLive(false);
    UpdateFromCamera(true);
    redrawAll();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (m_wrap) {
        m_wrap->m_frameHold = false;
        Sleep(33);
        // Releases a host that waits in Create.
        m_wrap->SignalEvent(true);
    }
    m_modified = 1;
    m_setupPending = 0;
    return true;
}

bool CCamOpt::UpdateExposureMode(int mode)
{
    void* camera = m_camera.load();
    if (Vexcam_HasParameter(camera, ParameterIdExposureControlMode) < 0)
        return false;
    // Automatic exposure was running: its values go into the rows first.
    if (m_exposureControlMode != 0)
        UpdateFromCamera(false);
    if (mode >= 0 && mode <= 2)
        m_exposureControlMode = mode;
    if (Vexcam_SetIntParameter(camera, ParameterIdExposureControlMode, m_exposureControlMode) < 0)
        KitLog(false, "CCamOpt::UpdateExposureMode failed Vexcam_SetIntParameter\n");
    redrawAll();
    return true;
}

bool CCamOpt::OneShotExpouser()
{
    void* camera = m_camera.load();
    if (Vexcam_HasParameter(camera, ParameterIdExposureControlMode) < 0)
        KitLog(false, "CCamOpt::OneShotExpouser failed OneShotExposer Has ParameterIdExposureControlMode\n");
    if (Vexcam_SetIntParameter(camera, ParameterIdExposureControlMode, 2) < 0)
        KitLog(false, "CCamOpt::OneShotExpouser failed OneShotExposer \n");
    m_xmltree.SetIntValue("Sensor", "ExposureMode", 2, true);
    m_exposureControlMode = 2;
    SetTimer(kExposureModeTimer, 1800);
    return true;
}

bool CCamOpt::ApplyIntensity(int percent)
{
    // While the window starts, the stored exposure control mode stays.
    if (!m_init)
        m_exposureControlMode = 2;
    const double x = percent * 0.01;
    const double target = std::pow((1.0 - x) * 0.003 + x * 0.768, 0.4);
    void* camera = m_camera.load();
    int32_t exposureLimits[2] = {30000, 1000};
    int32_t shortest = 0;
    if (Vexcam_GetIntParameter(camera, ParameterIdImageCaptureExposureTimeUsec, &shortest, 1, 1) >= 0)
        exposureLimits[1] = shortest;
    double gainLimits[2] = {1.0, 1.0};
    double limit = 0.0;
    if (Vexcam_GetDoubleParameter(camera, ParameterIdExposureControlGainLimits, &limit, 1, 2) >= 0)
        gainLimits[0] = limit;
    if (Vexcam_GetDoubleParameter(camera, ParameterIdExposureControlGainLimits, &limit, 1, 1) >= 0)
        gainLimits[1] = limit;
    const double wholeFrame[4] = {0.0, 0.0, 1.0, 1.0};
    Vexcam_SetIntParameter(camera, ParameterIdExposureControlBrightnessPercentage,
                           int32_t(std::floor(100.0 * target + 0.5)));
    Vexcam_SetIntParameter(camera, ParameterIdExposureControlMaxOePercentage,
                           int32_t(std::floor(100.0 * target / (18.0 - 16.0 * target) + 0.5)));
    Vexcam_SetDoubleParameterArray(camera, ParameterIdExposureControlRoi, wholeFrame, 4);
    Vexcam_SetIntParameterArray(camera, ParameterIdExposureControlExposureLimits, exposureLimits, 2);
    Vexcam_SetDoubleParameterArray(camera, ParameterIdExposureControlGainLimits, gainLimits, 2);
    Vexcam_SetIntParameter(camera, ParameterIdExposureControlAlgorithm, kAlgorithm);
    return Vexcam_SetIntParameter(camera, ParameterIdExposureControlMode, m_exposureControlMode) >= 0;
}

bool CCamOpt::SetIntensity(int percent)
{
    CParamItem* row = m_xmltree.ItemOf("Sensor", "Intensity");
    if (!row)
        return true;
    m_xmltree.ApplyValueText(row, std::to_string(percent).c_str());
    m_xmltree.StoreItemValue(row);
    m_xmltree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return ApplyIntensity(percent);
}

int CCamOpt::GetIntensity()
{
    CParamItem* row = m_xmltree.ItemOf("Sensor", "Intensity");
    return row ? atoi(m_xmltree.ItemValueText(row)) : 0;
}
