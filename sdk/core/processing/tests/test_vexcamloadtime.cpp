#include "core/processing/autoexposure/exposurefactors.h"
#include "core/processing/filter/orientationtable.h"
#include "core/processing/processingparametertables.h"
#include "core/processing/resultimagetable.h"
#include "elfsymbols.h"
#include "lumidorfirewire/t27base/t27modetables.h"
#include "lumidorusbabs/common/optiluxfunctionnames.h"
#include "lumidorusbabs/common/usbabsmodeltable.h"
#include "openmpruntime.h"
#include "uusb/addon_fx3/usb30fx3modeltable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

// libVexcam as a program sees it: loaded with dlopen, its tables found through the file's full
// symbol table, since none of them is exported.
class LoadedVexcam
{
public:
    explicit LoadedVexcam(const std::map<std::string, uint64_t>& symbols) : mSymbols(symbols)
    {
        mHandle = dlopen(VEXCAM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        link_map* map = nullptr;
        if (mHandle && dlinfo(mHandle, RTLD_DI_LINKMAP, &map) == 0)
            mBase = map->l_addr;
    }
    ~LoadedVexcam()
    {
        if (mHandle)
            dlclose(mHandle);
    }
    LoadedVexcam(const LoadedVexcam&) = delete;
    LoadedVexcam& operator=(const LoadedVexcam&) = delete;

    bool loaded() const { return mHandle && mBase; }

    template <class T>
    const T* table(const std::string& name) const
    {
        const auto it = mSymbols.find(name);
        return it == mSymbols.end() ? nullptr : reinterpret_cast<const T*>(mBase + it->second);
    }

    template <class F>
    F* exported(const char* name) const
    {
        return reinterpret_cast<F*>(dlsym(mHandle, name));
    }

private:
    const std::map<std::string, uint64_t>& mSymbols;
    void* mHandle = nullptr;
    uintptr_t mBase = 0;
};

// Every table of the load phase, complete.
void expectTablesComplete(const LoadedVexcam& lib)
{
    const auto* general = lib.table<ProcessingTable>("kProcessingGeneralTable");
    ASSERT_NE(general, nullptr);
    ASSERT_EQ(general->count, 12);
    EXPECT_EQ(general->rows[0].id, 0x20000200u);
    EXPECT_EQ(general->rows[11].id, 0x10000267u);
    const auto* colour = lib.table<ProcessingValueList>("kOutputFormatsColour");
    ASSERT_NE(colour, nullptr);
    ASSERT_EQ(colour->count, 7);
    EXPECT_EQ(colour->values[6], 8);

    const auto* result = lib.table<ResultImageParameterRow>("kResultImageTable");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result[3].descriptor.id, 0x20000000u);
    EXPECT_EQ(result[3].storedPosition, static_cast<int32_t>(offsetof(ResultImageInfo, exposureTimeUsec)));
    EXPECT_EQ(result[41].descriptor.id, 0x20000087u);

    const auto* models = lib.table<Usb30Fx3ModelRecord>("kUsb30Fx3ModelTable");
    ASSERT_NE(models, nullptr);
    EXPECT_STREQ(models[2].modelName, "QUILMA");
    ASSERT_NE(models[2].defaultParameterSet, nullptr);
    EXPECT_EQ(std::strncmp(models[2].defaultParameterSet, "Log\r\n", 5), 0);
    EXPECT_EQ(models[2].derivedModes[1].height, 1440);

    const auto* t27 = lib.table<T27ModeEntry>("kT27ModeTable");
    ASSERT_NE(t27, nullptr);
    EXPECT_EQ(t27[1].shading, 1);
    EXPECT_STREQ(t27[10].name, "4080 x 3060 - 36 shot");
    const auto* usbAbs = lib.table<UsbAbsModelRecord>("kUsbAbsModels");
    ASSERT_NE(usbAbs, nullptr);
    EXPECT_STREQ(usbAbs[2].modelName, "J4W USB");
    EXPECT_EQ(usbAbs[0].modeCount, 10);
    const auto* names = lib.table<const char*>("kOptiluxApiFunctionNames");
    ASSERT_NE(names, nullptr);
    EXPECT_STREQ(names[54], "IsNoError");

    const auto* orientation = lib.table<OrientationEntry>("OrientationTable");
    ASSERT_NE(orientation, nullptr);
    EXPECT_TRUE(orientation[2].swapsAxes);
    const auto* factor = lib.table<double>("kExposureFactor10Pow001");
    ASSERT_NE(factor, nullptr);
    EXPECT_EQ(*factor, std::pow(10.0, 0.01));

    // The toolkit's debug log exists from load on.
    const auto* debugLog = lib.table<void*>("_ZN12_GLOBAL__N_19gInstanceE");
    ASSERT_NE(debugLog, nullptr);
    EXPECT_NE(*debugLog, nullptr);

    // The tone-mapping tables are in the library only once a filter uses them.
    if (const auto* logTable = lib.table<double>("LogTabelle")) {
        EXPECT_EQ(logTable[0], -12.0);
        EXPECT_EQ(logTable[1], 0.0);
        const auto* powerTable = lib.table<double>("PotenzTabelle");
        ASSERT_NE(powerTable, nullptr);
        EXPECT_EQ(powerTable[2], 2.0);
    }
}

TEST(VexcamLoadTimeTest, TablesAreCompleteBeforeTheFirstExportOnEveryLoad)
{
    const std::map<std::string, uint64_t> symbols = readElfSymbols(VEXCAM_LIBRARY_PATH);
    ASSERT_FALSE(symbols.empty()) << VEXCAM_LIBRARY_PATH;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        LoadedVexcam lib(symbols);
        ASSERT_TRUE(lib.loaded()) << dlerror();
        expectTablesComplete(lib);
        auto* getVersion = lib.exported<int32_t(char*, int32_t)>("Vexcam_GetVersion");
        ASSERT_NE(getVersion, nullptr);
        char version[64] = {};
        EXPECT_EQ(getVersion(version, sizeof version), 0);
        expectTablesComplete(lib);
    }
}

} // namespace
