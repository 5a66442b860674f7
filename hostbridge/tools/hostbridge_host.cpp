// A capture host in a few lines: loads the bridge beside this program (or --bridge), creates the
// camera wrapper, captures, prints picture numbers and the frame shape, and saves the newest frame.
// --comcmd sends command codes through ComInfo from a host window that takes the single-capture
// notice as a capture host does. With --module it opens a path as the toolkit's image source
// instead and reports what it got.
#include "camimage.h"
#include "hostbridge.h"
#include "mfcuser32.h"
#include "win32window.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Bridge
{
    bool (*create)(void*, int, const char*, int, int, int, int);
    bool (*remove)();
    bool (*start)(bool);
    void (*stop)();
    unsigned char* (*frame)(int);
    void (*dimension)(int*, int*, int*);
    int (*picNum)();
    bool (*comInfo)(HWND, RECT, uint32_t, intptr_t);
};

Bridge g_bridge{};

// The bridge tells the host window with command 1005 that a single capture is ready; the host
// then fetches the frame's shape (which ends the bridge's hand-over wait) and the frame.
LRESULT hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND || wParam != 1005)
        return DefWindowProcA(window, message, wParam, lParam);
    int w = 0, h = 0, bits = 0;
    g_bridge.dimension(&w, &h, &bits);
    const unsigned char* pixels = g_bridge.frame(0);
    printf("picture %d %d %d %s\n", w, h, bits, pixels ? "frame" : "no frame");
    fflush(stdout);
    return 0;
}

HWND createHostWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = hostWindowProc;
    wc.lpszClassName = "HostBridgeHostWindow";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "hostbridge_host", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

// The code of an EX_* name or a number; false for neither.
bool commandCode(const std::string& name, uint32_t* code)
{
    const auto named = [&](const auto& table) {
        for (const HostBridgeCommand& c : table)
            if (name == c.name)
                return *code = c.code, true;
        return false;
    };
    if (named(kHostBridgeCommands) || named(kHostBridgeNumberCommands))
        return true;
    char* end = nullptr;
    const unsigned long number = strtoul(name.c_str(), &end, 0);
    *code = uint32_t(number);
    return !name.empty() && *end == 0;
}

// Sends one "NAME[=VALUE]" through ComInfo: the value goes as the code's table says (text, double,
// int or number); prints "NAME RESULT" and then any answer.
bool sendCommand(HWND host, const std::string& argument)
{
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const bool given = equals != std::string::npos;
    const std::string text = given ? argument.substr(equals + 1) : std::string();
    uint32_t code = 0;
    if (!commandCode(name, &code)) {
        fprintf(stderr, "hostbridge_host: unknown command %s\n", name.c_str());
        return false;
    }
    const HostBridgeCommand* command = HostBridgeCommandOf(code);
    const HostBridgeValue kind = command ? command->value : HostValueNumber;
    std::vector<char> answer(HOSTBRIDGE_COMINFO_TEXT_MAX, 0);
    double real = atof(text.c_str());
    int whole = atoi(text.c_str());
    intptr_t value = 0;
    switch (kind) {
    case HostValueTextOut:
        value = intptr_t(answer.data());
        break;
    case HostValueText:
        value = intptr_t(text.c_str());
        break;
    case HostValueDouble:
        value = intptr_t(&real);
        break;
    case HostValueInt:
        value = intptr_t(&whole);
        break;
    case HostValueNumber:
        // A whole code of the table needs some value; the others go as given (0 by default).
        value = given ? intptr_t(strtol(text.c_str(), nullptr, 0)) : command ? 1 : 0;
        break;
    }
    const bool result = g_bridge.comInfo(host, RECT{0, 0, 0, 0}, code, value);
    printf("%s %d\n", name.c_str(), result ? 1 : 0);
    if (command && command->query) {
        if (kind == HostValueTextOut)
            printf("%s\n", answer.data());
        else if (kind == HostValueDouble)
            printf("%f\n", real);
        else if (kind == HostValueInt)
            printf("%d\n", whole);
    }
    fflush(stdout);
    return true;
}

std::string besideProgram(const char* file)
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return file;
    path[n] = 0;
    std::string folder(path);
    return folder.substr(0, folder.rfind('/') + 1) + "../lib/" + file;
}

template<class F>
bool bind(void* module, const char* name, F& target)
{
    target = reinterpret_cast<F>(dlsym(module, name));
    if (!target)
        fprintf(stderr, "hostbridge_host: the bridge lacks %s\n", name);
    return target != nullptr;
}

void put16(FILE* f, uint16_t v) { fwrite(&v, 2, 1, f); }
void put32(FILE* f, uint32_t v) { fwrite(&v, 4, 1, f); }

// A BMP with a top-down header, so the frame buffer's rows go out as they lie.
bool saveBmp(const char* file, const unsigned char* pixels, int width, int height, int bits)
{
    const uint32_t palette = bits == 8 ? 256 * 4 : 0;
    const uint32_t image = uint32_t(width) * uint32_t(height) * uint32_t(bits / 8);
    FILE* f = fopen(file, "wb");
    if (!f)
        return false;
    put16(f, 0x4D42);
    put32(f, 54 + palette + image);
    put32(f, 0);
    put32(f, 54 + palette);
    put32(f, 40);
    put32(f, uint32_t(width));
    put32(f, uint32_t(-height));
    put16(f, 1);
    put16(f, uint16_t(bits));
    put32(f, 0);
    put32(f, image);
    put32(f, 1000);
    put32(f, 1000);
    put32(f, bits == 8 ? 256 : 0);
    put32(f, 0);
    for (uint32_t i = 0; i < palette / 4; ++i)
        put32(f, i * 0x010101u);
    const bool ok = fwrite(pixels, 1, image, f) == image;
    return fclose(f) == 0 && ok;
}

int usage()
{
    fprintf(stderr, "usage: hostbridge_host [--bridge FILE] [--settings FILE] --create WxHxBITS [--start] "
                    "[--frames N] [--save FILE.bmp] [--verbose] [--comcmd NAME[=VALUE]]... [--module PATH]\n");
    return 2;
}

// Prints "kind K size W H B" and, with a camera, "newest N yes|no" once a picture has come
// (after 10 s without one, the picture number it has).
int openModule(const char* path, int width, int height, int bits)
{
    Dib* source = nullptr;
    if (!OpenImageSource(&source, path, KitSourceArgs{width, height, bits, nullptr, 0, 2})) {
        fprintf(stderr, "hostbridge_host: %s does not open\n", path);
        return 1;
    }
    int w = 0, h = 0, bpp = 0;
    source->GetSize(&w, &h, &bpp);
    printf("kind %d size %d %d %d\n", source->SourceKind(), w, h, bpp);
    CCamImage* image = source->SourceKind() == KitSourceAvi || source->SourceKind() == KitSourceSequence
                           ? nullptr
                           : static_cast<CCamImage*>(source);
    if (image && image->Camera()) {
        for (int idle = 0; image->FrameIndex() == 0 && idle < 1000; ++idle)
            usleep(10000);
        const int newest = image->FrameIndex();
        const uint8_t* pixels = image->GetFrame(INT_MAX, 0);
        printf("newest %d %s\n", newest, pixels && pixels == image->Camera()->GetFrame(newest) ? "yes" : "no");
        image->StopCamera();
    }
    CloseImageSource(source);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string bridgeFile = besideProgram("libHostBridge.so");
    std::string settings = "HostBridge.ini";
    const char* save = nullptr;
    int width = 0, height = 0, bits = 0, frames = 0;
    bool start = false;
    const char* module = nullptr;
    bool verbose = false;
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!strcmp(argv[i], "--bridge") && hasValue)
            bridgeFile = argv[++i];
        else if (!strcmp(argv[i], "--settings") && hasValue)
            settings = argv[++i];
        else if (!strcmp(argv[i], "--create") && hasValue) {
            if (sscanf(argv[++i], "%dx%dx%d", &width, &height, &bits) != 3)
                return usage();
        } else if (!strcmp(argv[i], "--start"))
            start = true;
        else if (!strcmp(argv[i], "--frames") && hasValue)
            frames = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--save") && hasValue)
            save = argv[++i];
        else if (!strcmp(argv[i], "--module") && hasValue)
            module = argv[++i];
        else if (!strcmp(argv[i], "--comcmd") && hasValue)
            commands.push_back(argv[++i]);
        else if (!strcmp(argv[i], "--verbose"))
            verbose = true;
        else
            return usage();
    }
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 24))
        return usage();
    if (module)
        return openModule(module, width, height, bits);

    void* bridge = dlopen(bridgeFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!bridge) {
        fprintf(stderr, "hostbridge_host: %s\n", dlerror());
        return 1;
    }
    Bridge& b = g_bridge;
    if (!bind(bridge, "Create", b.create) || !bind(bridge, "Delete", b.remove) || !bind(bridge, "Start", b.start)
        || !bind(bridge, "Stop", b.stop) || !bind(bridge, "GetFrame", b.frame)
        || !bind(bridge, "GetDimension", b.dimension) || !bind(bridge, "GetPicNum", b.picNum)
        || !bind(bridge, "ComInfo", b.comInfo))
        return 1;
    HWND host = createHostWindow();
    if (!b.create(host, 0, settings.c_str(), width, height, 2, bits)) {
        fprintf(stderr, "hostbridge_host: Create failed\n");
        return 1;
    }
    int result = 0;
    if (verbose)
        b.comInfo(nullptr, RECT{0, 0, 0, 0}, EX_SHOWCONSOLE, 1);
    if (start && !b.start(true)) {
        fprintf(stderr, "hostbridge_host: Start failed\n");
        result = 1;
    }
    for (const std::string& command : commands)
        if (result == 0 && !sendCommand(host, command))
            result = 1;
    // Each new picture number once; gives up when nothing new comes for 10 s.
    int last = b.picNum();
    for (int seen = 0, idle = 0; result == 0 && seen < frames && idle < 1000;) {
        const int now = b.picNum();
        if (now != last) {
            printf("%d\n", now);
            last = now;
            ++seen;
            idle = 0;
        } else {
            usleep(10000);
            ++idle;
        }
    }
    int w = 0, h = 0, bpp = 0;
    b.dimension(&w, &h, &bpp);
    printf("%d %d %d\n", w, h, bpp);
    if (save) {
        const unsigned char* pixels = b.frame(0);
        if (!pixels || !saveBmp(save, pixels, w, h, bpp)) {
            fprintf(stderr, "hostbridge_host: no frame saved to %s\n", save);
            result = 1;
        }
    }
    b.stop();
    b.remove();
    DestroyWindow(host);
    dlclose(bridge);
    return result;
}
