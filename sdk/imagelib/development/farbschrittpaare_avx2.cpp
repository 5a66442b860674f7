// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "development/farbschrittpaare_vorlage.h"

extern const FarbschrittPaarKerne kFarbschrittPaareAvx2 = farbschrittpaare::Kerne<vektor::Avx2>();
