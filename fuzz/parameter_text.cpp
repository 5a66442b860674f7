// The text form of the processing-parameter blocks, as LeseText receives it (a zero-terminated
// text); the list read is then packed into words, unpacked, sorted and searched.
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ProzessPrmListe2 list;
    list.LeseText(std::int32_t(text.size()), text.c_str());

    const int needed = list.BinaerGroesse();
    if (needed > 0 && needed < (1 << 24)) {
        std::vector<std::int32_t> words(std::size_t(needed) + 1);
        const int written = list.SchreibeBinaer(std::int32_t(words.size()), words.data());
        if (written > 0) {
            ProzessPrmListe2 copy;
            copy.LeseBinaer(written, words.data());
        }
    }
    list.Sortiere();
    ProzessPrm block;
    list.SucheNaechsten(1, 1, &block);
    list.InterpoliereBlock(1, 1, &block);
    return 0;
}
