// Compiled with AVX-512 F, BW and DQ; only reached when the processor runs them.
#include "colour/farbkernel_vorlage.h"

extern const farbkernel::FarbKerne kFarbKerneAvx512 = farbkernel::Kerne<vektor::Avx512>();
