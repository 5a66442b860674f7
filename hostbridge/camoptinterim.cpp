// Interim camera operations of the options window: just enough for the first camera to open and
// frames to flow at the buffer size the host gave. The full rows, formats, shading, setup and
// option files replace this file.
#include "camopt.h"

#include "hostbridgewrap.h"
#include "kitlog.h"

#include "Vexcam.h"

namespace {

bool notYet(const char* operation)
{
    return KitLog(false, "CCamOpt::%s is not available in this build\n", operation);
}

} // namespace

bool CCamOpt::SetAllParams()
{
    if (!m_camera.load() && m_cameraCount > 0) {
        Vexcam_CameraHandle camera = nullptr;
        if (Vexcam_OpenCamera(m_guids[0], &camera) >= 0 && camera)
            m_camera = camera;
    }
    if (void* camera = m_camera.load())
        Vexcam_SetIntParameter(camera, ParameterIdImageProcessingOutputFormat,
                               m_wrap && m_wrap->Bits() == 8 ? kGreyFormat : kColourFormat);
    return true;
}

bool CCamOpt::ChangeRes(int, int format)
{
    if (void* camera = m_camera.load())
        Vexcam_SetIntParameter(camera, ParameterIdImageProcessingOutputFormat, format);
    if (m_wrap)
        m_wrap->SetAcqMode(0, 1);
    return true;
}

LRESULT CCamOpt::OnTreeItemChanged(NMHDR*) { return 1; }

bool CCamOpt::UpdateFromCamera(bool) { return true; }

void CCamOpt::OnSaveImageAs() { notYet("OnSaveImageAs"); }
void CCamOpt::OnCameraCapture() { notYet("OnCameraCapture"); }
void CCamOpt::SetGrayMode(bool grey) { KitLog(false, "CCamOpt::SetGrayMode(%d) is not available in this build\n", grey); }

bool CCamOpt::SaveImage(const std::string& path)
{
    return KitLog(false, "CCamOpt::SaveImage(%s) is not available in this build\n", path.c_str());
}

// Interim: the format table and the row setters come with the rows and formats.
void CCamOpt::ListImageModes() {}
int CCamOpt::FormatIndexOf(int, bool) { return 0; }
bool CCamOpt::FillTriggerInputList(uint32_t, std::string&, const char*) { return true; }
bool CCamOpt::FillTriggerOutputList(uint32_t, std::string&, const char*) { return true; }
// Interim host-facing settings and queries: the rows' own operations replace them.
bool CCamOpt::SetGain(double, CParamItem*, bool) { return notYet("SetGain"); }
double CCamOpt::GetGain(bool) { return m_shownGain; }
bool CCamOpt::SetExposure(double, CParamItem*, bool) { return notYet("SetExposure"); }
double CCamOpt::GetExposure(bool) { return m_shownExposure; }
bool CCamOpt::SetGamma(double, bool) { return notYet("SetGamma"); }
double CCamOpt::GetGamma(bool) { return m_shownGamma; }
void CCamOpt::SetContrast(int, bool) { notYet("SetContrast"); }
void CCamOpt::SetSaturation(int, bool) { notYet("SetSaturation"); }
void CCamOpt::SetBlackPoint(int, bool) { notYet("SetBlackPoint"); }
void CCamOpt::SetOcularView(int, bool) { notYet("SetOcularView"); }
int CCamOpt::GetContrast() { return 0; }
int CCamOpt::GetSaturation() { return 0; }
int CCamOpt::GetBlackPoint() { return 0; }
int CCamOpt::GetOcularView() { return 0; }
void CCamOpt::SetFastCapture(bool on) { m_fastCapture = on; }
void CCamOpt::SetMinimizeGain(bool on) { m_minimizeGain = on; }
bool CCamOpt::GetFastCapture() const { return m_fastCapture != 0; }
bool CCamOpt::GetMinimizeGain() const { return m_minimizeGain != 0; }
std::string CCamOpt::FormatList(bool live) const { return live ? m_liveList : m_captureList; }
std::string CCamOpt::ActiveFormatString(bool) const { return std::string(); }
bool CCamOpt::SetLiveString(const char*) { return notYet("SetLiveString"); }
bool CCamOpt::SetScanString(const char*) { return notYet("SetScanString"); }
