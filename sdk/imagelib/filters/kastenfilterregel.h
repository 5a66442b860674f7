#pragma once
// The box-filter variants that change only what an output row is: the column-sum updates of
// KastenFilter000 with the variant's own output rule per row.

#include "core/kastenfilter000.h"

class KastenFilterRegel : public KastenFilter000
{
public:
    int ErsteZeile() override;
    int ZeileSchieben() override;
    int RestZeilen() override;

protected:
    // Writes the current output row from the column sums.
    virtual void SchreibeAusgabe() = 0;
};
