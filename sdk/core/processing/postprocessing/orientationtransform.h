#pragma once

#include <cstdint>

// Copies a width x height image into `destination` in the orientation of `code` (0 to 7 of the
// orientation table), pixels of 1, 2, 3, 4 or 6 bytes kept whole. A code without a transform,
// or not in the table, writes nothing. The destination rows are cut into `parts` ranges run by
// the strip run (the calling thread and the free cores); the destination holds width x height
// pixels and must not overlap the source.
void transformOrientation(int32_t code, const void* source, uint32_t width, uint32_t height,
                          uint32_t bytesPerPixel, void* destination, uint32_t parts);
