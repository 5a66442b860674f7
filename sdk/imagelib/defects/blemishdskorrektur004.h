#pragma once
// Double columns with shorter ratio windows beside the pair, a smoothing weight in the estimate,
// squared ratings and diagonals preferred in the mix.

#include "blemishdskorrektur000.h"

class BlemishDSKorrektur004 : public BlemishDSKorrektur000
{
public:
    int VerhaeltnisNachbarn(const std::uint16_t* p, std::int64_t s) override;
    int VerhaeltnisMitte(const std::uint16_t* p, std::int64_t s) override;
    int PaarSchaetzung(const std::uint16_t* p, std::int64_t s) override;
    std::int32_t Gewichtung() override;
    int PaarFehlermass(const std::uint16_t* p, std::int64_t s) override;

    double glaettung = 0.25;
    double schwelle = 0.2;
};
