#pragma once

// The hot pixel loops get an AVX2 clone chosen at load time next to the baseline form; the
// results are the same integer arithmetic either way. Steps inlined into a clone get its target.
// Not under ThreadSanitizer: the instrumented resolvers run while the library is relocated,
// before the sanitizer's runtime is set up, and crash the loading program.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define KESTRIX_VEKTORKLONE __attribute__((target_clones("avx2", "default")))
#define KESTRIX_IMMER_INLINE __attribute__((always_inline))
#else
#define KESTRIX_VEKTORKLONE
#define KESTRIX_IMMER_INLINE
#endif
