/*
 * Exports marked symbols while the library builds; otherwise expands to nothing.
 */
#pragma once

#if defined(BASEKIT_BUILD)
#define BASEKIT_EXPORT __attribute__((visibility("default")))
#else
#define BASEKIT_EXPORT
#endif
