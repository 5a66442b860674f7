#pragma once

#include <cstdint>

// Which buffer each post-processing step reads and writes: 0 the result image's memory, 1 the
// intermediate buffer, 2 the raw samples. The last copying step always writes buffer 0 and no
// step ever writes buffer 2.
struct ChainLink
{
    int32_t input;
    int32_t output;
};

// True when the chain starts from the raw samples: raw output, or grey of the raw's own depth
// developed in place (8-bit 4/4, 16-bit 5/5).
bool chainStartsFromRaw(int32_t developFormat, int32_t requestedFormat, int32_t bits);

// The links of `steps` steps for n copying steps; inPlace and formatConversion describe each
// step. Returns the buffer the development writes (the chain's start).
int32_t planChain(int32_t copyingSteps, bool fromRaw, const bool* inPlace, const bool* formatConversion,
                  int32_t steps, ChainLink* links);
