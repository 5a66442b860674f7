#pragma once
// SchachbrettFilter000 with both kernels evaluated by tap groups: the same results for the
// constructor set and sets 0 and 1; kernel B has no centre term.

#include "schachbrettfilter000.h"

class SchachbrettFilter003 : public SchachbrettFilter000
{
public:
    // As SchachbrettFilter000's run with this class's row kernels; the middle rows run in strips
    // (each with its own copies of the kernels), since every row reads only the input.
    int Start(int flag, const I2Matrix* ein, I2Matrix* aus) override;
    // centre p + w0 (taps 0-3) + w4 (taps 4, 6, 8, 10) + w5 (taps 5, 7, 9, 11).
    int KernA(const std::uint16_t* p) override;
    // w0 (taps 0-3) - (taps 4-11).
    int KernB(const std::uint16_t* p) override;
    int FilterZeile(const std::uint16_t* ein, std::uint16_t* aus) override;
};
