#include "firecdefs.h"
#include "firec.h"

#include <cstdlib>

size_t acqparaSize(unsigned n) { return 48 + 4 * (size_t(n ? n : 1) - 1); }
size_t frameFeaturesSize(unsigned n) { return 16 + 8 * (size_t(n ? n : 1) - 1); }
size_t frameSequenceSize(unsigned n) { return 16 + 12 * (size_t(n ? n : 1) - 1); }

// Not cleared: the camera classes fill every field they hand over.
ACQPARA* FireC_Alloc_ACQPARA(unsigned n) { return static_cast<ACQPARA*>(malloc(acqparaSize(n))); }
FRAME_FEATURES* FireC_Alloc_FRAME_FEATURES(unsigned n) { return static_cast<FRAME_FEATURES*>(malloc(frameFeaturesSize(n))); }
FRAME_SEQUENCE* FireC_Alloc_FRAME_SEQUENCE(unsigned n) { return static_cast<FRAME_SEQUENCE*>(malloc(frameSequenceSize(n))); }
