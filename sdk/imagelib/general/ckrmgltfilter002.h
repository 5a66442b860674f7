#pragma once
// Curvature smoothing over the row, the column and both diagonals with 1-2-1 means and the
// plain curvatures as measures, without a limit (formed in 64 bits, so 16-bit data cannot
// overflow). General-algorithms facade: slot 153, selector 0 and unknown selectors.

#include "filters/ckrmgltfilter000.h"

class CKrmGltFilter002 : public CKrmGltFilter000
{
public:
    int Filter() override;
};
