/*
 * Moves four channel factors stepwise toward Eins and reports whether one still differs from it.
 */
#include "kanalwerte.h"

void KanalWerte::NaeherungSchritt()
{
    for (std::int32_t& w : wert) {
        // 32771 becomes 32769 and then 32768; without the final snap an odd value would swing
        // between 32769 and 32767.
        if (w > Eins + 2)
            w -= 2;
        else if (w < Eins - 2)
            w += 2;
        else
            w = Eins;
    }
}

bool KanalWerte::IstGesetzt() const
{
    return wert[0] != Eins || wert[1] != Eins || wert[2] != Eins || wert[3] != Eins;
}
