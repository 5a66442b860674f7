/*
 * Supplies the SSE2 white-shading kernel by instantiating the shared lane template.
 */
#include "general/shadingspuren_vorlage.h"

extern const WeissKorrekturKern kWeissKorrekturSse2 = shadingspuren::Korrektur<vektor::Sse2>;
