/*
 * Declares the calibration models behind one base class, so callers work through a base pointer
 * whichever variant the factory hands them. Each public fit comes in two forms, one taking a mask
 * and one taking a start and end index. The private steps take a single Ausschluss in place of
 * either form, which lets both share one signature. Results come back through the coefficient
 * matrix and the difference list. The white is passed as a non-const pointer, so a caller that
 * needs its original value should keep a copy.
 */
#pragma once

#include <cstdint>

// Forward declarations are enough here because these types appear just as pointers and references.
// Code that creates the objects or calls their methods needs the full definitions.
class CIE_XYZ;
class CIE_XYZVektor;
class DMatrix;
class FarbTripelVektor;
class IVektor;
class RGBErweiterung001;
class RGBErweiterungVektor;
class Sensor_RGBVektor;
class XYZGewichtVektor;

// Fits the 3 x n coefficients from the RGB expansion of sensor values to XYZ targets and
// reports the L*a*b* differences (target minus model). Variants differ only in the
// expansion they own. Every operation returns 1.
class KalibriereKoeffModell000
{
public:
    KalibriereKoeffModell000() = default;
    // Copying is deleted because the object owns its expansion through a raw pointer. A
    // member-wise copy would leave two models holding the same expansion.
    KalibriereKoeffModell000(const KalibriereKoeffModell000&) = delete;
    KalibriereKoeffModell000& operator=(const KalibriereKoeffModell000&) = delete;
    // Has to stay virtual: the factory returns a base pointer that the caller owns, and deleting a
    // variant through it without a virtual destructor is undefined behaviour.
    virtual ~KalibriereKoeffModell000();

    virtual int BerechneErweiterungen(const Sensor_RGBVektor& rgb, RGBErweiterungVektor& erweiterungen);
    virtual int KalibriereGleichgewichtet(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                                          const IVektor& maske, DMatrix* koeffizienten, FarbTripelVektor* differenzen);
    // The index pair describes one contiguous block of samples, so a caller with such a block need
    // not build a mask.
    virtual int KalibriereGleichgewichtetBereich(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                                 CIE_XYZ* weiss, int start, int end, DMatrix* koeffizienten,
                                                 FarbTripelVektor* differenzen);
    virtual int KalibriereLabGewichtet(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                                       const IVektor& maske, DMatrix* koeffizienten, FarbTripelVektor* differenzen);
    virtual int KalibriereLabGewichtetBereich(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                              CIE_XYZ* weiss, int start, int end, DMatrix* koeffizienten,
                                              FarbTripelVektor* differenzen);
    // The first difference pass uses the white as given; outliers then get ten times the weight.
    virtual int KalibriereNachgewichtet(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                                        const IVektor& maske, DMatrix* koeffizienten, FarbTripelVektor* differenzen);
    virtual int KalibriereNachgewichtetBereich(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                               CIE_XYZ* weiss, int start, int end, DMatrix* koeffizienten,
                                               FarbTripelVektor* differenzen);
    // Fits the kept samples in linearised L*a*b*, reports all samples.
    virtual int KalibriereImLabRaum(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                                    const IVektor& maske, DMatrix* koeffizienten, FarbTripelVektor* differenzen);
    virtual int KalibriereImLabRaumBereich(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                                           int start, int end, DMatrix* koeffizienten,
                                           FarbTripelVektor* differenzen);

    // Matrix times the terms of record index (record 0 outside) into aus, when the matrix
    // has 3 rows and the first record's term count of columns. 1.
    static int WendeKoeffizientenAn(std::int32_t index, RGBErweiterungVektor& erweiterungen,
                                    const DMatrix& koeffizienten, CIE_XYZ* aus);

    std::int32_t referenzIndex = 113;
    // Null until something assigns it. The defaulted base constructor leaves it null, whereas the
    // variants declare constructors of their own that can set it.
    RGBErweiterung001* erweiterung = nullptr;

private:
    // Names the two weightings that Vorbereiten and Linear accept, so that the equal and the
    // Lab-weighted fit need no separate signatures.
    enum class Gewichtung { Gleich, Lab };
    // Left incomplete on purpose of the interface: it is passed by const reference alone, so its
    // layout can change without touching this header.
    struct Ausschluss;
    // Hands back the expansions, the weights, the measured white triple and the coefficients
    // through its non-const parameters. Abschliessen takes erw and gemessen again, so both have to
    // live until that step is done.
    void Vorbereiten(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, Gewichtung art,
                     const Ausschluss& ausschluss, RGBErweiterungVektor& erw, XYZGewichtVektor& w,
                     CIE_XYZ& gemessen, DMatrix* koeffizienten);
    // Takes the coefficients as const, so the fit has to be finished before this step. The white
    // is still open to change here.
    void Abschliessen(const CIE_XYZVektor& ziele, RGBErweiterungVektor& erw, const CIE_XYZ& gemessen,
                      const Ausschluss& ausschluss, CIE_XYZ* weiss, const DMatrix& koeffizienten,
                      FarbTripelVektor* differenzen);
    int Linear(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss, Gewichtung art,
               const Ausschluss& ausschluss, DMatrix* koeffizienten, FarbTripelVektor* differenzen);
    int Nachgewichtet(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                      const Ausschluss& ausschluss, DMatrix* koeffizienten, FarbTripelVektor* differenzen);
    // No Gewichtung is passed, since a fit in linearised L*a*b* draws its weights from the targets
    // and the white, as PasseKoeffizientenImLabRaumAn does.
    int ImLabRaum(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                  const Ausschluss& ausschluss, DMatrix* koeffizienten, FarbTripelVektor* differenzen);
};

// Generates a variant that adds nothing but a constructor. A new model therefore needs a line in
// the list below and a definition of its constructor, or the program does not link once the model
// is created.
#define KESTRIX_KOEFF_MODELL(Name)                   \
    class Name : public KalibriereKoeffModell000     \
    {                                                \
    public:                                          \
        Name();                                      \
    };

// The suffix is just part of the class name and need not equal the model number given to the
// factory, which accepts 0 to 78 while this list ends at 015.
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell002)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell003)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell004)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell005)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell006)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell007)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell008)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell009)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell010)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell011)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell012)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell013)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell014)
KESTRIX_KOEFF_MODELL(KalibriereKoeffModell015)

#undef KESTRIX_KOEFF_MODELL

// The model of a calibration model number (0-78; other numbers as 0). The caller owns it.
KalibriereKoeffModell000* ErzeugeKalibriereKoeffModell(int modell);
