// The options window's shading references, white balance and grey-balance pick: the rows of the
// groups "Shading" and "WhiteBalance", the camera's reference job and the reference files.
#include "camopt.h"
#include "camoptsdk.h"

#include "hostbridgewrap.h"
#include "kitlog.h"
#include "paramrows.h"
#include "kitsystem.h"
#include "progresswnd.h"

#include "Vexcam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace camopt;

// Modes of Vexcam_SetReferenceData: LoadReference passes a buffer with the first, the reset
// command passes none with the second.
constexpr int kSetFromBuffer = 2;
constexpr int kClearExisting = 0;
constexpr UINT kPickCursor = 25828;
// Side of the picked square in image pixels; ApplyGreyPick shrinks it for a smaller frame.
constexpr int kPickSize = 40;

// Everything the white and the black reference differ in.
struct ShadingKind
{
    // The job number and the reference number run opposite ways: white is job 2 and reference 1,
    // black is job 1 and reference 2. CreateShading takes the first, LoadReference and
    // SaveReference the second; mixing them up reaches the other kind.
    int job;
    int reference;
    const char* name;
    uint32_t enable;
    // Control codes CreateShading uses once a job has finished: getCode reads the result, setCode
    // hands it back to the camera.
    uint32_t getCode;
    uint32_t setCode;
    // Two captions of one row. Which of them it carries tells whether the next click generates or
    // resets.
    const char* generate;
    const char* reset;
    const char* save;
    const char* load;
    // Entry of the group "Shading" that remembers the path of the reference file in use;
    // shadingMode loads from it.
    const char* active;
    const char* saveTitle;
    const char* loadTitle;
    const char* proposed;
    const char* resetFailure;
    const char* loadFailure;
};

// Code tells the kinds apart by address as well, as in kind == &kWhite, so work with references or
// pointers to these two objects and not with copies.
const ShadingKind kWhite{2,
                         1,
                         "White",
                         ParameterIdImageProcessingWhiteShadingEnable,
                         0x2000C,
                         0x2000E,
                         "White shading",
                         "Reset White",
                         "SaveWhite",
                         "LoadWhite",
                         "ActivWhite",
                         "Save WhiteShader",
                         "Load WhiteShader",
                         "HostBridgeWhite.shd",
                         "CCamOpt::OnTreeItemChanged failed Vexcam_ERefWhiteShading, Vexcam_ERefClearExisting\n",
                         "CCamOpt::OnTreeItemChanged failed LoadReference White\n"};
const ShadingKind kBlack{1,
                         2,
                         "Black",
                         ParameterIdImageProcessingBlackShadingEnable,
                         0x2000B,
                         0x2000D,
                         "Black shading",
                         "Reset Black",
                         "SaveBlack",
                         "LoadBlack",
                         "ActivBlack",
                         "Save BlackShader",
                         "Load BlackShader",
                         "HostBridgeBlack.shd",
                         "CCamOpt::OnTreeItemChanged failed Vexcam_ERefBlackShadingShort, Vexcam_ERefClearExisting\n",
                         "CCamOpt::OnTreeItemChanged failed LoadReference Black\n"};

// Returns null for a caption that belongs to neither kind. ShadingRow relies on this to tell other
// rows from shading commands.
const ShadingKind* kindOfCommand(const std::string& caption)
{
    for (const ShadingKind* kind : {&kWhite, &kBlack})
        for (const char* command : {kind->generate, kind->reset, kind->save, kind->load})
            if (caption == command)
                return kind;
    return nullptr;
}

// Value() holds either a number or the address of a text, and ValueIsText decides which; reading a
// text row as a number would give its address.
int rowValue(CParamItem* item)
{
    return item->ValueIsText() ? atoi(reinterpret_cast<const char*>(item->Value())) : int(item->Value());
}

// Used to keep spaces out of a stored path. Windows allows no bar in a file name, so turning bars
// back into spaces restores the path: "My Files" is stored as "My|Files".
std::string replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return KitReplaceFile(path, bytes.data(), bytes.size());
}

} // namespace

// Entry point for a row of these groups. False means the row is not a shading row; true means it
// was recognised, even if nothing was done or the command failed.
bool CCamOpt::ShadingRow(CParamItem* item, bool selected)
{
    const std::string caption = static_cast<LPCSTR>(item->Caption());
    if (caption == "WhiteMode" || caption == "BlackMode")
        return shadingMode(item, caption == "WhiteMode", selected);
    const ShadingKind* kind = kindOfCommand(caption);
    if (!kind)
        return false;
    // A command needs both a click and an active mode. With mode 0 its row is unlisted anyway, see
    // the end of shadingMode.
    const int mode = kind == &kWhite ? m_whiteShadingMode : m_blackShadingMode;
    if (selected && mode != 0)
        shadingCommand(caption, item);
    return true;
}

// Brings camera, combo box and command rows in line with the mode in the row. A camera without the
// parameter ends up with mode 0, the single entry "None" and no listed commands.
bool CCamOpt::shadingMode(CParamItem* item, bool white, bool selected)
{
    const ShadingKind& kind = white ? kWhite : kBlack;
    void* camera = m_camera.load();
    std::string list = "None";
    int mode = 0;
    // The black enable parameter stands for its own availability.
    const uint32_t available = white ? uint32_t(ParameterIdImageProcessingWhiteShadingAvailable) : kind.enable;
    if (Vexcam_HasParameter(camera, available) >= 0) {
        mode = rowValue(item);
        list += white ? ",Activate" : ",BlackShort,BlackLong";
        // The remembered file is loaded when the row is applied without a click, and before the
        // enable parameter is set, so shading isn't switched on ahead of its data.
        const std::string stored = static_cast<LPCSTR>(m_xmltree.ValueOf("Shading", kind.active));
        if (!selected && !stored.empty())
            LoadReference(replaced(stored, '|', ' '), white ? 1 : mode != 0 ? 2 : 3);
        if (Vexcam_SetIntParameter(camera, kind.enable, mode) < 0)
            KitLog(false, white ? "CCamOpt::OnTreeItemChanged Failed ParameterIdImageProcessingWhiteShadingEnable\n"
                                : "CCamOpt::OnTreeItemChanged failed ParameterIdImageProcessingBlackShadingEnable\n");
    }
    (white ? m_whiteShadingMode : m_blackShadingMode) = mode;
    if (auto* combo = dynamic_cast<CParamItemCombo*>(item)) {
        // Entries are one more than the commas: two for white, three for black, one without the
        // parameter. The selection is held to the last entry, so a stored mode of 2 on a white row
        // selects entry 1.
        const int entries = int(std::count(list.begin(), list.end(), ',')) + 1;
        combo->SetTextList(list.c_str(), ",");
        combo->SetCurSel(std::min(mode, entries - 1));
    }
    // The commands make no sense while the mode is None, so they leave the list and come back with
    // any other mode.
    for (const char* command : {kind.generate, kind.save, kind.load, kind.reset})
        if (CParamItem* row = m_xmltree.ItemOf("Shading", command))
            row->SetUnlisted(mode == 0);
    return true;
}

// The caption must be one of the eight command captions, as the result of kindOfCommand is
// dereferenced unchecked; ShadingRow has tested it before.
bool CCamOpt::shadingCommand(const std::string& caption, CParamItem* item)
{
    const ShadingKind& kind = *kindOfCommand(caption);
    void* camera = m_camera.load();
    if (caption == kind.generate) {
        // The row turns into the reset command only after a successful job, so a failed or aborted
        // one can be started again from the same row.
        if (CreateShading(kind.job))
            item->SetCaption(kind.reset);
    } else if (caption == kind.reset) {
        // Clears the reference in the camera first, then switches the correction off.
        if (Vexcam_SetReferenceData(camera, kind.reference, kClearExisting, nullptr, 0) < 0)
            KitLog(false, kind.resetFailure);
        if (Vexcam_SetIntParameter(camera, kind.enable, 0) < 0 && &kind == &kWhite)
            KitLog(false, "CCamOpt::OnTreeItemChanged failed ParameterIdImageProcessingWhiteShadingEnable\n");
        // With the path emptied, shadingMode finds nothing to load the next time the row is
        // applied.
        m_xmltree.SetValueText("Shading", kind.active, "", false);
        item->SetCaption(kind.generate);
    } else {
        const bool save = caption == kind.save;
        std::string folder;
        // One dialog serves both directions: the sixth argument is true for loading, and the title
        // changes with it.
        const std::string path = KitFileDialog(save ? kind.saveTitle : kind.loadTitle, "HostBridge", folder,
                                               "Shader (*.shd)|*.shd|", kind.proposed, !save, m_hWnd);
        if (save) {
            // An empty path means no file was chosen, and nothing is written.
            if (!path.empty())
                SaveReference(path, kind.reference);
            return true;
        }
        if (!path.empty() && !LoadReference(path, kind.reference))
            return KitLog(false, kind.loadFailure);
        // The path is remembered only after the camera accepted the enable, with bars for spaces
        // as shadingMode expects.
        if (Vexcam_SetIntParameter(camera, kind.enable, 1) >= 0)
            m_xmltree.SetValueText("Shading", kind.active, replaced(path, ' ', '|').c_str(), false);
    }
    return true;
}

// Runs the camera's job to its end with a progress window; the job has been started. Answers
// whether the user aborted (Escape or closing the window); `record` holds the last status read.
// The setup job ends at a failed status read, the shading job at a negative result.
bool CCamOpt::runJob(const char* caption, bool setup, int32_t record[5])
{
    void* camera = m_camera.load();
    CProgressWnd progress(nullptr, caption, 10, 0);
    progress.SetMode(CSegmentBar::ValueDisplay);
    int shown = 0;
    bool aborted = false;
    do {
        // Cleared on each pass, so a failed read can't pass off the previous status as new. For
        // the shading job the zeroed result counts as not negative and doesn't end the loop by
        // itself.
        memset(record, 0, 5 * sizeof(int32_t));
        int32_t size = 5 * sizeof(int32_t);
        if (Vexcam_Ioctl(camera, kJobStatus, nullptr, 0, record, &size) < 0 && setup)
            break;
        // The window is repainted when the percentage moves, not on each of the roughly 10 ms
        // passes.
        if (record[3] != shown) {
            shown = record[3];
            char text[64];
            snprintf(text, sizeof text, "Please wait.. %d [%%]", shown);
            progress.SetWindowText(text);
            progress.SetPos(shown);
            progress.Invalidate(TRUE);
        }
        MSG message;
        // The caller's message loop doesn't run meanwhile, so messages for the progress window are
        // fetched here, at most one per pass. Escape is noticed before the message is dispatched.
        if (PeekMessageA(&message, progress.GetSafeHwnd(), 0, 0, PM_REMOVE)) {
            aborted = message.message == WM_DESTROY || (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Keeps the polling from taking a whole processor core.
        Sleep(10);
    } while (!aborted && record[1] != kJobFinished && (setup || record[2] >= 0) && progress.IsWindowVisible());
    return aborted;
}

// Runs a shading job from start to stored file: live view stops, the camera works under a progress
// window, the result is read out, handed back and saved, and live view starts again. `kind` is the
// job number, 2 for white; any other value is treated as black.
bool CCamOpt::CreateShading(int kind)
{
    void* camera = m_camera.load();
    if (Vexcam_HasParameter(camera, ParameterIdImageProcessingWhiteShadingEnable) < 0)
        return KitLog(false, "CCamOpt::CreateShading Error camera has no shading\n");
    StopLive();
    const ShadingKind& shading = kind == 2 ? kWhite : kBlack;
    Vexcam_SetIntParameter(camera, shading.enable, 1);
    // The control call takes an address and a size, so the number is copied into a 32-bit variable
    // of its own.
    const int32_t job = kind;
    if (Vexcam_Ioctl(camera, kStartJob, &job, sizeof job, nullptr, nullptr) < 0)
        return KitLog(false, "CCamOpt::CreateShading Error  Vexcam_Ioctl\n");

    // Blocks input to the options window while the job runs. No path returns between here and the
    // matching EnableWindow(TRUE), and a new early return would leave the window dead.
    EnableWindow(FALSE);
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    int32_t record[5] = {};
    const bool aborted = runJob("Shading Process Press Esc to abort", false, record);
    // An aborted job leaves no usable reference, so the correction is switched off again.
    if (aborted)
        Vexcam_SetIntParameter(camera, shading.enable, 0);
    // Sent for finished and aborted jobs alike, before any result is read.
    Vexcam_Ioctl(camera, kEndJob, nullptr, 0, nullptr, nullptr);

    if (!aborted) {
        // The status must report success and name the job that was started; otherwise its data is
        // not fetched.
        if (record[2] < 0 || record[0] != kind) {
            KitLog(false, "CCamOpt::createShading Error GenerateShading\n");
        } else {
            int32_t size = 0;
            std::vector<uint8_t> data;
            // The first call has no buffer and yields the size; the vector is then sized for the
            // second.
            bool obtained = Vexcam_Ioctl(camera, shading.getCode, nullptr, 0, nullptr, &size) >= 0 && size > 0;
            if (obtained) {
                data.resize(size_t(size));
                obtained = Vexcam_Ioctl(camera, shading.getCode, nullptr, 0, data.data(), &size) >= 0;
                Vexcam_Ioctl(camera, shading.setCode, data.data(), int32_t(data.size()), nullptr, nullptr);
            }
            Vexcam_SetIntParameter(camera, shading.enable, 1);
            if (obtained) {
                // The file name is derived from the option file's name and White.shd or Black.shd,
                // so no dialog is needed.
                const std::string path = cameraFilePath(static_cast<LPCSTR>(m_xmltree.FileName()),
                                                        std::string(shading.name) + ".shd");
                // The path is remembered only if the file was written, so the entry doesn't point
                // to a file that failed to save.
                if (writeBytes(path, data))
                    m_xmltree.SetValueText("Shading", shading.active, path.c_str(), false);
            }
        }
    }

    StopLive();
    bool changed = true;
    // Sets the resolution again with the pixel format the wrapper has now: grey for 8 bits, colour
    // for anything else or without a wrapper. Live view starts only if that worked.
    if (!ChangeRes(m_liveFormat, m_wrap && m_wrap->Bits() == 8 ? kGreyFormat : kColourFormat))
        changed = KitLog(false, "CCamOpt::createShading ChangeRes failed\n");
    else
        StartLive(false);
    EnableWindow(TRUE);
    redrawAll();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    // An aborted job made nothing, whatever its last status said.
    return changed && !aborted && record[2] >= 0;
}

// Reads the whole file into memory, checks its size against the camera's reference and hands it
// over. False covers an unreadable or empty file, a wrong size and a refusal by the camera.
bool CCamOpt::LoadReference(const std::string& path, int reference)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::vector<uint8_t> data;
    long size = -1;
    // ftell answers -1 on failure and 0 for an empty file; both leave the buffer empty, and the
    // check after closing turns them away.
    if (fseek(file, 0, SEEK_END) == 0 && (size = ftell(file)) > 0 && fseek(file, 0, SEEK_SET) == 0) {
        data.resize(size_t(size));
        // A short read is treated like no file, so half a reference doesn't reach the camera.
        if (fread(data.data(), 1, data.size(), file) != data.size())
            data.clear();
    }
    fclose(file);
    if (data.empty())
        return false;
    // A file of another size than the camera's reference would be taken as it is; refuse it.
    void* camera = m_camera.load();
    // Stays 0 when the camera has no size to offer; the comparison is then skipped and the file
    // goes through.
    int32_t expected = 0;
    bool result = false;
    if (Vexcam_GetReferenceData(camera, reference, nullptr, &expected) >= 0 && expected > 0
        && expected != int32_t(data.size()))
        KitLog(false, "CCamOpt::LoadReference %s has %d bytes, the camera's reference %d\n", path.c_str(),
               int(data.size()), int(expected));
    else
        result = Vexcam_SetReferenceData(camera, reference, kSetFromBuffer, data.data(), int32_t(data.size())) >= 0;
    // Any reference number but 1 belongs to the black row, including the 3 that shadingMode
    // passes.
    if (CParamItem* row = m_xmltree.ItemOf("Shading", reference == 1 ? kWhite.generate : kBlack.generate))
        row->SetCaption(reference == 1 ? kWhite.reset : kBlack.reset);
    return result;
}

// Asks for the size, then for the data, and writes it to the path. The answer is true in each
// case, so callers can't tell from it whether a file was made.
bool CCamOpt::SaveReference(const std::string& path, int reference)
{
    void* camera = m_camera.load();
    int32_t size = 0;
    if (Vexcam_GetReferenceData(camera, reference, nullptr, &size) < 0 || size < 0)
        return true;
    std::vector<uint8_t> data(static_cast<size_t>(size));
    // With a size of 0 there is nothing to fetch, and the second query is left out.
    if (size == 0 || Vexcam_GetReferenceData(camera, reference, data.data(), &size) >= 0)
        writeBytes(path, data);
    return true;
}

// Switches the white balance to a position of its combo box. The limits are refreshed on the way,
// and a camera that lacks any of the parameters answers false before a mode is set.
bool CCamOpt::WhiteBalanceMode(int position)
{
    void* camera = m_camera.load();
    int32_t updateMode = 0;
    if (Vexcam_HasParameter(camera, ParameterIdImageProcessingWhiteBalance) < 0
        || Vexcam_GetIntParameter(camera, ParameterIdImageProcessingWhiteBalanceUpdateMode, &updateMode, 1, 0) < 0
        || Vexcam_GetDoubleParameter(camera, ParameterIdImageProcessingWhiteBalance, &m_whiteBalanceMin, 1, 1) < 0
        || Vexcam_GetDoubleParameter(camera, ParameterIdImageProcessingWhiteBalance, &m_whiteBalanceMax, 1, 2) < 0)
        return false;
    // Each pair is the update mode and the balance mode. Position 1 gives update mode 1 with
    // balance mode 3, position 2 gives 2 with 4.
    static const int kModes[3][2] = {{0, 0}, {1, 3}, {2, 4}};
    if (position >= 0 && position <= 2) {
        updateMode = kModes[position][0];
        m_whiteBalanceMode = kModes[position][1];
    } else {
        // Any other position is itself the update mode and keeps the balance mode;
        // OnceWhiteBalance uses this with 3.
        updateMode = position;
    }
    if (Vexcam_SetIntParameter(camera, ParameterIdImageProcessingWhiteBalanceUpdateMode, updateMode) < 0)
        return KitLog(false, "CCamOpt::WhiteBalanceMode failed set ParameterIdImageProcessingWhiteBalanceUpdateMode\n");
    if (Vexcam_SetIntParameter(camera, ParameterIdImageProcessingWhiteBalanceMode, m_whiteBalanceMode) < 0)
        return KitLog(false, "CCamOpt::WhiteBalanceMode failed set ParameterIdImageProcessingWhiteBalanceMode\n");
    // The three colour rows are hidden in balance modes 0 and 4. Of the table's positions, 1 is
    // the one that lists them.
    for (const char* name : {"BalanceRed", "BalanceGreen", "BalanceBlue"})
        if (CParamItem* row = m_xmltree.ItemOf("WhiteBalance", name))
            row->SetUnlisted(m_whiteBalanceMode == 0 || m_whiteBalanceMode == 4);
    m_xmltree.SetIntValue("WhiteBalance", "BalanceMode", position, true);
    redrawAll();
    return true;
}

// Sets one colour by hand. The row's presence is a precondition and nothing more: without it the
// call does nothing and still answers true.
bool CCamOpt::WhiteBalance(double value, CParamItem* row, int channel)
{
    if (!row)
        return true;
    void* camera = m_camera.load();
    int32_t updateMode = 0;
    if (Vexcam_HasParameter(camera, ParameterIdImageProcessingWhiteBalance) < 0
        || Vexcam_GetIntParameter(camera, ParameterIdImageProcessingWhiteBalanceUpdateMode, &updateMode, 1, 0) < 0)
        return false;
    // The new values are sent between update mode 1 and update mode 0, so keep the three calls in
    // this order.
    if (Vexcam_SetIntParameter(camera, ParameterIdImageProcessingWhiteBalanceUpdateMode, 1) < 0)
        return KitLog(false, "CCamOpt::WhiteBalanceMode failed set ParameterIdImageProcessingWhiteBalanceUpdateMode\n");
    // The clamp keeps the index inside the array: channel 5 writes entry 2. The other two entries
    // go out as they are, last filled by the camera or by an earlier call.
    m_whiteBalance[std::clamp(channel, 0, 2)] = value;
    if (Vexcam_SetDoubleParameterArray(camera, ParameterIdImageProcessingWhiteBalance, m_whiteBalance, 3) < 0)
        return KitLog(false, "CCamOpt::WhiteBalance failed set ParameterIdImageProcessingWhiteBalance\n");
    return Vexcam_SetIntParameter(camera, ParameterIdImageProcessingWhiteBalanceUpdateMode, 0) >= 0;
}

// 3 is outside the table in WhiteBalanceMode and goes to the camera as the update mode. The timer
// then fires after 1.8 seconds; the result of the mode change is not passed on.
bool CCamOpt::OnceWhiteBalance()
{
    WhiteBalanceMode(3);
    SetTimer(kBalanceTimer, 1800);
    return true;
}

// Starts picking a grey spot in the lens window, which needs a camera and a visible lens. Capture,
// cursor, timer and tool button set here are undone by EndGreyPick, so a change to one side needs
// its counterpart.
void CCamOpt::OnGreyPick()
{
    if (m_cameraCount == 0 || !m_lens.GetSafeHwnd() || !m_lens.IsWindowVisible())
        return;
    StartLive(false);
    // EndGreyPick does nothing unless this is set.
    m_pickMode = 1;
    ::SetCapture(m_lens.GetSafeHwnd());
    m_cursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(kPickCursor));
    SetCursor(m_cursor);
    SetTimer(kPickTimer, 50);
    SetToolState(8, ID_GREY_BALANCE, 6046, 6047, true);
    if (m_wrap && m_wrap->m_verbose)
        KitSpeak(0, "Whitebalance pipette");
}

// Turns the picked point into a square region and starts the camera's white balance on it.
void CCamOpt::ApplyGreyPick()
{
    if (!m_wrap)
        return;
    // This overload reads the format of the capture buffers, so there is nothing to pick before
    // they have been allocated.
    int width = 0, height = 0, bits = 0;
    m_wrap->GetDimension(&width, &height, &bits);
    if (width <= 0 || height <= 0)
        return;
    m_lens.m_dwRightClickTick = GetTickCount();
    // The square stays inside the frame, also for a pick near its border.
    const int w = std::min(kPickSize, width), h = std::min(kPickSize, height);
    // In a 640 pixel wide frame a pick at 630 wants to start at 610 and is moved to 600; a pick at
    // 5 starts at 0. As w is at most the width, the upper bound can't fall below 0, which
    // std::clamp requires.
    const int x = std::clamp(int(m_lens.m_ptImage.x) - kPickSize / 2, 0, width - w);
    const int y = std::clamp(int(m_lens.m_ptImage.y) - kPickSize / 2, 0, height - h);
    // The camera gets fractions of the frame: a left edge of 600 in 640 pixels is 0.9375, a width
    // of 40 is 0.0625.
    const double region[4] = {double(x) / width, double(y) / height, double(w) / width, double(h) / height};
    void* camera = m_camera.load();
    // Region, balance mode, then update mode: a refusal stops the chain, so the balance doesn't
    // start on an old region.
    if (Vexcam_SetDoubleParameterArray(camera, ParameterIdImageProcessingWhiteBalanceRoi, region, 4) >= 0
        && Vexcam_SetIntParameter(camera, ParameterIdImageProcessingWhiteBalanceMode, 3) >= 0)
        Vexcam_SetIntParameter(camera, ParameterIdImageProcessingWhiteBalanceUpdateMode, 1);
}

// Ends a pick begun by OnGreyPick and ignores calls when none is running. Live view keeps running.
void CCamOpt::EndGreyPick()
{
    if (!m_pickMode || !m_lens.GetSafeHwnd() || !m_lens.IsWindowVisible())
        return;
    m_pickMode = 0;
    ReleaseCapture();
    m_cursor = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(m_cursor);
    KillTimer(kPickTimer);
    SetToolState(8, ID_GREY_BALANCE, 6046, 6047, false);
}
