#include "devicechange.h"
#include "elfsymbols.h"
#include "firec.h"
#include "firecamvmanager.h"
#include "openmpruntime.h"
#include "simfixture.h"
#include "win32.h"

#include <cxxabi.h>
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

namespace {
int threadCount()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

// Waits (bounded) until the process is back to n threads: a joined thread leaves the task list
// a moment after its handle is signalled.
int settleThreads(int n)
{
    for (int i = 0; i < 2000 && threadCount() != n; ++i)
        Sleep(1);
    return threadCount();
}

void ignoreEvent(unsigned, void*, unsigned, unsigned, uint64_t) {}

// libVexcam as a host loads it: by absolute path with dlopen; its FireC_ functions are hidden,
// so they are found through the file's full symbol table.
class LoadedVexcam
{
public:
    LoadedVexcam() : mHandle(dlopen(VEXCAM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL))
    {
        link_map* map = nullptr;
        if (mHandle && dlinfo(mHandle, RTLD_DI_LINKMAP, &map) == 0)
            mBase = map->l_addr;
    }
    ~LoadedVexcam() { unload(); }
    bool loaded() const { return mHandle && mBase; }
    int unload()
    {
        const int r = mHandle ? dlclose(mHandle) : 0;
        mHandle = nullptr;
        return r;
    }
    // The symbol whose readable name starts with prefix ("FireC_Init(" for the function).
    template <class T>
    T* find(const std::string& prefix) const
    {
        for (const auto& [symbol, offset] : symbols()) {
            int status = 0;
            char* plain = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
            const bool match = status == 0 && std::string(plain).rfind(prefix, 0) == 0;
            free(plain);
            if (match)
                return reinterpret_cast<T*>(mBase + offset);
        }
        return nullptr;
    }
    template <class F>
    F* function(const char* name) const
    {
        return find<F>(std::string(name) + "(");
    }

private:
    static const std::map<std::string, uint64_t>& symbols()
    {
        static const auto table = readElfSymbols(VEXCAM_LIBRARY_PATH);
        return table;
    }
    void* mHandle;
    uintptr_t mBase = 0;
};
} // namespace

// A host that unloads libVexcam without FireC_Exit: the unload ends the notification thread and
// the connections' threads, releases every device registration and address range, and the
// library loads and works again.
TEST_F(SimBusFixture, UnloadingWithoutExitEndsTheThreadsAndReleasesEverything)
{
    win32SetClockFactor(50.0);
    auto camera = bus->addCamera(vendorANode(1), kTestClass);
    camera->setSequence({{1, 1, 4, false}}, 1024);
    const int threads = threadCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LoadedVexcam lib;
        ASSERT_TRUE(lib.loaded());
        // The outside USB 2.0 module beside it, so both administrations exist.
        win32SetModuleFile("FireCamV.dll", USBCAMV_TEST_FOLDER "/usbcamv_initonly/libVexcam.so");
        auto init = lib.function<decltype(FireC_Init)>("FireC_Init");
        auto connect = lib.function<decltype(FireC_ConnectCamera)>("FireC_ConnectCamera");
        auto command = lib.function<decltype(FireC_OperateCommand)>("FireC_OperateCommand");
        ASSERT_TRUE(init && connect && command);
        ASSERT_EQ(init(ignoreEvent, nullptr), 0);
        EXPECT_GT(devicechangeRegistrations(), 0);
        const auto* manager = lib.find<FireCamVManager>("(anonymous namespace)::g_manager");
        ASSERT_NE(manager, nullptr);
        EXPECT_NE(manager->mAdmins[1], nullptr);
        ASSERT_EQ(connect(camera->nodeId(), nullptr, nullptr), 0);
        uint8_t answer[128];
        CommandRecord r{};
        r.command[0] = 0x0B;
        r.answer = answer;
        r.timeoutMs = 1000;
        EXPECT_EQ(command(camera->nodeId(), &r), 0);
        EXPECT_GT(threadCount(), threads);

        EXPECT_EQ(lib.unload(), 0);
        EXPECT_EQ(dlopen(VEXCAM_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr); // really gone
        EXPECT_EQ(devicechangeRegistrations(), 0);
        EXPECT_EQ(settleThreads(threads), threads);
        std::lock_guard<std::mutex> lock(bus->mutex());
        EXPECT_TRUE(bus->ranges().empty());
        EXPECT_TRUE(bus->channels().empty());
    }
    win32SetClockFactor(1.0);
}
