// The full-screen window's stored placement, as the profile holds it (hex text): read back when
// the window leaves full screen, applied or refused, then the window is sized and painted.
#include "afxwin.h"
#include "windowutil.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class Framed : public CWnd
{
public:
    BOOL make()
    {
        return CreateEx(0, "FuzzLens", "Preview", WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 100, 80,
                        800, 600, nullptr, 0);
    }
};

CWinApp& application()
{
    static CWinApp* app = [] {
        // The profile lives in a folder of this run only, removed when the run ends.
        static const std::string folder = "/tmp/fuzz_window_placement_" + std::to_string(getpid());
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(folder); });
        AfxWinInit(nullptr, nullptr, nullptr, 0);
        AfxGetApp()->SetRegistryKey("HostBridge");
        return AfxGetApp();
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CWinApp& app = application();
    // A profile line ends at its line break; the stored text is what comes before it.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find_first_of(std::string("\r\n\0", 3)));
    app.WriteProfileString("HostBridge", "VltCamLensFull", text.c_str());

    Framed window;
    if (!window.make())
        abort();
    CWindowUtil util;
    util.SetFullScreen(&window, false);
    RECT rect{};
    window.GetWindowRect(&rect);
    // Whatever was applied is a rectangle the window's users can size and paint.
    const long width = long(rect.right) - rect.left, height = long(rect.bottom) - rect.top;
    if (width < 0 || height < 0 || width > 65535 || height > 65535)
        abort();
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    window.DestroyWindow();
    return 0;
}
