#pragma once

#include "pixengine_export.h"

#include <cstdint>

namespace pixengine {

// Counts the whole-frame copies of the live road, so that its benchmark can report copies per
// shown frame. One relaxed increment per copy: nothing beside a frame-sized memcpy.
PIXENGINE_EXPORT void countFrameCopy();
PIXENGINE_EXPORT std::uint64_t frameCopies();

} // namespace pixengine
