// The wrapper's command interface: a capture host reads and sets the options window's settings by
// code. The window steps run in the caller's thread; everything that touches the options window's
// rows, the camera or the recorder runs on the wrapper thread, which rewrites and paints the rows
// every 100 ms: the caller waits in a message sent to the options window.
#include "hostbridgewrap.h"

#include "camopt.h"
#include "hostbridge.h"
#include "kitlog.h"

#include "Vexcam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The host passes the address of its own text buffer as an integer. The pointer handed back is
// that same buffer, so runQuery logs the text as the host received it, cut to the buffer's size.
const char* answerText(intptr_t value, const std::string& text)
{
    return CopyComInfoText(reinterpret_cast<char*>(value), text);
}

// 10.0 unless the SDK delivers the limit.
double maximumGain(void* camera)
{
    double maximum = 10.0;
    // A negative result is a failure. The constant is returned then, not the variable, whose
    // content after a failed call is not relied on.
    if (Vexcam_GetDoubleParameter(camera, ParameterIdExposureControlGainLimits, &maximum, 1, Vexcam_EParamQueryMax) < 0)
        return 10.0;
    return maximum;
}

// A text answer or a value read into the host's variable.
void runQuery(CHostBridgeWrap& wrap, CCamOpt& opt, const HostBridgeCommand& command, intptr_t value)
{
    const bool verbose = wrap.m_verbose;
    // Both pointers view the one address the host gave. Only the one that fits the command's type
    // may be written: eight bytes stored into a host's int would overrun it.
    double* real = reinterpret_cast<double*>(value);
    int* whole = reinterpret_cast<int*>(value);
    const char* text = nullptr;
    switch (command.code) {
    case EX_GETLIVERESSTR:
        text = answerText(value, opt.FormatList(true));
        break;
    case EX_GETSCANRESSTR:
        text = answerText(value, opt.FormatList(false));
        break;
    case EX_GETGRAYMODSTR: {
        int bits = 0;
        wrap.GetDimension(nullptr, nullptr, &bits);
        text = answerText(value, bits == 8 ? "Gray" : "Color");
        break;
    }
    case EX_GETACTLIVESTR:
        text = answerText(value, opt.ActiveFormatString(true));
        break;
    case EX_GETACTSCANSTR:
        text = answerText(value, opt.ActiveFormatString(false));
        break;
    case EX_GETMAXGAINSTR: {
        char number[64];
        // Three decimals, so the fallback limit reaches the host as "10.000".
        snprintf(number, sizeof number, "%0.3f", maximumGain(opt.Camera()));
        answerText(value, number);
        if (verbose)
            KitLog(true, "CHostBridgeWrap::ComInfo EX_GETMAXGAINSTR\r\n");
        return;
    }
    case EX_STARTUICAMSTR:
    case EX_STOPUICAMSTR:
        // These two write nothing to the host's variable, and their log line does not depend on
        // the verbose flag.
        if (command.code == EX_STARTUICAMSTR)
            opt.StartUiCam();
        else
            opt.StopUiCam();
        KitLog(true, "CHostBridgeWrap::ComInfo %s\r\n", command.name);
        return;
    case EX_GETGAIN:
        *real = opt.GetGain(false);
        break;
    case EX_GETEXPOSURE:
        *real = opt.GetExposure(false);
        break;
    case EX_GETGAMMA:
        *real = opt.GetGamma(false);
        break;
    case EX_GETINTENSITY:
        *whole = opt.GetIntensity();
        break;
    case EX_GETCONTRAST:
        *whole = opt.GetContrast();
        break;
    case EX_GETSATURATION:
        *whole = opt.GetSaturation();
        break;
    case EX_GETBLACKPOINT:
        *whole = opt.GetBlackPoint();
        break;
    case EX_GETOCULARVIEW:
        *whole = opt.GetOcularView();
        break;
    case EX_GETMINIMIZEGAIN:
        *whole = opt.GetMinimizeGain() ? 1 : 0;
        break;
    case EX_GETFASTCAPTURE:
        *whole = opt.GetFastCapture() ? 1 : 0;
        break;
    // A code without a case leaves the host's variable untouched and logs nothing.
    default:
        return;
    }
    if (!verbose)
        return;
    // The number is read back from the host's variable just written; text is non-null only after a
    // command that answered with a string.
    if (text)
        KitLog(true, "CHostBridgeWrap::ComInfo %s %s\r\n", command.name, text);
    else if (command.value == HostValueDouble)
        KitLog(true, "CHostBridgeWrap::ComInfo %s %f\r\n", command.name, *real);
    else
        KitLog(true, "CHostBridgeWrap::ComInfo %s %d\r\n", command.name, *whole);
}

// Applies one setting. The command's declared type decides how the host's address is read, so a
// text is not read as a number and the variables of the other types keep 0. The log line comes
// before the change and, unlike those of the value queries, does not ask m_verbose.
void runSetting(CCamOpt& opt, const HostBridgeCommand& command, intptr_t value)
{
    const char* text = reinterpret_cast<const char*>(value);
    const double real = command.value == HostValueDouble ? *reinterpret_cast<const double*>(value) : 0.0;
    const int whole = command.value == HostValueInt ? *reinterpret_cast<const int*>(value) : 0;
    if (command.value == HostValueText)
        KitLog(true, "CHostBridgeWrap::ComInfo %s %s\r\n", command.name, text);
    else if (command.value == HostValueDouble)
        KitLog(true, "CHostBridgeWrap::ComInfo %s %f\r\n", command.name, real);
    else
        KitLog(true, "CHostBridgeWrap::ComInfo %s %d\r\n", command.name, whole);
    switch (command.code) {
    case EX_SETSCANRESSTR:
        opt.SetScanString(text);
        break;
    case EX_SETGRAYMODSTR:
        // Compares the first four characters, case included: "Gray" and "Gray8" give true, "gray"
        // and "Color" give false.
        opt.SetGrayMode(strncmp(text, "Gray", 4) == 0);
        break;
    case EX_SETACTLIVESTR:
        opt.SetLiveString(text);
        break;
    case EX_SETGAIN:
        opt.SetGain(real);
        break;
    case EX_SETEXPOSURE:
        opt.SetExposure(real);
        break;
    case EX_SETGAMMA:
        opt.SetGamma(real, true);
        break;
    case EX_SETINTENSITY:
        opt.SetIntensity(whole);
        break;
    case EX_SETCONTRAST:
        opt.SetContrast(whole, true);
        break;
    case EX_SETSATURATION:
        opt.SetSaturation(whole, true);
        break;
    case EX_SETBLACKPOINT:
        opt.SetBlackPoint(whole, true);
        break;
    case EX_SETOCULARVIEW:
        opt.SetOcularView(whole, true);
        break;
    case EX_SETMINIMIZEGAIN:
        opt.SetMinimizeGain(whole != 0);
        break;
    case EX_SETFASTCAPTURE:
        opt.SetFastCapture(whole != 0);
        break;
    default:
        break;
    }
}

} // namespace

// Writes at most HOSTBRIDGE_COMINFO_TEXT_MAX bytes, terminator included, so the host's buffer must
// have that size for longer texts to fit. The text is passed as an argument and not as the format,
// which keeps a percent sign in it from being interpreted.
const char* CopyComInfoText(char* buffer, const std::string& text)
{
    snprintf(buffer, HOSTBRIDGE_COMINFO_TEXT_MAX, "%s", text.c_str());
    return buffer;
}

// Runs in the caller's thread. The visibility question and the verbose flag are settled here;
// other codes are sent to the options window, and the call returns once that message has been
// handled. False can mean that there is no options window or that the handler answered 0.
bool CHostBridgeWrap::ComInfo(HWND window, uint32_t code, intptr_t value)
{
    CCamOpt* opt = m_camOpt.load();
    if (!opt)
        return false;
    // Only a zero value asks for visibility; with another value the code goes on to the tests
    // below.
    if ((code & EX_ISDIALOGVISIBLE) && value == 0)
        return opt->GetSafeHwnd() && opt->Visible();
    if (code & EX_SHOWCONSOLE) {
        // The console of the original has no counterpart here: only the flag matters.
        m_verbose = value != 0;
        return true;
    }
    if (window)
        m_hostWindow = window;
    // A host thread waits here while the wrapper thread runs the command; the window core lets it
    // handle what is sent to its own windows meanwhile (the capture's picture notice).
    HWND options = opt->GetSafeHwnd();
    return options && SendMessageA(options, CCamOpt::kComInfoMessage, WPARAM(code), LPARAM(value)) != 0;
}

// A non-zero value is an address or argument and selects the table commands; zero selects the
// plain actions further down. One code can therefore do two things: EX_AUTOMATICSETUP with a value
// requests the setup, with zero it answers m_stopped.
bool CHostBridgeWrap::RunCommand(uint32_t code, intptr_t value)
{
    CCamOpt* opt = m_camOpt.load();
    if (!opt)
        return false;
    if (code != 0 && value != 0) {
        if (const HostBridgeCommand* command = HostBridgeCommandOf(code)) {
            // Queries return here and skip the redraw that follows a setting.
            if (command->query) {
                runQuery(*this, *opt, *command, value);
                return true;
            }
            runSetting(*opt, *command, value);
        }
        if (code & EX_AUTOMATICSETUP) {
            opt->RequestAutomaticSetup();
            KitLog(true, "CHostBridgeWrap::ComInfo EX_AUTOMATICSETUP %d\r\n", 1);
        }
        opt->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return true;
    }
    // Matched as a bit, whereas the dialog and AVI codes below must match exactly.
    if (code & EX_CAPTURE) {
        opt->OnCameraCapture();
        return true;
    }
    if (code & EX_AUTOMATICSETUP)
        return m_stopped;
    if (code == EX_HIDEDIALOG) {
        if (opt->GetSafeHwnd()) {
            opt->ShowWindow(SW_HIDE);
            opt->HidePreview();
        }
        return true;
    }
    if (code == EX_TOGGLEDIALOG) {
        if (!opt->GetSafeHwnd())
            return true;
        opt->ShowWindow(opt->Visible() ? SW_HIDE : SW_SHOW);
        return false;
    }
    if (code == EX_STARTAVI || code == EX_STOPAVI) {
        // The recorder is not locked against the capture thread, so capture stops before the
        // recorder is created or destroyed. It is started again below even when no file could be
        // opened.
        Stop();
        if (code == EX_STOPAVI)
            m_avi.Destroy();
        else if (!m_avi.Create(m_width, std::abs(m_height), m_bpp))
            KitLog(false, "CHostBridgeWrap::ComInfo EX_STARTAVI Avi Create failed\r\n");
        if (code == EX_STARTAVI && !m_avi.Save(m_aviPath.c_str(), nullptr))
            KitLog(false, "CHostBridgeWrap::ComInfo EX_STARTAVI Avi Save failed\r\n");
        Start(false);
    }
    return true;
}
