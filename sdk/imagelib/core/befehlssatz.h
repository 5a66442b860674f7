#pragma once
// Run-time choice of the instruction set the row kernels use. The scalar loops stay the
// reference; SSE2 is there on every x86-64, AVX2 and AVX-512 are taken when the processor
// offers them. Kernels without an AVX-512 form run their AVX2 form under it.

enum class Befehlssatz : int
{
    Skalar = 0,
    Sse2 = 1,
    Avx2 = 2,
    // AVX-512 F, BW and DQ.
    Avx512 = 3,
};

// The widest set this processor runs.
Befehlssatz BesterBefehlssatz();
// The set the kernels use now: the widest one unless another was set.
Befehlssatz AktiverBefehlssatz();
// Makes the kernels use `satz`, capped at what the processor runs; returns the set now in
// use. For comparing the paths against each other (tests, benchmarks).
Befehlssatz SetzeBefehlssatz(Befehlssatz satz);

// Whether the AVX2 kernels run (also under AVX-512).
inline bool MitAvx2()
{
    return AktiverBefehlssatz() >= Befehlssatz::Avx2;
}

namespace spuren {

// Whether the lane kernels run at all: the scalar choice runs the scalar kernels, the
// reference the lanes are held against.
inline bool Aktiv()
{
    return AktiverBefehlssatz() != Befehlssatz::Skalar;
}

}  // namespace spuren
