#pragma once

class BildAlgorithmenInterface1;
class QuirmInterpolationsInterface1;
class QuirmFarbtransformationsInterface1;
class QuirmFarbmanagementInterface1;

// Creates the sub-facades of the development facade; tests install one that records.
class SubfassadenFabrik
{
public:
    virtual ~SubfassadenFabrik() = default;
    virtual BildAlgorithmenInterface1* ErzeugeAlgorithmen();
    virtual QuirmInterpolationsInterface1* ErzeugeInterpolation(int maximalwert);
    virtual QuirmFarbtransformationsInterface1* ErzeugeFarbtransformation();
    virtual QuirmFarbmanagementInterface1* ErzeugeFarbmanagement();
};
