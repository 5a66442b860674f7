/*
 * Makes the development facade's real sub-facades, each call returning a new heap object through a
 * raw pointer. Only the piezo-scan method needs another sub-facade: the interpolation facade has
 * to exist before it is called.
 */
#include "developmentfacade/subfassadenfabrik.h"

#include "colour/quirmfarbmanagementinterface1.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/piezoscanzugang.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "piezoscan/quirmpiezoscankalibrierungsinterface1.h"

#include <memory>
#include <new>

BildAlgorithmenInterface1* SubfassadenFabrik::ErzeugeAlgorithmen()
{
    return new BildAlgorithmenInterface1();
}

QuirmInterpolationsInterface1* SubfassadenFabrik::ErzeugeInterpolation(int maximalwert)
{
    return ErzeugeQuirmInterpolationsInterface1(maximalwert);
}

QuirmFarbtransformationsInterface1* SubfassadenFabrik::ErzeugeFarbtransformation()
{
    return new QuirmFarbtransformationsInterface1();
}

PiezoScanZugang* SubfassadenFabrik::ErzeugePiezoScan(QuirmInterpolationsInterface1* interpolation)
{
    // The scan facade uses the development facade's interpolation facade and does not own it.
    // Short of memory it fails like the other sub-facades, so the construction cleans up.
    std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1> scan(
        ErzeugeQuirmPiezoScanKalibrierungsInterface1(interpolation));
    if (!scan)
        throw std::bad_alloc();
    // The adapter is allocated while the unique_ptr still holds the scan facade, so a throwing new
    // frees it on the way out. Calling release() first would leak it; leaving release() out would
    // delete the facade under the adapter on return.
    auto* zugang = new PiezoScanAdapter<QuirmPiezoScanKalibrierungsInterface1>(scan.get());
    scan.release();
    return zugang;
}

QuirmFarbmanagementInterface1* SubfassadenFabrik::ErzeugeFarbmanagement()
{
    return new QuirmFarbmanagementInterface1();
}
