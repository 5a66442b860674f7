/*
 * Folds the white-balanced colour matrix into the 8-bit margin run. SetzeParameter derives
 * koeffizienten_ from the white values, black values and matrix in werte_, and Farbe8 hands them
 * to the matrix kernels. The other runs do not use the coefficients.
 */
#include "bmbildentwicklunge011.h"

#include "farbdifferenzfamilie.h"
#include "schachbrettfarbdifferenz.h"

int BMBildEntwicklungE011::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    BMBildEntwicklungE010::SetzeParameter(ints, doubles);
    double wmax = werte_.WeissMaximum();
    // A largest white value of 0 would divide by zero below; it counts as 1 like a negative one.
    if (!(wmax > 0.0))
        wmax = 1.0;
    DMatrix d(3, 3);
    d.Einheitsmatrix(3);
    std::int32_t grenzen[3];
    for (int i = 0; i < 3; ++i) {
        // For white values 2, 1, 1 and a maximum of 4095 the diagonal becomes 1, 2, 2 and the
        // limits 4095, 2047, 2047. A white value of 0 keeps the factor 1 from the unit matrix and
        // gives the limit 0.
        if (werte_.weiss[i] > 0.0)
            d.elements[4 * i] = wmax / werte_.weiss[i];
        grenzen[i] = static_cast<std::int32_t>(werte_.maximum * werte_.weiss[i] * (1.0 / wmax));
    }
    DMatrix c(3, 3);
    werte_.farbmatrix.Multipliziere(&d, &c);
    koeffizienten_.Bitverschiebung = 10;
    koeffizienten_.BerechneMitWeissgrenzen(werte_.schwarz, grenzen, c.elements);
    return 0;
}

int BMBildEntwicklungE011::Farbe8(C3I1Matrix& aus, bool plus, const char*& label)
{
    if (!plus)
        return BMBildEntwicklungE010::Farbe8(aus, plus, label);
    label = "SchachbrettFarbDifferenzInterpolation03Plus";
    const int p = Phase(), m = werte_.maximum;
    return FarbeZuerst() ? SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitFarbeZuerst(
                               &bmgm_, gm_, &aus, p, m, Tabelle8(), oben_, unten_, &koeffizienten_)
                         : SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitGruenZuerst(
                               &bmgm_, gm_, &aus, p, m, Tabelle8(), oben_, unten_, &koeffizienten_);
}

int BMBildEntwicklungE011::Farbe16(C3I2Matrizen& aus, bool plus, const char*& label)
{
    if (!plus)
        return BMBildEntwicklungE010::Farbe16(aus, plus, label);
    // The 16-bit margin run takes the bilinear margin kernel, which gets no colour coefficients.
    return FarbeRand16(aus, label);
}

int BMBildEntwicklungE011::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    return Ueberschrift(capacity, length, text);
}
