#pragma once

#include "core/dmatrix.h"
#include "core/dvektor.h"

#include <cstdint>

class RGBErweiterung001;

// Applies a fitted calibration: output = M x terms(r, g, b).
class FarbTransformation000
{
public:
    FarbTransformation000();
    FarbTransformation000(const FarbTransformation000&) = delete;
    FarbTransformation000& operator=(const FarbTransformation000&) = delete;
    virtual ~FarbTransformation000() = default;

    // Copies the 3 x T matrix and keeps the expansion (not owned). 1.
    virtual int SetzeModell(const DMatrix* m, RGBErweiterung001* erweiterung);
    // The three outputs into the caller's array; the own result vector stays. 1.
    virtual int TransformiereInFeld(double r, double g, double b, double* aus);
    // The three outputs, also kept in the result vector. 1.
    virtual int Transformiere(double r, double g, double b, double* x, double* y, double* z);

private:
    void Berechne(double r, double g, double b, double* aus);

    DMatrix matrix_;
    RGBErweiterung001* erweiterung_ = nullptr;
    std::int32_t termAnzahl_ = 0;
    DVektor ergebnis_;
    DVektor terme_;
};
