#pragma once
// Curvature smoothing over the row, the column and both diagonals with 1-2-1 means; every
// curvature plus the bias (at least 1), limited to 4095, so flat areas weigh all four
// directions alike. General-algorithms facade: slot 152 (selector other than 1).

#include "filters/ckrmgltfilter000.h"

#include <cstdint>

class CKrmGltFilter006 : public CKrmGltFilter000
{
public:
    explicit CKrmGltFilter006(std::int32_t regularisierung) : Regularisierung(regularisierung) {}
    int Filter() override;
    std::int32_t Regularisierung;
};
