#include "developmentfacade/subfassadenfabrik.h"

#include "colour/quirmfarbmanagementinterface1.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/piezoscanzugang.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface.h"
#include "interpolation/quirminterpolationsinterface1.h"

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

PiezoScanZugang* SubfassadenFabrik::ErzeugePiezoScan(QuirmInterpolationsInterface1*)
{
    // Without a piezo-scan facade function 35 has no owner and its operations do nothing.
    return nullptr;
}

QuirmFarbmanagementInterface1* SubfassadenFabrik::ErzeugeFarbmanagement()
{
    return new QuirmFarbmanagementInterface1();
}
