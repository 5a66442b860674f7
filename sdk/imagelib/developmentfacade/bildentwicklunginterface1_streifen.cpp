// Strip copies of the sub-facades, set by block 7000.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/dmatrix.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>

namespace {

// The monitor, XYZ and inverse XYZ matrices belong to functions no stage runs (9, 86, 87), so
// the changed marks never reload them: a new colour copy takes them from the main facade, or
// its strip would develop with identity matrices. The monitor matrix last, as it is derived
// with the XYZ matrix.
void UebernimmNurParameterMatrizen(QuirmFarbtransformationsInterface1& haupt, QuirmFarbtransformationsInterface1& kopie)
{
    int modell = 0;
    DMatrix m;
    haupt.HoleXYZMatrix(&modell, &m);
    kopie.SetzeXYZMatrix(modell, m);
    haupt.HoleInverseXYZMatrix(&modell, &m);
    kopie.SetzeInverseXYZMatrix(modell, m);
    haupt.HoleMonitorMatrix(&modell, &m);
    kopie.SetzeMonitorMatrix(modell, m);
}

}  // namespace

void BildEntwicklungInterface1::ErzeugeStreifenKopien(int von, int bis)
{
    for (int i = von; i < bis; ++i) {
        // Copies left by a failed earlier raise are reused rather than leaked.
        if (!algorithmenKopien[i])
            algorithmenKopien[i] = fabrik->ErzeugeAlgorithmen();
        if (!interpolationsKopien[i])
            interpolationsKopien[i] = fabrik->ErzeugeInterpolation(0x3fff);
        if (!farbKopien[i])
            farbKopien[i] = fabrik->ErzeugeFarbtransformation();
        UebernimmNurParameterMatrizen(*farbtransformation, *farbKopien[i]);
    }
}

void BildEntwicklungInterface1::LoescheStreifenKopien(int von, int bis)
{
    for (int i = std::max(von, 1); i < bis; ++i) {
        delete algorithmenKopien[i];
        delete interpolationsKopien[i];
        delete farbKopien[i];
        algorithmenKopien[i] = nullptr;
        interpolationsKopien[i] = nullptr;
        farbKopien[i] = nullptr;
    }
}

int BildEntwicklungInterface1::SetzeParallelisierung()
{
    if (!bloecke.b7000Geaendert)
        return 0;
    parallelModus = bloecke.b7000[0];
    const int n = std::clamp(bloecke.b7000[1], 1, kMaxStreifen);
    // A failing allocation propagates with the count unchanged; the copies made stay in
    // their slots and are reused or deleted later.
    if (n > streifenAnzahl)
        ErzeugeStreifenKopien(streifenAnzahl, n);
    else if (n < streifenAnzahl)
        LoescheStreifenKopien(n, kMaxStreifen);
    if (n != streifenAnzahl) {
        streifenAnzahl = n;
        std::fill(std::begin(geaendert), std::end(geaendert), 1);
    }
    bloecke.b7000Geaendert = false;
    return 0;
}
