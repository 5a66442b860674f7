#pragma once

#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dmatrix.h"
#include "core/dvektor.h"
#include "core/sensor_rgb.h"
#include "core/sensor_rgbvektor.h"

class FarbTripel;

// Work record of the 3 x 3 fit from sensor RGB to XYZ in the domain where every channel sums
// to 1 over the calibration set; also converts matrices between that domain and raw units.
// The sums the conversions use are n times the means. Every operation returns 0.
class FarbKalibrierDaten
{
public:
    FarbKalibrierDaten();
    FarbKalibrierDaten(const FarbKalibrierDaten&) = delete;
    FarbKalibrierDaten& operator=(const FarbKalibrierDaten&) = delete;
    virtual ~FarbKalibrierDaten() = default;

    int NormiereRGB(const Sensor_RGBVektor& rgb);
    // n stays as it is.
    int NormiereXYZ(const CIE_XYZVektor& xyz);
    // aus = diag(1 / (n mean target)) P diag(n mean sensor).
    int Normiere(DMatrix* aus, const DMatrix* p);
    // aus = diag(n mean target) P diag(1 / (n mean sensor)).
    int Entnormiere(const DMatrix* p, DMatrix* aus);
    int NormiereMitMittelwerten(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& xyz, const Sensor_RGB& mittelRGB,
                                const CIE_XYZ& mittelXYZ, DMatrix* aus, const DMatrix* p);
    int EntnormiereMitMittelwerten(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& xyz, Sensor_RGB* mittelRGB,
                                   CIE_XYZ* mittelXYZ, const DMatrix* p, DMatrix* aus);
    // Least squares with rows summing to 1 in the normalised domain: the mean sensor value
    // maps onto the mean target.
    int PasseMatrixAn(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& xyz, Sensor_RGB* mittelRGB,
                      CIE_XYZ* vorhergesagt, DMatrix* matrix, FarbTripelVektor* differenzen);
    int SetzeLoesung();

    double n = 0.0;
    Sensor_RGBVektor rgb{1};
    CIE_XYZVektor xyz{1};
    Sensor_RGB mittelRGB;
    CIE_XYZ mittelXYZ;
    DMatrix summen{3, 3};
    DMatrix kreuzsummen{3, 3};
    DMatrix system{3, 3};
    DMatrix inverse{3, 3};
    DVektor rechteSeite[3]{DVektor(3), DVektor(3), DVektor(3)};
    DVektor loesungen[3]{DVektor(3), DVektor(3), DVektor(3)};
    DMatrix loesung{3, 3};
};

// m[r][c] = sum over i of a_i[r] b_i[c] over the longer list's count. 0.
int Kreuzsummen(const FarbTripelVektor& a, const FarbTripelVektor& b, DMatrix* m);
int BaueSystemmatrix(const DMatrix& g, DMatrix* s);
int BaueRechteSeite(int zeile, const DMatrix& c, DVektor* b);
// aus = M v when M has 3 columns. 0.
int WendeMatrixAn(const FarbTripel& v, FarbTripel* aus, const DMatrix& m);
// Per target: L*a*b*(target) - L*a*b*(M sensor) against the white, into the emptied list. 1.
int BerechneLabAbweichungenMatrix(const FarbTripelVektor& rgb, const FarbTripelVektor& xyz, const FarbTripel& weiss,
                                  const DMatrix& m, FarbTripelVektor* differenzen);
