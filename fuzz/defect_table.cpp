// The 16-bit defect table a camera keeps, as read from the camera's memory (words in either byte
// order); the list read is then sorted and packed into a table again.
#include "core/cblemishpixel2.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint16_t> words(size / sizeof(std::uint16_t));
    if (!words.empty())
        std::memcpy(words.data(), data, words.size() * sizeof(std::uint16_t));
    CBlemishPixel2 list(10000);
    if (list.LeseBinaer(std::int32_t(words.size()), words.data()) != 0)
        return 0;
    list.SortiereUndBereinige();
    const int needed = list.SchreibeBinaer(0, nullptr);
    if (needed < 0 && -needed < (1 << 24)) {
        std::vector<std::uint16_t> again(std::size_t(-needed));
        list.SchreibeBinaer(std::int32_t(again.size()), again.data());
    }
    return 0;
}
