// A defect-list text file of one generation (DEFECT_GENERATION 0, 1 or 2), read from disk by the
// list of that generation; the list read is then sorted and written as a file and as a table.
#include "core/cblemishpixel.h"
#include "core/cblemishpixel1.h"
#include "core/cblemishpixel2.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

#if DEFECT_GENERATION == 0
using Liste = CBlemishPixel;
#elif DEFECT_GENERATION == 1
using Liste = CBlemishPixel1;
#else
using Liste = CBlemishPixel2;
#endif

// A private folder for the run, removed at exit; in memory where the system offers it, as the
// writer flushes its file to disk.
struct Folder
{
    Folder()
    {
        std::error_code ignored;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kestrix-defects-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        path = made ? made : ".";
        owned = made != nullptr;
    }
    ~Folder()
    {
        std::error_code ignored;
        if (owned)
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
    bool owned = false;
};

const std::string& folder()
{
    static const Folder instance;
    return instance.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(folder() + "/defekte.txt", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    Liste list(10000);
    if (list.LeseDatei("defekte.txt", folder()) == -1)
        return 0;
    list.SortiereUndBereinige();
    list.SchreibeDatei("geschrieben.txt", folder());
    const int needed = list.SchreibeBinaer(0, nullptr);
    if (needed < 0 && -needed < (1 << 24)) {
        std::vector<std::uint16_t> words(std::size_t(-needed));
        list.SchreibeBinaer(std::int32_t(words.size()), words.data());
    }
    return 0;
}
