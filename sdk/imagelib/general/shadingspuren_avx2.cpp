// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "general/shadingspuren_vorlage.h"

extern const WeissKorrekturKern kWeissKorrekturAvx2 = shadingspuren::Korrektur<vektor::Avx2>;
