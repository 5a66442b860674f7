#pragma once
// Three 16-bit planes into interleaved 8-bit pixels through a table over every 16-bit sample:
// the last stage of a development into 8-bit pixels and the colour transformation into them.

#include <cstdint>

// n pixels of three bytes, the low bytes of the entries of erste[i], zweite[i] and dritte[i]
// at positions 0, 1 and 2 of pixel i; the table has an entry for every sample given. Nothing is
// written past pixel n.
void TabelleNachBytes(const std::uint16_t* erste, const std::uint16_t* zweite, const std::uint16_t* dritte,
                      std::uint8_t* b, std::int64_t n, const std::uint16_t* tabelle);
