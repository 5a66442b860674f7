#pragma once

// The options window over the fake SDK with the default option file: the fake camera is scripted
// before the window opens, rows are changed as the tree reports them (on the wrapper thread),
// and the fake SDK's named log shows what reached the camera.
#include "camopt.h"
#include "paramrows.h"
#include "wrapperfixture.h"

#include "win32clock.h"

#include "Vexcam.h"

#include <cstdlib>
#include <sstream>
#include <vector>

class CamOptCamera : public WrapperFixture
{
protected:
    void SetUp() override
    {
        WrapperFixture::SetUp();
        if (!AfxGetApp())
            AfxWinInit(nullptr, nullptr, nullptr, 0);
        win32ClearMessageBoxes();
        fake = dlopen((folder + "/sdk/libVexcam.so").c_str(), RTLD_NOW);
        ASSERT_NE(fake, nullptr);
        settings = folder + "/HostBridge.ini";
        std::ifstream in(DEFAULT_OPTIONS);
        std::ofstream(settings) << in.rdbuf();
    }
    void TearDown() override
    {
        WrapperFixture::TearDown();
        if (fake)
            dlclose(fake);
        win32SetManualClock(false);
    }
    template<class F>
    F fn(const char* name)
    {
        return reinterpret_cast<F>(dlsym(fake, name));
    }
    void parameter(uint32_t id, std::vector<double> current, double minimum, double maximum)
    {
        fn<void (*)(uint32_t, const double*, int, double, double)>("FakeSdk_SetParameter")(
            id, current.data(), int(current.size()), minimum, maximum);
    }
    void lacks(uint32_t id) { fn<void (*)(uint32_t)>("FakeSdk_RemoveParameter")(id); }
    std::string named() { return fn<const char* (*)()>("FakeSdk_NamedLog")(); }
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
    CCamOpt& open(int width = 160, int height = 120)
    {
        create(settings, width, height, 24);
        opt = wrap.Options();
        EXPECT_NE(opt, nullptr);
        return *opt;
    }
    CParamItem* row(const char* group, const char* name) { return opt->Tree().ItemOf(group, name); }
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

    void* fake = nullptr;
    std::string settings;
    CCamOpt* opt = nullptr;
};
