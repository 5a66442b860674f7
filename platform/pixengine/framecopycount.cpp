/*
 * Keeps one atomic total; relaxed order suffices because no other data is published through it.
 */
#include "framecopycount.h"

#include <atomic>

namespace pixengine {

namespace {
std::atomic<std::uint64_t> g_frameCopies{0};
}

void countFrameCopy() { g_frameCopies.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t frameCopies() { return g_frameCopies.load(std::memory_order_relaxed); }

} // namespace pixengine
