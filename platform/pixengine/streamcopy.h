#pragma once

#include "pixengine_export.h"

#include <cstddef>

namespace pixengine {

// Copies `bytes` from `source` to both targets reading the source once. Large copies stream past
// the caches: a frame-sized copy does not stay cached for its reader anyway, and written through
// the caches each target line would be read before it is overwritten.
PIXENGINE_EXPORT void copyBytesTwice(void* first, void* second, const void* source, std::size_t bytes);

} // namespace pixengine
