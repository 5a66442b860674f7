#pragma once
// The 16-bit defect table that the cameras keep: versions 0, 1 and 2 (3 is read as well).

#include "defektlistensicht.h"

#include <cstdint>

// Returns the number of words N written, or -N when the capacity is smaller.
int SchreibeDefektTabelle(const DefektListenSicht& liste, std::int32_t capacity, std::uint16_t* words);
// 0 read; -1 format or version not accepted; -2 the table is shorter than its header needs.
int LeseDefektTabelle(const DefektListenSicht& liste, std::int32_t wordCount, const std::uint16_t* words);
