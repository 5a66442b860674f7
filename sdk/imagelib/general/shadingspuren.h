#pragma once
// The 16-bit white-shading kernels' 32-bit form in vector lanes: v = ((p - b) x f >> s) + o,
// the quotient rounded toward minus infinity and its magnitude cut at 2^20, clipped to
// 0 .. obergrenze, where b is the black image's sample or, without one, a constant.

#include <cstdint>

// Corrects the whole vectors of pixels from the start of n in place and returns how many it
// took; the caller's scalar loop does the rest. None under the scalar instruction-set choice.
// Only for 1 <= s <= 30, 0 <= o <= 65535 and 0 <= obergrenze <= 65535.
std::int64_t WeissKorrekturSpuren(std::uint16_t* p, const std::uint16_t* schwarz, std::uint16_t abzug,
                                  const std::uint16_t* faktoren, int s, std::int32_t o, std::int32_t obergrenze,
                                  std::int64_t n);

// One instruction set's form of it (for the vector sources).
using WeissKorrekturKern = std::int64_t (*)(std::uint16_t* p, const std::uint16_t* schwarz, std::uint16_t abzug,
                                            const std::uint16_t* faktoren, int s, std::int32_t o,
                                            std::int32_t obergrenze, std::int64_t n);
