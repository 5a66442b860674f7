// A capture host in a few lines: loads the bridge beside this program (or --bridge), creates the
// camera wrapper, captures, prints picture numbers and the frame shape, and saves the newest frame.
// With --module it opens a path as the toolkit's image source instead and reports what it got.
#include "camimage.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
};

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
                    "[--frames N] [--save FILE.bmp] [--module PATH]\n");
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
    Bridge b{};
    if (!bind(bridge, "Create", b.create) || !bind(bridge, "Delete", b.remove) || !bind(bridge, "Start", b.start)
        || !bind(bridge, "Stop", b.stop) || !bind(bridge, "GetFrame", b.frame)
        || !bind(bridge, "GetDimension", b.dimension) || !bind(bridge, "GetPicNum", b.picNum))
        return 1;
    if (!b.create(nullptr, 0, settings.c_str(), width, height, 2, bits)) {
        fprintf(stderr, "hostbridge_host: Create failed\n");
        return 1;
    }
    int result = 0;
    if (start && !b.start(true)) {
        fprintf(stderr, "hostbridge_host: Start failed\n");
        result = 1;
    }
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
    dlclose(bridge);
    return result;
}
