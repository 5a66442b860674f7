// The A variants' choices of extraction, colour step and enlargement.
#include "bmbildentwicklunga002.h"
#include "bmbildentwicklunga003.h"
#include "bmbildentwicklunga005.h"
#include "bmbildentwicklunga006.h"
#include "bmbildentwicklunga007.h"

#include "colour/farbkernel.h"
#include "core/i2matrix.h"
#include "entwicklungshilfen.h"
#include "ganzzahl.h"
#include "core/weissabgleichmosaik.h"

#include <cstdlib>
#include <cstring>

int BMBildEntwicklungA003::Farbe(Schrittprotokoll& protokoll)
{
    // The LUT goes in together with zweiteMatrix, so colour conversion and tone mapping finish in
    // one call.
    return FarbeMitLut(werte_.zweiteMatrix, protokoll);
}

// Until parameters arrive, the limits equal the maximum, the same values SetzeParameter falls back
// to without a positive white.
BMBildEntwicklungA004::BMBildEntwicklungA004() : weissGrenzen_{werte_.maximum, werte_.maximum, werte_.maximum} {}

int BMBildEntwicklungA004::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    // The base must store the new values first, because the limits below are derived from werte_.
    BMBildEntwicklungA001::SetzeParameter(ints, doubles);
    const double wmax = werte_.WeissMaximum();
    // With maximum 4095 and whites 1.0, 2.0 and 1.5, the limits become 2047, 4095 and 3071.
    for (int c = 0; c < 3; ++c)
        weissGrenzen_[c] = wmax > 0.0 ? SaettigendGanzzahl(werte_.weiss[c] * werte_.maximum / wmax) : werte_.maximum;
    return 0;
}

int BMBildEntwicklungA004::Farbe(Schrittprotokoll& protokoll)
{
    const double* m = werte_.zweiteMatrix.elements;
    const int ergebnis =
        lut_ ? WendeFarbtransformation2MitLutAn(weissGrenzen_, m, halb_.columns, halb_.rows, halb_.planes[0],
                                                halb_.planes[1], halb_.planes[2], lut_)
             : WendeFarbtransformation2An(weissGrenzen_, m, halb_.columns, halb_.rows, halb_.planes[0],
                                          halb_.planes[1], halb_.planes[2]);
    protokoll.Schritt("FarbTransformationInt_3x3");
    return ergebnis;
}

bool BMBildEntwicklungA007::Extrahiere(const I2Matrix& ein, Schrittprotokoll& protokoll, int& ergebnis)
{
    I2Matrix kopie;
    // An empty mosaic may leave pixels null without counting as a failure. On failure nothing is
    // logged here and the buffer is released before returning.
    if (kopie.Create(ein.rows, ein.columns) != 0 || (!kopie.pixels && ein.rows > 0 && ein.columns > 0)) {
        std::free(kopie.pixels);
        ergebnis = 2;
        return false;
    }
    // The balance writes into its mosaic, and ein is const, so it works on this copy.
    if (kopie.pixels)
        std::memcpy(kopie.pixels, ein.pixels,
                    static_cast<std::size_t>(ein.rows) * static_cast<std::size_t>(ein.columns) * sizeof(std::uint16_t));
    protokoll.Schritt("BM2 Create");
    // Extraction runs whatever code the balance returns; both codes pass through Zuerst, and true
    // is returned even if ergebnis reports an error.
    Zuerst(ergebnis, WeissAbgleich01(&kopie, werte_.maximum, werte_.weiss, BayerPhase(werte_.phase), werte_.schwarz));
    protokoll.Schritt("WeissAbgleich01");
    Zuerst(ergebnis, Extraktionsschritte(kopie, protokoll));
    std::free(kopie.pixels);
    protokoll.Schritt("BM2 Clear");
    return true;
}

// Takes farbmatrix and bypasses the limits A004 would apply.
int BMBildEntwicklungA007::Farbe(Schrittprotokoll& protokoll)
{
    // The white correction is already in the mosaic.
    return FarbeMitLut(werte_.farbmatrix, protokoll);
}
