#pragma once

// The options window over the fake SDK with the default option file, for the camera operations:
// the test thread calls them between the wrapper thread's turns (the clock stands still, so no
// timer of the window runs unless a test steps it) or changes rows as the tree reports them; it
// scripts the fake camera, and the fake SDK's named log shows what reached it.
#include "camopt.h"
#include "paramrows.h"
#include "wrapperfixture.h"

#include "win32clock.h"

#include "Vexcam.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

class CamOptFixture : public WrapperFixture
{
protected:
    void SetUp() override
    {
        WrapperFixture::SetUp();
        if (!AfxGetApp())
            AfxWinInit(nullptr, nullptr, nullptr, 0);
        win32ClearMessageBoxes();
        win32ClearDialogs();
        settings = folder + "/Opt.ini";
        copy(DEFAULT_OPTIONS, settings);
        writeCameraFiles(folder);
        fake = dlopen((folder + "/sdk/libVexcam.so").c_str(), RTLD_NOW);
        ASSERT_NE(fake, nullptr);
    }
    void TearDown() override
    {
        win32SetManualClock(false);
        WrapperFixture::TearDown();
        if (fake)
            dlclose(fake);
    }
    static void copy(const std::string& from, const std::string& to)
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream(to, std::ios::binary) << in.rdbuf();
    }
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool exists(const std::string& path) { return std::ifstream(path).good(); }
    CCamOpt& open(int bits = 24)
    {
        // The start-up's timers run on the real clock.
        win32SetManualClock(false);
        create(settings, 160, 120, bits);
        opt = wrap.Options();
        EXPECT_NE(opt, nullptr);
        // The start-up writes the option file's rows to the camera from its apply timer: a test
        // that sets the camera afterwards waits until that handler is through.
        if (opt) {
            EXPECT_TRUE(eventually([&] { return !timerSet(CCamOpt::kApplyAllTimer); }));
            settle();
        }
        // The camera the "Camera" row opened went live; the tests start from a camera at rest.
        if (opt && wrap.m_live)
            opt->SendMessage(WM_COMMAND, CCamOpt::ID_START_STOP);
        wrap.m_picNum = 0;
        // The test thread calls into the window directly: with the clock standing still no timer
        // handler runs beside those calls. A timer that came due before it stood still runs now.
        win32SetManualClock(true);
        if (opt)
            step(0);
        return *opt;
    }
    template<class F>
    F* fn(const char* name)
    {
        return reinterpret_cast<F*>(dlsym(fake, name));
    }
    void setParameter(uint32_t id, std::vector<double> current, double minimum, double maximum)
    {
        fn<void(uint32_t, const double*, int, double, double)>("FakeSdk_SetParameter")(
            id, current.data(), int(current.size()), minimum, maximum);
    }
    void removeParameter(uint32_t id) { fn<void(uint32_t)>("FakeSdk_RemoveParameter")(id); }
    void cameraName(const char* name) { fn<void(const char*)>("FakeSdk_SetCameraName")(name); }
    void cameraIds(std::vector<const char*> ids) { fn<void(const char* const*, int)>("FakeSdk_SetCameraIds")(ids.data(), int(ids.size())); }
    void scriptJob(int kind, std::vector<int> progress, int finalState, int result)
    {
        fn<void(int, const int*, int, int, int)>("FakeSdk_ScriptJob")(kind, progress.data(), int(progress.size()),
                                                                     finalState, result);
    }
    void setReference(int kind, const std::string& bytes)
    {
        fn<void(int, const uint8_t*, int)>("FakeSdk_SetReference")(
            kind, reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    }
    std::string reference(int kind)
    {
        auto read = fn<int(int, uint8_t*, int)>("FakeSdk_Reference");
        std::string bytes(size_t(read(kind, nullptr, 0)), '\0');
        read(kind, reinterpret_cast<uint8_t*>(&bytes[0]), int(bytes.size()));
        return bytes;
    }
    std::string named() { return fn<const char*()>("FakeSdk_NamedLog")(); }
    // The last value set for a parameter, as the named log shows it ("" when never set).
    std::string lastSet(const std::string& name)
    {
        const std::string all = named();
        const size_t at = all.rfind(name + " = ");
        return at == std::string::npos ? "" : all.substr(at + name.size() + 3, all.find('\n', at) - at - name.size() - 3);
    }
    std::string calls() { return fn<const char*()>("FakeSdk_CallLog")(); }
    void clearCalls() { fn<void()>("FakeSdk_ClearLog")(); }
    CParamItem* row(const char* group, const char* name) { return opt->Tree().ItemOf(group, name); }
    std::string value(const char* group, const char* name)
    {
        return static_cast<LPCSTR>(opt->Tree().ValueOf(group, name));
    }
    std::string caption(const char* group, const char* name)
    {
        CParamItem* item = row(group, name);
        return item ? static_cast<LPCSTR>(item->Caption()) : "";
    }
    bool timerSet(UINT_PTR id) { return win32TimerInfo(opt->GetSafeHwnd(), id, nullptr, nullptr); }
    // Fires the window's timers as their periods passing would, and returns once the window's
    // thread has handled every timer that came due: the test thread then calls into a window at
    // rest, never beside a timer's handler (several may come due in one step).
    void step(double milliseconds)
    {
        win32AdvanceClock(milliseconds);
        EXPECT_TRUE(eventually([&] { return !timerDue(); }));
        settle();
    }
    // A timer of the window is due and not yet taken by its thread (a taken one is due a period
    // later, or killed by its handler).
    bool timerDue()
    {
        const DWORD now = GetTickCount();
        for (UINT_PTR id : {CCamOpt::kPickTimer, CCamOpt::kSetupTimer, CCamOpt::kLiveTimer, CCamOpt::kApplyAllTimer,
                            CCamOpt::kBalanceTimer, CCamOpt::kExposureModeTimer, CCamOpt::kResetCheckTimer,
                            CCamOpt::kPendingFileTimer, CCamOpt::kStatusTimer, CCamOpt::kPreviewTimer}) {
            DWORD due = 0;
            if (win32TimerInfo(opt->GetSafeHwnd(), id, nullptr, &due) && LONG(now - due) >= 0)
                return true;
        }
        return false;
    }
    // Waits for the job's progress window to show `caption`, then presses Escape in it.
    bool escapeProgress(const std::string& caption)
    {
        HWND progress = nullptr;
        const bool shown = eventually([&] {
            for (CWnd* window : mfcScreenOrder()) {
                char text[64] = {};
                window->GetWindowText(text, sizeof text);
                if (caption == text)
                    progress = window->GetSafeHwnd();
            }
            return progress != nullptr;
        });
        return shown && PostMessageA(progress, WM_KEYDOWN, VK_ESCAPE, 0);
    }
    std::vector<std::string> entries(const char* group, const char* name)
    {
        std::vector<std::string> texts;
        auto* combo = dynamic_cast<CParamItemCombo*>(row(group, name));
        for (int i = 0; combo && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            texts.push_back(static_cast<LPCSTR>(text));
        }
        return texts;
    }

    // The values a parameter was set to, in order, from the named log.
    std::vector<double> setsOf(const char* name)
    {
        std::vector<double> values;
        std::istringstream lines(named());
        const std::string prefix = std::string(name) + " = ";
        for (std::string line; std::getline(lines, line);)
            if (line.compare(0, prefix.size(), prefix) == 0)
                values.push_back(atof(line.c_str() + prefix.size()));
        return values;
    }
    std::string text(const char* group, const char* name)
    {
        return static_cast<LPCSTR>(opt->Tree().ItemValueText(row(group, name)));
    }
    // The tree's change notification for a row, with a new value and as the user's own change.
    LRESULT change(const char* group, const char* name, const char* value, bool selected)
    {
        CParamItem* item = row(group, name);
        EXPECT_NE(item, nullptr) << group << "/" << name;
        if (!item)
            return 0;
        if (value)
            opt->Tree().ApplyValueText(item, value);
        item->SetSelected(selected);
        return notify(item);
    }
    LRESULT notify(CParamItem* item)
    {
        ParamTreeNotify n{};
        n.hdr.hwndFrom = opt->Tree().GetSafeHwnd();
        n.hdr.idFrom = CCamOpt::kTreeId;
        n.hdr.code = UINT(PTREEN_ITEMCHANGED);
        n.item = item;
        return opt->SendMessage(WM_NOTIFY, CCamOpt::kTreeId, reinterpret_cast<LPARAM>(&n));
    }
    static size_t countIn(const std::string& all, const std::string& text)
    {
        size_t n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }

    std::string settings;
    CCamOpt* opt = nullptr;
    void* fake = nullptr;
};
