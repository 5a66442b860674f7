#include "filterfixture.h"

#include "win32window.h"

#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

FakeBridge::FakeBridge(const std::string& variant)
{
    static int serial = 0;
    m_folder = fs::temp_directory_path() / ("capfilter-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    fs::copy_file(fs::path(FAKE_BRIDGE_DIR) / variant / "libHostBridge.so", m_folder / "libHostBridge.so");
    setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    fs::create_directories(m_folder / "data");
    // Held open, so the log outlives the filter's unloading.
    m_handle = dlopen((m_folder / "libHostBridge.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(dlerror());
    fn<void (*)()>("FakeBridge_Reset")();
}

FakeBridge::~FakeBridge()
{
    dlclose(m_handle);
    fs::remove_all(m_folder);
}

template <class Fn>
Fn FakeBridge::fn(const char* name) const
{
    return reinterpret_cast<Fn>(dlsym(m_handle, name));
}

std::string FakeBridge::log() const
{
    return fn<const char* (*)()>("FakeBridge_Log")();
}

int FakeBridge::count(const std::string& call) const
{
    const std::string all = "\n" + log();
    int n = 0;
    for (size_t at = all.find("\n" + call); at != std::string::npos; at = all.find("\n" + call, at + 1))
        ++n;
    return n;
}

int FakeBridge::frameCalls() const
{
    return fn<int (*)()>("FakeBridge_FrameCalls")();
}

void FakeBridge::setFrame(int width, int height, int bits, const unsigned char* pixels)
{
    fn<void (*)(int, int, int, const unsigned char*)>("FakeBridge_SetFrame")(width, height, bits, pixels);
}

void FakeBridge::setAdvance(bool advance)
{
    fn<void (*)(bool)>("FakeBridge_SetAdvance")(advance);
}

void FakeBridge::setPicture(int number)
{
    fn<bool (*)(int)>("SetPicNum")(number);
}

bool isWindowHandle(void* handle)
{
    return IsWindow(handle) != FALSE;
}
