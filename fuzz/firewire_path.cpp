// A 1394 device-interface path as a device-change notification or the bus driver hands it over:
// the node id is read on a current and on a legacy system, and the expected-id form agrees.
#include "fireids.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    for (const DWORD major : {5u, 6u, 10u}) {
        OSVERSIONINFOA os{};
        os.dwOSVersionInfoSize = sizeof os;
        os.dwMajorVersion = major;
        os.dwMinorVersion = 1;
        uint64_t id = 0;
        const bool ok = MyGet1394GUID(path.c_str(), &id, &os);
        char tokens[1320];
        if (ok != MyGet1394GUID(path.c_str(), id, tokens, sizeof tokens, &os))
            abort();
        if (ok && path.size() > 255)
            abort();
    }
    return 0;
}
