/*
 * Makes marked symbols visible outside the library while PIXENGINE_BUILD is defined; otherwise
 * expands to nothing.
 */
#pragma once

#if defined(PIXENGINE_BUILD)
#define PIXENGINE_EXPORT __attribute__((visibility("default")))
#else
#define PIXENGINE_EXPORT
#endif
