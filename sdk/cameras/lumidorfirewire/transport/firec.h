#pragma once

// The FireWire transport's functions, as the FireWire camera classes call them.
#include "firecdefs.h"

ACQPARA* FireC_Alloc_ACQPARA(unsigned n);
FRAME_FEATURES* FireC_Alloc_FRAME_FEATURES(unsigned n);
FRAME_SEQUENCE* FireC_Alloc_FRAME_SEQUENCE(unsigned n);
