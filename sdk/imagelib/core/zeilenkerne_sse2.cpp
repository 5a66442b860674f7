/*
 * Builds the table of row kernels with the SSE2 operations.
 */
#include "zeilenkerne_vorlage.h"

extern const ZeilenKerne kZeilenKerneSse2 = zeilenkerne::Kerne<vektor::Sse2>();
