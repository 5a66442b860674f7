// The options window's option files and cameras: loading and saving option files and their
// per-camera copies, the list of connected cameras, opening one, and the identifiers kept.
#include "camopt.h"
#include "camoptsdk.h"

#include "hostbridgewrap.h"
#include "kitlog.h"
#include "paramrows.h"
#include "kitsystem.h"

#include "Vexcam.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using camopt::kColourFormat;
using camopt::kGreyFormat;

constexpr char kSection[] = "HostBridge";
constexpr char kFilter[] = "HostBridge (*.ini)|*.ini|";
constexpr int kSlots = 16;
constexpr UINT kPaneOfPath = 1;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A camera's name as part of a file name: no separators, control characters or "..".
std::string safeName(const std::string& name)
{
    std::string safe;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            safe += '_';
            ++i;
        } else {
            safe += c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' ? '_' : char(c);
        }
    }
    return safe;
}

bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in && !in.bad() && KitReplaceFile(to, content.data(), content.size());
}

} // namespace

std::string CCamOpt::cameraFilePath(const std::string& optionFile, const std::string& suffix) const
{
    return folderOf(optionFile) + safeName(m_cameraName) + suffix;
}

void CCamOpt::showSettingsPath()
{
    if (!m_pStatusBar || !m_pStatusBar->GetSafeHwnd())
        return;
    char path[4096];
    snprintf(path, sizeof path, "%s", m_settingsPath.c_str());
    HDC dc = GetDC(m_pStatusBar->GetSafeHwnd());
    HGDIOBJ old = SelectObject(dc, m_dialogFont.GetSafeHandle());
    PathCompactPathA(dc, path, 200);
    SelectObject(dc, old);
    ReleaseDC(m_pStatusBar->GetSafeHwnd(), dc);
    m_pStatusBar->SetPaneText(int(kPaneOfPath), path);
}

bool CCamOpt::Load(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string previous = m_settingsPath;
    m_settingsPath = path;
    m_xmltree.SetFileName(path.c_str());
    if (!m_xmltree.ReadFile()) {
        KitLog(false, "CCamOpt::Load failed m_xmltree.ReadFile: %s\n", static_cast<LPCSTR>(m_xmltree.FileName()));
        // The rows stay those of the previous file, so saving must keep going there.
        m_settingsPath = previous;
        m_xmltree.SetFileName(previous.c_str());
        return false;
    }
    FindCameras();
    m_xmltree.BuildTabs();
    m_xmltree.SetVisibleItems();
    m_modified = 0;
    showSettingsPath();

    const bool verbose = m_wrap && m_wrap->m_verbose;
    for (UINT id : {ID_SET_DEFAULTS, ID_GET_DEFAULTS}) {
        setButtonEnabled(id, verbose);
        if (m_menu.GetSafeHmenu())
            m_menu.EnableMenuItem(id, MF_BYCOMMAND | (verbose ? MF_ENABLED : MF_GRAYED));
    }
    char version[256] = {};
    if (Vexcam_GetVersion(version, sizeof version - 1) >= 0) {
        KitLog(true, "CCamOpt::OnInitDialog Found SDK Version : %s\n", version);
        KitLog(true, "CCamOpt::OnInitDialog Used  SDK Version : %s\n", "Vexcam v1.2.11, Build 1075, 32 bit");
        SetWindowText((std::string("USB 3.0 Camera") + (verbose ? version : "")).c_str());
    }
    SetTimer(kApplyAllTimer, 100);
    return true;
}

void CCamOpt::OnFileSave()
{
    UpdateFromCamera(true);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    CWinApp* app = AfxGetApp();
    if (m_hWnd && app && GetWindowPlacement(m_hWnd, &placement) && placement.showCmd != SW_SHOWMINIMIZED)
        app->WriteProfileBinary(kSection, "VltCamOptDlg", reinterpret_cast<const BYTE*>(&placement),
                                sizeof placement);
    const std::string active = GetActiveGuid();
    if (active.empty() || m_cameraName.empty())
        return;
    if (!m_xmltree.WriteFile())
        KitLog(false, "CCamOpt::OnFileSave failed XML WriteFile\n");
    // Trigger-camera files have no per-camera copies.
    if (!m_xmltree.FindElement("Trigger", "InputMode") && active.find(m_cameraName) != std::string::npos)
        copyFile(m_settingsPath, cameraFilePath(m_settingsPath, ".bak"));
    m_modified = 0;
}

void CCamOpt::OnFileSaveas()
{
    std::string folder = static_cast<LPCSTR>(m_captionBar.Text());
    const std::string path =
        KitFileDialog("Save CameraSetup", "HostBridge", folder, kFilter, m_settingsPath, false, m_hWnd);
    if (path.empty())
        return;
    UpdateFromCamera(true);
    m_settingsPath = path;
    m_xmltree.SetFileName(path.c_str());
    if (!m_xmltree.WriteFile())
        KitLog(false, "CCamOpt::OnFileSaveas failed XML WriteFile\n");
    m_modified = 0;
    showSettingsPath();
}

void CCamOpt::OnFileLoad()
{
    std::string folder;
    const std::string path =
        KitFileDialog("Load CameraSetup", "HostBridge", folder, kFilter, m_settingsPath, true, m_hWnd);
    if (!Load(path))
        KitLog(false, "CCamOpt::OnFileLoad failed m_xmltree.ReadFile: %s\n", static_cast<LPCSTR>(m_xmltree.FileName()));
}

void CCamOpt::FindCameras()
{
    char listed[kSlots][128] = {};
    int32_t count = kSlots;
    if (Vexcam_FindCameras(listed, &count, nullptr) < 0) {
        if (count > 0)
            KitLog(false, "CCamOpt::FindCameras failed Vexcam_FindCameras\n");
        count = 0;
    }
    count = std::clamp<int32_t>(count, 0, kSlots);
    memset(m_guids, 0, sizeof m_guids);
    // Outside verbose mode the first identifier the SDK lists is left out.
    const int first = !(m_wrap && m_wrap->m_verbose) && count > 0 ? 1 : 0;
    count -= first;
    m_cameraCount = unsigned(count);
    auto* row = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Device", "Camera"));
    if (!m_xmltree.FindElement("Device", "Camera")) {
        KitLog(false, "CCamOpt::FindCameras Error XML-Field Camera not found\n");
        return;
    }
    std::string list;
    for (int i = 0; i < count; ++i) {
        memcpy(m_guids[i], listed[i + first], sizeof m_guids[i] - 1);
        list += (i ? "," : "") + std::string(m_guids[i]);
    }
    if (list.empty() || list.find("UNKNOW") != std::string::npos)
        list = "No cameras connected";
    if (row) {
        row->SetTextList(list.c_str(), ",");
        const int slot = IndexOfGuid(GetActiveGuid());
        row->SetValue(slot < 0 ? 0 : slot);
    }
    m_xmltree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Runs in the SDK's camera-list thread: the rows belong to the window's thread.
void CCamOpt::OnDeviceEvent(const char* guid)
{
    if (m_wrap && m_wrap->m_verbose)
        KitSpeak(0, "Event camera connect detected");
    if (!guid || !m_hWnd)
        return;
    auto copy = std::make_unique<std::string>(guid, strnlen(guid, 127));
    if (PostMessage(kDeviceEventMessage, 0, reinterpret_cast<LPARAM>(copy.get())))
        copy.release();
}

void CCamOpt::deviceEvent(const std::string& guid)
{
    FindCameras();
    if (m_cameraCount == 0)
        m_xmltree.EnableWindow(FALSE);
    if (guid == GetActiveGuid() || m_cameraName.find("Synthetic") != std::string::npos || m_cameraCount == 1)
        SetTimer(kApplyAllTimer, 100);
}

bool CCamOpt::SelCam(CParamItem* row)
{
    if (!row)
        return false;
    const std::string active = GetActiveGuid();
    const bool selected = row->Selected();
    const bool trigger = m_xmltree.FindElement("Trigger", "InputMode") != nullptr;
    const int position = std::clamp(int(row->Value()), 0, kSlots - 1);
    if (!trigger) {
        m_cameraName = CameraNameOfGuid(m_guids[position][0] ? std::string(m_guids[position]) : active);
        const std::string file = cameraFilePath(m_settingsPath, ".bak");
        if (KitFileSize(file) > 0) {
            if (selected) {
                // The camera's own settings first; timers 132 and 119 then reopen it.
                m_pendingFile = file;
                row->SetSelected(false);
                SetTimer(kPendingFileTimer, 132);
                return false;
            }
        } else {
            m_cameraName = CameraNameOfGuid(active);
            if (KitFileSize(cameraFilePath(m_settingsPath, ".bak")) == 0) {
                m_setupPending = 1;
                SetTimer(kSetupTimer, 1000);
            }
        }
    }
    std::string guid = selected ? std::string(m_guids[position]) : active;
    if (guid.empty() || IndexOfGuid(guid) < 0)
        guid = m_guids[0];
    if (selected && guid == active)
        return true;

    StopLive();
    if (!SelectCam(guid.c_str())) {
        guid = m_guids[0];
        if (!SelectCam(guid.c_str()))
            return true;
    }
    const int grey = m_xmltree.IntValueOf("Format", "Gray Mode");
    ListImageModes();
    const int liveEntries = int(std::count(m_liveList.begin(), m_liveList.end(), ';'));
    const int stored = m_xmltree.IntValueOf("Format", "Live");
    const int livePosition =
        !selected && !active.empty() && stored < liveEntries ? stored : m_defaultLivePosition;
    if (auto* live = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Format", "Live")))
        live->SetCurSel(livePosition);
    m_liveFormat = FormatIndexOf(livePosition, true);
    if (!ChangeRes(m_liveFormat, grey == 1 ? kGreyFormat : kColourFormat))
        return KitLog(false, "CCamOpt::SelCam Failed ChangeRes\n");
    m_captionBar.SetText(m_cameraName.c_str());
    SetActiveGuid(guid);
    if (selected)
        SetTimer(kApplyAllTimer, 100);
    StartLive(false);
    return true;
}

bool CCamOpt::SelectCam(const char* guid)
{
    if (void* open = m_camera.exchange(nullptr))
        if (Vexcam_CloseCamera(open) < 0)
            KitLog(false, "CCamOpt::SelectCam failed CloseCamera\n");
    Vexcam_CameraHandle camera = nullptr;
    if (Vexcam_OpenCamera(guid, &camera) < 0 || !camera)
        return KitLog(false, "CCamOpt::SelectCam failed Vexcam_OpenCamera");
    m_camera = camera;
    int32_t fifo = 1;
    if (Vexcam_GetIntParameter(camera, ParameterIdImageProcessingOutputFifoSize, &fifo, 1, 0) < 0
        || Vexcam_SetIntParameter(camera, ParameterIdImageProcessingOutputFifoSize, std::min<int32_t>(fifo, 1)) < 0)
        return KitLog(false, "CHostBridgeWrap::ChangeRes failed ParameterIdImageProcessingOutputFifoSize\n");
    m_cameraName = GetCameraName();
    m_lens.SetCameraName(m_cameraName.c_str());

    FillTriggerInputList(ParameterIdImageCaptureTriggerInputMode, m_triggerInputList, "InputMode");
    static const char* const kOutputs[3] = {"OutputModeT1", "OutputModeT2", "OutputModeT3"};
    for (uint32_t i = 0; i < 3; ++i)
        FillTriggerOutputList(ParameterIdImageCaptureTriggerOutputModeT1 + i, m_triggerOutputList[i], kOutputs[i]);

    double microns[2] = {};
    if (Vexcam_GetDoubleParameter(camera, ParameterIdSensorPixelSizeUm, microns, 2, 0) < 0) {
        KitLog(false, "CCamOpt::SelectCam failed ParameterIdSensorPixelSizeUm\n");
        microns[0] = microns[1] = 0.0;
    }
    int32_t sensor[2] = {};
    if (Vexcam_GetIntParameter(camera, ParameterIdSensorSize, sensor, 2, 0) < 0) {
        KitLog(false, "CCamOpt::SelectCam failed ParameterIdSensorSize\n");
        sensor[0] = sensor[1] = 0;
    }
    char text[64];
    snprintf(text, sizeof text, "%0.2fx%0.2f", microns[0], microns[1]);
    m_xmltree.SetValueText("Device", "MicronsPerPixel", text, false);
    snprintf(text, sizeof text, "%dx%d", int(sensor[0]), int(sensor[1]));
    m_xmltree.SetValueText("Device", "NativeSensorSize", text, false);
    if (m_wrap && m_wrap->m_verbose)
        KitSpeak(0, "%s Activated", m_cameraName.c_str());
    redrawAll();
    return true;
}

void CCamOpt::LoadPendingFile()
{
    m_xmltree.SetFileName(m_pendingFile.c_str());
    if (!m_xmltree.ReadFile())
        KitLog(false, "CCamOpt::OnTimer failed m_xmltree.ReadFile: %s\n", static_cast<LPCSTR>(m_xmltree.FileName()));
    m_xmltree.SetFileName(m_settingsPath.c_str());
    FindCameras();
    ListImageModes();
    m_xmltree.BuildTabs();
    m_xmltree.SetVisibleItems();
    m_pendingFile.clear();
    SetTimer(kApplyAllTimer, 100);
}

std::string CCamOpt::GetCameraName()
{
    char name[128] = {};
    if (Vexcam_GetStringParameter(m_camera.load(), ParameterIdGlobalSettingsCameraName, name, sizeof name) < 0)
        return {};
    name[sizeof name - 1] = 0;
    return name;
}

std::string CCamOpt::CameraNameOfGuid(const std::string& guid)
{
    // Fields are joined with "::", so the name is the third field between single colons.
    size_t start = 0;
    for (int field = 0; field < 2; ++field) {
        const size_t colon = guid.find(':', start);
        if (colon == std::string::npos)
            return m_guids[0];
        start = colon + 1;
    }
    return guid.substr(start, guid.find(':', start) - start);
}

std::string CCamOpt::GetActiveGuid()
{
    std::string guid;
    for (char c : std::string(static_cast<LPCSTR>(m_xmltree.ValueOf("Device", "ActiveGUID"))))
        if (c != '\\' && c != '"')
            guid += c == '_' ? ' ' : c;
    return guid;
}

void CCamOpt::SetActiveGuid(const std::string& guid)
{
    std::string stored = guid;
    std::replace(stored.begin(), stored.end(), ' ', '_');
    m_xmltree.SetValueText("Device", "ActiveGUID", stored.c_str(), false);
}

int CCamOpt::IndexOfGuid(const std::string& guid)
{
    if (guid.empty())
        return 0;
    for (int i = 0; i < kSlots; ++i)
        if (guid == m_guids[i])
            return i;
    return -1;
}
