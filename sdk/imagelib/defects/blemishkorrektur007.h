#pragma once
// Correction of 003 with a local least-squares estimator: the same-colour value and the gain
// between the two colours fitted to nine residuals along the line.

#include "blemishkorrektur003.h"

class BlemishKorrektur007 : public BlemishKorrektur003
{
public:
    std::int32_t RichtungsSchaetzung(std::int64_t i, std::int64_t s) override;
};
