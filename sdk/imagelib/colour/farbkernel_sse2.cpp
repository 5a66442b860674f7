/*
 * Instantiates the kernel templates for SSE2 as one constant table.
 */
#include "colour/farbkernel_vorlage.h"

extern const farbkernel::FarbKerne kFarbKerneSse2 = farbkernel::Kerne<vektor::Sse2>();
