// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "maximumsuchkerne_vorlage.h"

extern const MaximumSuchKerne kMaximumSuchKerneAvx2 = maximumsuchkerne::Kerne<vektor::Avx2>();
