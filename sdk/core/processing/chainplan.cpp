/*
 * Plans how an image moves between two buffers through the post-processing steps: each copying
 * step swaps them, and the start follows from the parity of copyingSteps. That number must equal
 * the count of false inPlace entries, or the last copy misses buffer 0.
 */
#include "processing/chainplan.h"

bool chainStartsFromRaw(int32_t developFormat, int32_t requestedFormat, int32_t bits)
{
    return developFormat == 1 || developFormat == 6
           || (bits >= 1 && bits <= 8 && requestedFormat == 4 && developFormat == 4)
           || (bits >= 9 && bits <= 16 && requestedFormat == 5 && developFormat == 5);
}

int32_t planChain(int32_t copyingSteps, bool fromRaw, const bool* inPlace, const bool* formatConversion,
                  int32_t steps, ChainLink* links)
{
    const int32_t n = copyingSteps;
    const int32_t start = fromRaw ? 2 : n % 2;
    // From raw, two copying steps run 2, 1, 0 and three run 2, 0, 1, 0.
    const int32_t firstFromRaw = n % 2 == 0 && n >= 2 ? 1 : 0;
    int32_t current = start;
    for (int32_t k = 0; k < steps; ++k) {
        // Without copying steps the conversion copies the raw samples out, whatever it says.
        const bool copies = !inPlace[k] || (current == 2 && n == 0 && formatConversion[k]);
        if (!copies) {
            links[k] = {current, current};
            continue;
        }
        const int32_t next = current == 2 ? firstFromRaw : 1 - current;
        links[k] = {current, next};
        current = next;
    }
    return start;
}
