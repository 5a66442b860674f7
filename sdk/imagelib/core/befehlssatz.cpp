/*
 * Detects once which instruction set the processor offers and keeps an optional lower choice in
 * one atomic shared by all threads; queries return that choice, or the detected set while none was
 * stored.
 */
#include "befehlssatz.h"

#include <atomic>

namespace
{

// -1 until the first query or an explicit choice.
std::atomic<int> gewaehlt{-1};

} // namespace

Befehlssatz BesterBefehlssatz()
{
    static const Befehlssatz bester = [] {
#if defined(__x86_64__)
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512dq"))
            return Befehlssatz::Avx512;
        return __builtin_cpu_supports("avx2") ? Befehlssatz::Avx2 : Befehlssatz::Sse2;
#else
        return Befehlssatz::Skalar;
#endif
    }();
    return bester;
}

Befehlssatz AktiverBefehlssatz()
{
    const int satz = gewaehlt.load(std::memory_order_relaxed);
    if (satz >= 0)
        return static_cast<Befehlssatz>(satz);
    return BesterBefehlssatz();
}

Befehlssatz SetzeBefehlssatz(Befehlssatz satz)
{
    const int wert = static_cast<int>(satz) < static_cast<int>(BesterBefehlssatz()) ? static_cast<int>(satz)
                                                                                      : static_cast<int>(BesterBefehlssatz());
    // A negative request is stored as 0, because AktiverBefehlssatz reads a negative value as no
    // choice made; Avx512 requested on an AVX2 processor is stored as 2.
    gewaehlt.store(wert < 0 ? 0 : wert, std::memory_order_relaxed);
    return static_cast<Befehlssatz>(wert < 0 ? 0 : wert);
}
