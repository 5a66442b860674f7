#include "bmfarbinterpolationd016.h"

#include <algorithm>

void BMFarbinterpolationD016::ParameterKlemmen()
{
    BMFarbinterpolationD013::ParameterKlemmen();
    // Fewer than one pass would leave the green plane unwritten.
    durchgaenge = std::clamp(durchgaenge, 1, 6);
}

int BMFarbinterpolationD016::Iterationsanzahl()
{
    return durchgaenge + 2 * runden + 8;
}

int BMFarbinterpolationD016::SetzeParameter(const int* ints, const double* doubles)
{
    durchgaenge = std::clamp(ints[7], 1, 6);
    return BMFarbinterpolationD013::SetzeParameter(ints, doubles);
}

int BMFarbinterpolationD016::HoleParameter(int* ints, double* doubles)
{
    ints[7] = durchgaenge;
    return BMFarbinterpolationD013::HoleParameter(ints, doubles);
}

void BMFarbinterpolationD016::InterpolationsLauf()
{
    int k = Vorderteil();
    SchrittWertAnpassung(k++);
    SchrittProtokoll("RotWertAnpassungAnGruenRichtung...");
    SchrittFarbton(k++);
    AnteilProtokoll();
    // Green positions, then the samples from them, then (with rounds) the green positions again.
    const int durchlaeufe = runden > 0 ? 3 : 2;
    for (int i = 0; i < durchlaeufe; ++i)
        FarbtonInterpolationMitProtokoll(k++, i == 1);
    SchrittFarbBerechnung(k);
    SchrittProtokoll("FarbBerechnung...");
}
