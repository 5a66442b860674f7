/*
 * Instantiates the shared pair templates for SSE2 as one table of functions.
 */
#include "development/farbschrittpaare_vorlage.h"

extern const FarbschrittPaarKerne kFarbschrittPaareSse2 = farbschrittpaare::Kerne<vektor::Sse2>();
