#pragma once

class BildAlgorithmenInterface1;
class QuirmInterpolationsInterface1;
class QuirmFarbtransformationsInterface1;
class QuirmFarbmanagementInterface1;
class PiezoScanZugang;

// Creates the sub-facades of the development facade; tests install one that records.
class SubfassadenFabrik
{
public:
    virtual ~SubfassadenFabrik() = default;
    virtual BildAlgorithmenInterface1* ErzeugeAlgorithmen();
    virtual QuirmInterpolationsInterface1* ErzeugeInterpolation(int maximalwert);
    virtual QuirmFarbtransformationsInterface1* ErzeugeFarbtransformation();
    // The piezo-scan facade, given the interpolation facade it uses without owning it,
    // wrapped in a PiezoScanAdapter; null while the library has no piezo-scan facade.
    virtual PiezoScanZugang* ErzeugePiezoScan(QuirmInterpolationsInterface1* interpolation);
    virtual QuirmFarbmanagementInterface1* ErzeugeFarbmanagement();
};
