// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "zeilenkerne_vorlage.h"

extern const ZeilenKerne kZeilenKerneAvx2 = zeilenkerne::Kerne<vektor::Avx2>();
