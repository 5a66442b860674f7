// The options window's image formats: the camera's image modes sorted into a live and a capture
// list, the switch of the camera to one of them (mode, output format, region, buffers), the
// region list, the grey/colour switch, and the format rows.
#include "camopt.h"
#include "camoptsdk.h"

#include "hostbridgewrap.h"
#include "kitclocale.h"
#include "kitlog.h"
#include "kitversion.h"
#include "paramrows.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace camopt;

namespace {

constexpr int kMaxFormats = 16;

// The entries of a list text split at a separator, empty ones included.
std::vector<std::string> entriesOf(const std::string& list, char separator)
{
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t at = list.find(separator); at != std::string::npos; at = list.find(separator, start)) {
        entries.push_back(list.substr(start, at - start));
        start = at + 1;
    }
    if (start < list.size())
        entries.push_back(list.substr(start));
    return entries;
}

// CB_SETCURSEL on a list row, the row's value following it.
void selectPosition(CParamItemCombo* row, int position)
{
    if (!row)
        return;
    if (position >= 0 && position < (row->GetSafeHwnd() ? row->GetCount() : 0))
        row->SetValue(position);
    else if (row->GetSafeHwnd())
        row->SetCurSel(-1);
}

bool scanMatches(int entryScan, int scanClass)
{
    return entryScan == 1 ? scanClass == 1 : entryScan > 1 && scanClass >= 1;
}

} // namespace

int CCamOpt::selectedPosition(const char* group, const char* name)
{
    auto* row = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf(group, name));
    if (!row)
        return 0;
    return row->GetSafeHwnd() && row->GetCurSel() >= 0 ? int(row->GetItemData(row->GetCurSel())) : int(row->Value());
}

void CCamOpt::ListImageModes()
{
    if (!m_wrap)
        return;
    memset(m_formats, 0, sizeof m_formats);
    void* camera = m_camera.load();
    int32_t highest = 0;
    if (getInt(camera, ParameterIdImageModeIndex, &highest, 1, kQueryMax)) {
        int count = 0;
        for (int32_t i = 0; i <= highest && count < kMaxFormats; ++i) {
            int32_t size[2] = {}, acqMode = 0, scan = 0, bits[2] = {};
            if (!setInt(camera, ParameterIdImageModeVirtualIndex, i) ||
                !getInt(camera, ParameterIdImageModeSize, size, 2) ||
                !getInt(camera, ParameterIdImageModePreferredAcqMode, &acqMode))
                break;
            if (!getInt(camera, ParameterIdImageModeScan, &scan))
                scan = 0;
            const bool bitsRead = getInt(camera, ParameterIdImageModeBits, bits, 2);
            if (!bitsRead)
                bits[0] = bits[1] = 0;
            FormatEntry& e = m_formats[count++];
            e.captureKind = acqMode == 1 || acqMode == 3 ? 0 : 1;
            e.modeIndex = i;
            e.listPosition = -1;
            e.scan = scan;
            e.bits[0] = bits[0];
            e.bits[1] = bits[1];
            e.acqMode = acqMode;
            e.width = size[0];
            e.height = size[1];
            if (m_wrap->m_verbose)
                snprintf(e.text, sizeof e.text, "%d x %d %s(%d) Md(%d) Bit(%d|%d)", e.width, e.height,
                         scan > 1 ? "scan" : "live", scan, acqMode, bits[0], bits[1]);
            else if (scan > 1)
                snprintf(e.text, sizeof e.text, "%d x %d scan", e.width, e.height);
            else
                snprintf(e.text, sizeof e.text, "%d x %d", e.width, e.height);
            if (!bitsRead)
                break;
        }
    }
    BuildFormatLists();
}

// Lists an entry, or lets it replace a listed entry of the same size and scan class: the live
// list keeps the fewest bits, the capture list the most. Live lists default to the narrowest
// entry, capture lists to the widest.
bool CCamOpt::addFormat(int index, bool live, int& count, int& extremeWidth, int& defaultPosition)
{
    FormatEntry& e = m_formats[index];
    const int found = FindFormat(e.width, e.height, e.scan, live);
    if (found >= 0) {
        FormatEntry& old = m_formats[found];
        const int sign = live ? 1 : -1;
        const bool replace = sign * (old.bits[0] - e.bits[0]) > 0 ||
            (old.bits[0] == e.bits[0] && sign * (old.bits[1] - e.bits[1]) > 0);
        if (replace) {
            e.listPosition = old.listPosition;
            old.listPosition = -1;
            KitLog(false, live ? "CCamOpt::Substitute LiveFormat: Index %d <==> %d, Res(%d:%d) LId(%d)\n"
                               : "CCamOpt::Substitute SingleFormat: Index %d <==> %d, Res(%d:%d) LId(%d)\n",
                   old.modeIndex, e.modeIndex, e.width, e.height, e.listPosition);
        }
        return replace;
    }
    if (live ? e.width < extremeWidth : e.width > extremeWidth) {
        extremeWidth = e.width;
        defaultPosition = count;
    }
    KitLog(false, live ? "CCamOpt::AddLiveFormat Found %d) Format(%d) Res(%d:%d) Mode(%d) LId(%d)\n"
                       : "CCamOpt::AddSingleFormat Found %d) Format(%d) Res(%d:%d) Mode(%d) SId(%d)\n",
           index, e.modeIndex, e.width, e.height, e.acqMode, count);
    (live ? m_liveList : m_captureList) += std::string(e.text) + ";";
    e.listPosition = count++;
    return true;
}

int CCamOpt::BuildFormatLists()
{
    m_liveList.clear();
    m_captureList.clear();
    const bool synthetic = m_cameraName == "Synthetic Camera";
    int smallestLive = 999999, defaultLive = 0, largestCapture = 0, defaultCapture = 99999;
    int liveCount = 0, captureCount = 0;
    for (int i = 0; i < kMaxFormats && m_formats[i].width != 0; ++i) {
        if (m_formats[i].captureKind == 0)
            addFormat(i, true, liveCount, smallestLive, defaultLive);
        if (m_formats[i].captureKind == 1 || synthetic)
            addFormat(i, false, captureCount, largestCapture, defaultCapture);
    }
    auto* captureRow = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Format", "Capture shot"));
    auto* liveRow = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Format", "Live"));
    if (captureRow && liveRow) {
        captureRow->SetTextList(m_captureList.c_str(), ";");
        selectPosition(captureRow, defaultCapture);
        liveRow->SetTextList(m_liveList.c_str(), ";");
        selectPosition(liveRow, defaultLive);
    }
    m_defaultLivePosition = defaultLive;
    return defaultLive;
}

int CCamOpt::FindFormat(int width, int height, int scanClass, bool live) const
{
    for (int i = 0; i < kMaxFormats; ++i) {
        const FormatEntry& e = m_formats[i];
        if (e.listPosition > -1 && e.captureKind == (live ? 0 : 1) && e.width == width && e.height == height &&
            scanMatches(e.scan, scanClass))
            return i;
    }
    return -1;
}

int CCamOpt::FormatIndexOf(int position, bool live) const
{
    for (int i = 0; position > -1 && i < kMaxFormats; ++i)
        if (m_formats[i].captureKind == (live ? 0 : 1) && m_formats[i].listPosition == position)
            return i;
    return 0;
}

const char* CCamOpt::ActiveFormatString(bool live)
{
    const int position = selectedPosition("Format", live ? "Live" : "Capture shot");
    const std::vector<std::string> entries = entriesOf(FormatList(live), ';');
    if (entries.empty())
        m_activeFormat.clear();
    else
        m_activeFormat = entries[position >= 0 && size_t(position) < entries.size() ? size_t(position)
                                                                                     : entries.size() - 1];
    return m_activeFormat.c_str();
}

bool CCamOpt::setFormatString(const char* text, bool live)
{
    if (!text || !*text)
        return false;
    const int width = atoi(text);
    const char* x = strchr(text, 'x');
    const int height = x ? atoi(x + 1) : 0;
    int found = -1;
    if (live) {
        for (int i = 0; i < kMaxFormats && found < 0; ++i) {
            const FormatEntry& e = m_formats[i];
            if (e.captureKind == 0 && e.listPosition > -1 && e.width == width && e.height == height && e.scan >= 1)
                found = i;
        }
    } else {
        found = FindFormat(width, height, strstr(text, "scan") ? 2 : 1, false);
    }
    if (found < 0)
        return KitLog(false, "CCamOpt::SetLiveString This Format was not found on active camera! Request is decline\n");
    const bool wasLive = m_wrap && m_wrap->m_live;
    StopLive();
    if (!ChangeRes(found, m_wrap && m_wrap->Bits() == 8 ? kGreyFormat : kColourFormat))
        return false;
    (live ? m_liveFormat : m_captureFormat) = found;
    if (auto* row = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Format", live ? "Live" : "Capture shot"))) {
        selectPosition(row, m_formats[found].listPosition);
        if (row->GetSafeHwnd())
            row->Invalidate(TRUE);
    }
    if (live && wasLive)
        StartLive(false);
    return true;
}

bool CCamOpt::SetLiveString(const char* text) { return setFormatString(text, true); }
bool CCamOpt::SetScanString(const char* text) { return setFormatString(text, false); }

bool CCamOpt::ChangeRes(int index, int format)
{
    void* camera = m_camera.load();
    if (!camera || !m_wrap || index < 0 || index >= kMaxFormats)
        return false;
    const FormatEntry& e = m_formats[index];
    m_wrap->m_frameHold = true;
    Sleep(33);
    MemoryTest(e.width, e.height, format == kGreyFormat ? 8 : 24);
    if (!setInt(camera, ParameterIdImageModeIndex, e.modeIndex))
        return KitLog(false, "CCamOpt::ChangeRes failed ParameterIdImageModeIndex\n");
    int bits = SetBitdepth(format);
    if (bits == 0) {
        const bool colourCapable = setInt(camera, ParameterIdImageProcessingOutputFormat, kColourFormat);
        SetToolState(1, ID_GRAY_COLOR, 6049, 6048, true);
        setButtonEnabled(ID_GREY_BALANCE, false);
        setButtonEnabled(ID_GRAY_COLOR, colourCapable);
        if (!setInt(camera, ParameterIdImageProcessingOutputFormat, kGreyFormat))
            return KitLog(false, "CCamOpt::ChangeRes failed SetBitdepth Vexcam_EImageFormatGrey8 from 24\n");
        m_xmltree.SetIntValue("Format", "Gray Mode", 1, true);
        bits = 8;
    }
    int32_t minimum[4] = {}, maximum[4] = {};
    if (!getInt(camera, ParameterIdImageCaptureRoi, minimum, 4, kQueryMin))
        return KitLog(false, "CCamOpt::ChangeRes failed ParameterIdImageCaptureRoi Vexcam_EParamQueryMinr\n");
    if (!getInt(camera, ParameterIdImageCaptureRoi, maximum, 4, kQueryMax))
        return KitLog(false, "CCamOpt::ChangeRes failed ParameterIdImageCaptureRoi Vexcam_EParamQueryMax\n");
    int32_t region[4] = {minimum[0], minimum[1], maximum[2], maximum[3]};
    FindRoi(region);
    if (Vexcam_SetIntParameterArray(camera, ParameterIdImageCaptureRoi, region, 4) < 0)
        return KitLog(false, "CCamOpt::ChangeRes Failed ParameterIdImageCaptureRoi %d:%d-%d:%d\n", region[0],
                      region[1], region[2], region[3]);
    if (!m_wrap->AllocBuffer(region[2], region[3], bits))
        return false;
    // The buffer's shape as the wrapper now holds it; its GetDimension would count a host poll.
    const int w = m_wrap->Width(), h = m_wrap->Height();
    if (m_lens.GetSafeHwnd())
        m_lens.SetFrameGeometry(w, h, 0, 0, w, h, w >> 1, h >> 1, 1.0);
    m_wrap->SetAcqMode(e.captureKind, e.scan);
    m_wrap->m_frameHold = false;
    Sleep(33);
    return true;
}

int CCamOpt::SetBitdepth(int format)
{
    void* camera = m_camera.load();
    int bits = format == kGreyFormat ? 8 : 24;
    const bool colourCapable = setInt(camera, ParameterIdImageProcessingOutputFormat, kColourFormat);
    if (!colourCapable)
        bits = 8;
    SetToolState(1, ID_GRAY_COLOR, 6049, 6048, bits == 24);
    if (m_toolBar.GetSafeHwnd()) {
        setButtonEnabled(ID_GREY_BALANCE, bits == 24);
        setButtonEnabled(ID_GRAY_COLOR, colourCapable);
    }
    if (!setInt(camera, ParameterIdImageProcessingOutputFormat, format))
        return 0;
    m_xmltree.SetIntValue("Format", "Gray Mode", bits == 8 ? 1 : 0, true);
    return bits;
}

bool CCamOpt::MemoryTest(int width, int height, int bits)
{
    int aw = 0, ah = 0, abits = 0;
    if (m_wrap) {
        aw = m_wrap->Width();
        ah = m_wrap->Height();
        abits = m_wrap->Bits();
    }
    constexpr float kMegabyte = 1048576.0f;
    const float active = float(aw) * float(ah) * float(abits / 8) / kMegabyte;
    const float requested = float(unsigned(width) * unsigned(height) * unsigned(bits / 8)) / kMegabyte;
    const float largest = float(KitLargestFreeRegion(nullptr, false)) / kMegabyte;
    const float difference = requested - active;
    KitLog(false,
           "CCamOpt::MemoryTest\n\nLargest MemoryBlock = %0.3f[Mb]\nActiveFrameSize(%d:%d:%d) "
           "RequestedFrameSize(%d:%d:%d) = %0.3f[Mb]\nInUseActualImage=%0.3f[Mb]\nPreCalcedSize=%3.f[MB]\n\n",
           double(largest), aw, ah, abits, width, height, bits, double(requested), double(active), double(difference));
    if ((width > aw || height > ah || bits > abits) && difference > largest - 1.0f) {
        KitLog(false, "CCamOpt::MemoryTest WARNING Please reduce resolution\n\n");
        if (m_wrap && m_wrap->m_verbose)
            KitSpeak(0, "I am complettly out of memory, please reduce the resolution");
        else
            KitLog(false, "CCamOpt::MemoryTest Sorry this scan cost more as available memory, please reduce scanmode "
                          "resolution");
    }
    return true;
}

void CCamOpt::FindRoi(int32_t region[4])
{
    void* camera = m_camera.load();
    if (!camera)
        return;
    const int W = region[2], H = region[3];
    m_roiList = "FullCapture";
    int tries = 1;
    if (has(camera, ParameterIdImageCaptureRoi)) {
        for (int n = 1; 160 * n < W && 120 * n < H; ++n, ++tries) {
            const int w = 160 * n, h = 3 * (w / 4);
            const int32_t candidate[4] = {(W - w) >> 1, (H - h) >> 1, w, h};
            if (Vexcam_SetIntParameterArray(camera, ParameterIdImageCaptureRoi, candidate, 4) >= 0)
                m_roiList += kitFormat(",%d x %d (4:3)", w, 120 * n);
            else
                KitLog(false, "CCamOpt::FindRoi Warning:  Cant not use this form Res(%d:%d) \n", w, 120 * n);
        }
    }
    auto* row = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Format", "Roi"));
    if (!row)
        return;
    int s = m_xmltree.IntValueOf("Format", "Roi");
    row->SetTextList(m_roiList.c_str(), ",");
    const int entries = row->GetSafeHwnd() ? row->GetCount() : int(entriesOf(m_roiList, ',').size());
    if (s < 0 || entries <= s || 160 * s >= W) {
        s = tries > 13 ? 13 : 0;
        if (s > entries - 1)
            s = entries - 1;
    }
    if (s > 0) {
        const int width = 160 * s, height = 3 * (160 * s / 4);
        region[0] = (W - width) / 2;
        region[1] = (H - height) / 2;
        region[2] = width;
        region[3] = height;
    }
    selectPosition(row, s);
}

void CCamOpt::SetGrayMode(bool grey)
{
    const bool wasLive = m_wrap && m_wrap->m_live;
    StopLive();
    if (!m_xmltree.ItemOf("Format", "Live"))
        return;
    if (!ChangeRes(FormatIndexOf(selectedPosition("Format", "Live"), true), grey ? kGreyFormat : kColourFormat)) {
        KitLog(false, "CCamOpt::OnTreeItemChanged failed Vexcam_SetIntParameter Vexcam_EImageFormat\n");
        return;
    }
    if (m_wrap && m_wrap->m_verbose)
        KitSpeak(0, grey ? "Chnage to gray mode." : "Change to color mode.");
    if (wasLive)
        StartLive(false);
}

void CCamOpt::setDeviceFlag(const char* name, BYTE& flag, bool on)
{
    auto* row = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Device", name));
    if (!row)
        return;
    flag = on;
    selectPosition(row, on ? 0 : 1);
    m_xmltree.StoreItemValue(row);
    m_xmltree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool CCamOpt::deviceFlag(const char* name, BYTE& flag)
{
    if (!dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Device", name)))
        return false;
    flag = selectedPosition("Device", name) == 0;
    return flag != 0;
}

void CCamOpt::SetFastCapture(bool on) { setDeviceFlag("Fast capture", m_fastCapture, on); }
void CCamOpt::SetMinimizeGain(bool on) { setDeviceFlag("Minimize gain", m_minimizeGain, on); }
bool CCamOpt::GetFastCapture() { return deviceFlag("Fast capture", m_fastCapture); }
bool CCamOpt::GetMinimizeGain() { return deviceFlag("Minimize gain", m_minimizeGain); }

LRESULT CCamOpt::onFormatItem(CParamItem* item, const CString& caption, bool selected)
{
    const int value = atoi(m_xmltree.ItemValueText(item));
    auto* list = dynamic_cast<CParamItemCombo*>(item);
    const bool wasLive = m_wrap && m_wrap->m_live;
    const int currentFormat = m_wrap && m_wrap->Bits() == 8 ? kGreyFormat : kColourFormat;
    if (caption == "Fast capture") {
        m_fastCapture = value == 0;
    } else if (caption == "Minimize gain") {
        m_minimizeGain = value == 0;
    } else if (caption == "Capture shot") {
        if (list) {
            m_captureFormat = FormatIndexOf(value, false);
            selectPosition(list, value);
        }
    } else if (caption == "Live") {
        m_liveFormat = FormatIndexOf(value, true);
        if (selected) {
            StopLive();
            if (list && !ChangeRes(m_liveFormat, currentFormat)) {
                KitLog(false, "CCamOpt::OnTreeItemChanged ChangeRes on Item %s\n", static_cast<LPCSTR>(caption));
                return -1;
            }
            StartLive(false);
        }
    } else if (caption == "Gray Mode") {
        const int bits = value != 0 ? 8 : 24;
        if (selected && m_wrap && bits != m_wrap->Bits()) {
            StopLive();
            if (!ChangeRes(FormatIndexOf(selectedPosition("Format", "Live"), true),
                           bits == 8 ? kGreyFormat : kColourFormat)) {
                KitLog(false, "CCamOpt::OnTreeItemChanged ChangeRes on Item %s\n", static_cast<LPCSTR>(caption));
                return -1;
            }
            if (wasLive)
                StartLive(false);
        }
    } else if (caption == "Roi" && selected) {
        StopLive();
        if (m_xmltree.ItemOf("Format", "Live")) {
            if (!ChangeRes(FormatIndexOf(selectedPosition("Format", "Live"), true), currentFormat)) {
                KitLog(false, "CCamOpt::OnTreeItemChanged %s Failed ChangeRes\n", static_cast<LPCSTR>(caption));
                return -1;
            }
            if (wasLive)
                StartLive(false);
        }
    }
    return 1;
}
