// The word form of the processing-parameter blocks, as LeseBinaer receives it (32-bit words in
// either byte order); the list read is then packed again and sorted.
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::int32_t> words(size / sizeof(std::int32_t));
    if (!words.empty())
        std::memcpy(words.data(), data, words.size() * sizeof(std::int32_t));
    ProzessPrmListe2 list;
    list.LeseBinaer(std::int32_t(words.size()), words.data());

    const int needed = list.BinaerGroesse();
    if (needed > 0 && needed < (1 << 24)) {
        std::vector<std::int32_t> again(static_cast<std::size_t>(needed));
        list.SchreibeBinaer(std::int32_t(again.size()), again.data());
    }
    list.Sortiere();
    ProzessPrm block;
    list.InterpoliereBlock(0, 0, &block);
    return 0;
}
