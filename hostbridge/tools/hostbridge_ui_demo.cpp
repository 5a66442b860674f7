// Shows the bridge's windows over the fake SDK's 1920 x 1080 colour frames: the bridge is created
// and started as a host would, the options window shown, then a script of user steps runs and
// writes PNGs of the named top-level windows, or the viewer opens (for xvfb-run).
//
// The bridge's code is linked in rather than loaded with dlopen: the window stand-in is a static
// library, so a loaded bridge would keep its windows in a copy of its own, out of the viewer's
// reach. The host functions called are the bridge's exports all the same.
#include "camopt.h"
#include "hostbridgewrap.h"
#include "mfcdesktop.h"
#include "mfcuser.h"
#include "mfcviewer.h"
#include "paramrows.h"
#include "pngfile.h"
#include "win32shell.h"
#include "win32system.h"
#include "win32window.h"

#include "Vexcam.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern "C" bool Create(HWND, int, const char*, int, int, int, int);
extern "C" bool Delete();
extern "C" bool Start(bool);
extern "C" void Stop();

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
// Fake SDK pixels per image of the moving ramp while the viewer shows the windows.
constexpr int kViewMotion = 3;

std::atomic<bool> g_freeze{false};
std::atomic<bool> g_escape{false};

bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    return in && out << in.rdbuf();
}

// The named windows: "options" and "preview".
CWnd* windowNamed(const std::string& name)
{
    CCamOpt* options = HostBridgeWrap().Options();
    if (!options)
        return nullptr;
    if (name == "options")
        return options;
    if (name == "preview" && options->Preview().GetSafeHwnd())
        return &options->Preview();
    return nullptr;
}

const std::map<std::string, UINT>& commands()
{
    static const std::map<std::string, UINT> table{
        {"show_preview", CCamOpt::ID_SHOW_PREVIEW}, {"magnifier", CCamOpt::ID_MAGNIFIER},
        {"start_stop", CCamOpt::ID_START_STOP},     {"gray_color", CCamOpt::ID_GRAY_COLOR},
        {"about", CCamOpt::ID_ABOUT},
    };
    return table;
}

// The file name of a window's shot: its title with blanks as underscores.
std::string shotName(const std::string& prefix, const char* title)
{
    std::string name = prefix + title;
    for (char& c : name)
        if (c == ' ' || c == '/')
            c = '_';
    return name + ".png";
}

// Writes one PNG per visible top-level window with a title; prints where each window lies.
bool writeShots(const std::string& folder, const std::string& prefix)
{
    for (CWnd* window : mfcScreenOrder()) {
        char title[128] = {};
        if ((window->GetStyle() & WS_CHILD) || window->GetWindowText(title, sizeof title) == 0)
            continue;
        RECT area{};
        std::vector<uint32_t> pixels;
        const std::string path = folder + "/" + shotName(prefix, title);
        if (!mfcWindowImage(window->GetSafeHwnd(), area, pixels) ||
            !gdiWritePng(path.c_str(), area.right - area.left, area.bottom - area.top, pixels)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        std::printf("window %s %ld %ld %ld %ld\n", path.c_str(), long(area.left), long(area.top),
                    long(area.right - area.left), long(area.bottom - area.top));
    }
    std::fflush(stdout);
    return true;
}

// Runs a step on the options window's thread when its queue is next empty, where the user's own
// input arrives; waits for its answer unless the step opens a modal loop (a job) of its own.
bool onWindowThread(std::function<bool()> step, bool wait)
{
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> done = answer->get_future();
    mfcUserLook([step, answer](CWnd*) { answer->set_value(step()); });
    return !wait || (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready && done.get());
}

// Polls until `done` holds, for at most about 20 s.
template<class Done>
bool within20s(Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool held = done();
    while (!held && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        held = done();
    }
    return held;
}

// Returns once the options window's thread has handled what the steps so far started: the
// messages they posted, and the layout a timer gives the preview just after it opens.
bool settle()
{
    return within20s([] {
        return onWindowThread([] {
            CCamOpt* options = HostBridgeWrap().Options();
            const HWND preview = options ? options->Preview().GetSafeHwnd() : nullptr;
            return options && !(preview && win32TimerInfo(preview, CLensDlg::kLayoutTimer, nullptr, nullptr));
        }, true);
    });
}

// The windows show the camera's frames as the steps left them once a frame newer than the steps
// is in and the tree refresh and the preview's update have each run after it: the preview
// redraws with each new frame, and a frame's values reach the rows only through the refresh.
bool framesShown(CCamOpt& options)
{
    const int before = HostBridgeWrap().m_picNum;
    if (!within20s([before] { return HostBridgeWrap().m_picNum > before; }))
        return false;
    for (UINT_PTR timer : {CCamOpt::kLiveTimer, CCamOpt::kPreviewTimer}) {
        DWORD due = 0, next = 0;
        if (!win32TimerInfo(options.GetSafeHwnd(), timer, nullptr, &due))
            continue;
        // A timer that fires is due again a period later.
        if (!within20s([&] { return !win32TimerInfo(options.GetSafeHwnd(), timer, nullptr, &next) || next != due; }))
            return false;
    }
    return settle();
}

// Clicks the options window's tab with this caption.
bool clickTab(CCamOpt& options, const std::string& caption)
{
    CTabCtrl& tabs = options.Tree().TabStrip();
    for (int index = 0; index < tabs.GetItemCount(); ++index) {
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        if (!tabs.GetItem(index, &item) || caption != text)
            continue;
        const RECT r = tabs.ItemRect(index);
        mfcUserClickAt(mfcUserScreenPoint(tabs, r.left + 4, r.top + 4));
        return tabs.GetCurSel() == index;
    }
    return false;
}

// Brings a row into view and answers the screen point of its value, where a click opens its editor.
bool rowValuePoint(CCamOpt& options, const std::string& group, const std::string& name, CParamItem*& item,
                   POINT& at)
{
    item = options.Tree().ItemOf(group.c_str(), name.c_str());
    if (!item)
        return false;
    options.Tree().EnsureVisible(item);
    CParamListWnd& list = *options.Tree().ListWindow();
    list.SendMessage(WM_PAINT);
    at = mfcUserScreenPoint(list, item->ValueRect().left + 40, item->ValueRect().top + 8);
    return true;
}

// The visible top-level window on top of the others.
HWND topmostWindow()
{
    HWND top = nullptr;
    for (CWnd* window : mfcScreenOrder())
        if (!(window->GetStyle() & WS_CHILD) && window->IsWindowVisible())
            top = window->GetSafeHwnd();
    return top;
}

// The steps a person would take, one per line; points are in the named window's client area:
//   command NAME | wait MS | move W X Y | click W X Y | doubleclick W X Y | rightclick W X Y |
//   wheel W X Y NOTCHES | maximise W | shot | tab CAPTION | choose ENTRY GROUP|ROW |
//   button GROUP|ROW (does not wait for what the button starts) |
//   job KIND PROGRESS,... FINALSTATE RESULT (the fake camera's next job of that kind)
class Script
{
public:
    Script(std::string shots, void* sdk) : m_shots(std::move(shots)), m_sdk(sdk) {}

    bool run(const std::string& line)
    {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb.empty() || verb[0] == '#')
            return true;
        if (verb == "wait") {
            int ms = 0;
            in >> ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return bool(in) || in.eof();
        }
        if (verb == "shot") {
            CCamOpt* options = HostBridgeWrap().Options();
            return m_shots.empty() || (options && framesShown(*options) && writeShots(m_shots, numbered()));
        }
        if (verb == "command") {
            std::string name;
            in >> name;
            const auto found = commands().find(name);
            CCamOpt* options = HostBridgeWrap().Options();
            return found != commands().end() && options &&
                   mfcUserChooseMenuItem(options->GetSafeHwnd(), found->second) && settle();
        }
        if (verb == "job")
            return scriptJob(in);
        if (verb == "tab" || verb == "choose" || verb == "button")
            return rowStep(verb, in);
        std::string name;
        in >> name;
        CWnd* window = windowNamed(name);
        if (!window)
            return false;
        if (verb == "maximise") {
            // What the caption's maximise box sends.
            window->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
            return settle();
        }
        int x = 0, y = 0;
        if (!(in >> x >> y))
            return false;
        return pointerStep(verb, in, mfcUserScreenPoint(*window, x, y)) && settle();
    }

private:
    static bool pointerStep(const std::string& verb, std::istringstream& in, POINT at)
    {
        if (verb == "move")
            return mfcUserMouseMove(at);
        if (verb == "click")
            return mfcUserMouseMove(at) && mfcUserClickAt(at);
        if (verb == "doubleclick")
            return mfcUserMouseMove(at) && mfcUserDoubleClick(at);
        if (verb == "rightclick")
            return mfcUserMouseMove(at) && mfcUserRightClick(at);
        if (verb == "wheel") {
            int notches = 0;
            in >> notches;
            bool done = mfcUserMouseMove(at);
            for (int i = 0; i < std::abs(notches); ++i)
                done = mfcUserWheel(at, notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA) && done;
            return done;
        }
        return false;
    }

    std::string numbered()
    {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d_", ++m_shot);
        return prefix;
    }

    bool scriptJob(std::istringstream& in)
    {
        int kind = 0, finalState = 0, result = 0;
        std::string list;
        if (!(in >> kind >> list >> finalState >> result))
            return false;
        std::vector<int> progress;
        std::istringstream values(list);
        for (std::string value; std::getline(values, value, ',');)
            progress.push_back(std::atoi(value.c_str()));
        using ScriptJob = void (*)(int, const int*, int, int, int);
        auto set = reinterpret_cast<ScriptJob>(dlsym(m_sdk, "FakeSdk_ScriptJob"));
        if (set)
            set(kind, progress.data(), int(progress.size()), finalState, result);
        return set != nullptr;
    }

    // Tab, combo and button rows of the options window, acted on in its own thread.
    bool rowStep(const std::string& verb, std::istringstream& in)
    {
        CCamOpt* options = HostBridgeWrap().Options();
        int entry = 0;
        if (!options || (verb == "choose" && !(in >> entry)))
            return false;
        std::string rest;
        std::getline(in >> std::ws, rest);
        if (verb == "tab")
            return onWindowThread([options, rest] { return clickTab(*options, rest); }, true);
        const size_t bar = rest.find('|');
        if (bar == std::string::npos)
            return false;
        const std::string group = rest.substr(0, bar);
        const std::string name = rest.substr(bar + 1);
        if (verb == "choose")
            return onWindowThread([=] {
                CParamItem* item = nullptr;
                POINT at{};
                if (!rowValuePoint(*options, group, name, item, at))
                    return false;
                mfcUserClickAt(at);
                auto* combo = dynamic_cast<CParamItemCombo*>(item);
                if (!combo || entry < 0 || entry >= combo->GetCount())
                    return false;
                combo->UserChoose(entry);
                return true;
            }, true);
        // The button's work may run a modal loop: find the row first, then click without waiting.
        auto at = std::make_shared<POINT>();
        if (!onWindowThread([=] {
                CParamItem* item = nullptr;
                return rowValuePoint(*options, group, name, item, *at) && item->Kind() == PITEM_BUTTON;
            }, true))
            return false;
        return onWindowThread([at] { return mfcUserClickAt(*at); }, false);
    }

    std::string m_shots;
    void* m_sdk;
    int m_shot = 0;
};

int usage()
{
    std::fprintf(stderr, "usage: hostbridge_ui_demo [--script FILE] [--shots DIR] [--view]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const char* script = nullptr;
    std::string shots;
    bool view = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--view")
            view = true;
        else if (i + 1 < argc && option == "--script")
            script = argv[++i];
        else if (i + 1 < argc && option == "--shots")
            shots = argv[++i];
        else
            return usage();
    }
    if (!shots.empty())
        mkdir(shots.c_str(), 0755);

    // A fresh folder holds the fake SDK as libVexcam.so, the profile and the option file, so
    // that no placement of an earlier run moves the windows. It goes under TMPDIR, so that a caller
    // that kills the demo can remove it with its own temporary folder.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hostbridge_ui_demoXXXXXX";
    if (!mkdtemp(pattern.data()))
        return 1;
    const std::string folder = pattern;
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    mkdir((folder + "/config").c_str(), 0700);
    mkdir((folder + "/sdk").c_str(), 0700);
    const std::string sdkPath = folder + "/sdk/libVexcam.so";
    const std::string options = folder + "/HostBridge.ini";
    if (!copyFile(DEMO_FAKESDK, sdkPath) || !copyFile(DEMO_OPTIONS, options)) {
        std::fprintf(stderr, "cannot prepare %s\n", folder.c_str());
        return 1;
    }
    WritePrivateProfileStringA("Vexcam", "CamWrapVltPath", (folder + "/sdk").c_str(), win32ProfileFile("win").c_str());
    void* sdk = dlopen(sdkPath.c_str(), RTLD_NOW);
    if (!sdk)
        return 1;
    using SetCamera = void (*)(int, int, int, int, int);
    using SetMotion = void (*)(int);
    reinterpret_cast<SetCamera>(dlsym(sdk, "FakeSdk_SetCamera"))(1, kFrameWidth, kFrameHeight, 2, 33);
    // The camera answers for its exposure time as a camera does (unscripted, the fake answers
    // none): 2500 us, what its frames carry, and no shorter, so that the start-up's automatic
    // setup leaves it there. The "Exp. time" row, which moves only by more than 0.01 s, then
    // shows the same whether a frame or the camera answered first.
    using SetParameter = void (*)(uint32_t, const double*, int, double, double);
    const double exposureUs = 2500.0;
    reinterpret_cast<SetParameter>(dlsym(sdk, "FakeSdk_SetParameter"))(ParameterIdImageCaptureExposureTimeUsec,
                                                                        &exposureUs, 1, exposureUs, 2000000.0);
    if (view)
        reinterpret_cast<SetMotion>(dlsym(sdk, "FakeSdk_SetMotion"))(kViewMotion);

    int status = 0;
    if (!Create(nullptr, 0, options.c_str(), kFrameWidth, kFrameHeight, 2, 24) || !Start(true)) {
        std::fprintf(stderr, "the bridge did not start\n");
        status = 1;
    }
    if (status == 0) {
        // What the host's "show options" command does.
        HostBridgeWrap().Options()->ShowWindow(SW_SHOW);
        // Showing opens the preview through a posted command.
        if (!settle())
            status = 1;
        if (status == 0 && script) {
            std::ifstream in(script);
            if (!in) {
                std::fprintf(stderr, "cannot read the script %s\n", script);
                status = 1;
            }
            Script steps(shots, sdk);
            std::string line;
            for (int number = 1; status == 0 && std::getline(in, line); ++number)
                if (!steps.run(line)) {
                    std::fprintf(stderr, "script line %d failed: %s\n", number, line.c_str());
                    status = 1;
                }
        }
    }
    if (status == 0 && view) {
        // SIGUSR1 stops the frames and writes the windows as they then are ("final_" shots), so a
        // screenshot of the viewer can be held against them. SIGUSR2 presses Escape in the topmost
        // window (a job's progress window ends its job) and closes the viewer once it is gone.
        std::signal(SIGUSR1, [](int) { g_freeze = true; });
        std::signal(SIGUSR2, [](int) { g_escape = true; });
        HWND escaped = nullptr;
        status = mfcShowViewer(argc, argv, [&shots, &escaped] {
            if (g_escape.exchange(false) && (escaped = topmostWindow()))
                PostMessageA(escaped, WM_KEYDOWN, VK_ESCAPE, 0);
            if (escaped && !IsWindow(escaped))
                QCoreApplication::quit();
            if (!g_freeze.exchange(false))
                return;
            // Stopping also ends the camera's job: a running job has stopped the frames already.
            if (HostBridgeWrap().m_live) {
                Stop();
                // The stop posts the toolbar's new state to the options window's thread.
                settle();
            }
            writeShots(shots.empty() ? "." : shots, "final_");
            mfcNotifyDamage();
            // The screen point the viewer shows at its top-left corner.
            const RECT area = mfcScreenArea();
            std::printf("origin %ld %ld\nfrozen\n", long(area.left), long(area.top));
            std::fflush(stdout);
        });
    }
    Delete();
    dlclose(sdk);
    std::system(("rm -rf '" + folder + "'").c_str());
    return status;
}
