// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "colour/farbkernel_vorlage.h"

extern const farbkernel::FarbKerne kFarbKerneAvx2 = farbkernel::Kerne<vektor::Avx2>();
