#include "tonemappingtabellen.h"

#include <cmath>

double LogTabelle[kTabellenLaenge];
double PotenzTabelle[kTabellenLaenge];

namespace {

struct TabellenBeimLaden
{
    TabellenBeimLaden()
    {
        LogTabelle[0] = -12.0;
        PotenzTabelle[0] = 0.001;
        for (int32_t i = 1; i < kTabellenLaenge; ++i) {
            LogTabelle[i] = std::log(static_cast<double>(i));
            PotenzTabelle[i] = static_cast<double>(i);
        }
    }
} tabellenBeimLaden;

} // namespace
