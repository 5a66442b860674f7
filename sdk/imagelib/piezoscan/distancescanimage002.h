#pragma once
// Displacement of sensor-shift scan shots. The base holds what every measuring class shares: three
// work planes of the region's size, the parameters of block 11001, the gradient-threshold
// calibration, the edge-direction image, the step log with progress and the hand-over of the
// measured grid to the pixel-position calibration. Measurements leave by thrown ints: 2 a buffer
// could not be allocated, 9 too few usable pixels, or the monitor's id on an abort.

#include "piezoscan/pixelposkalibrierung.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

class AblaufUeberwachung;
class CBereich;
class QuirmInterpolationsInterface1;

class DistanceScanImage002
{
public:
    // Uses the given interpolation facade (maximum from its block 1999) or creates and owns one.
    explicit DistanceScanImage002(QuirmInterpolationsInterface1* interpolation = nullptr);
    DistanceScanImage002(const DistanceScanImage002&) = delete;
    DistanceScanImage002& operator=(const DistanceScanImage002&) = delete;
    virtual ~DistanceScanImage002();

    // Direction codes of the source plane's straight edge pixels into the destination plane; the
    // count of coded pixels.
    virtual int MarkiereKantenrichtungen();
    // Attaches a and b (caller's, region-sized) as planes 0 and 1, interpolates the shot's green
    // into a, calibrates the threshold and marks; the mark count.
    virtual int ZeigeKantenpixel(const CBereich* bereich, const I2Matrix* bild, I2Matrix* a, I2Matrix* b);
    virtual int ErzeugeEbenen();
    virtual int LoescheEbenen();
    virtual int SetzeEbenen(I2Matrix* a, I2Matrix* b);
    virtual int LeerOperation();
    // Command array into measurement array (nx x ny records). 0.
    virtual int KopierePositionen();
    // Runs the calibration model of block 11001 int 4 on (nx, ny, measurements, commands). 0.
    virtual int KalibrierePixelPositionen();
    // Squared gradient threshold from the row-start plane; throws 9 or 2.
    virtual int SchwellenKalibrierung();
    virtual int BinIndex(double s, int b);
    virtual int AnzahlSchritte(int a, int b);
    virtual int ProtokolliereSchritt(const char* label);
    virtual int ProtokolliereUndMelde(const char* label);
    virtual int StarteProtokoll(const char* label);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* monitor);
    virtual int SetzeParameter(const int* ints, const double* doubles);
    virtual int HoleParameter(int* ints, double* doubles);

    // A maximum below 1 is not taken.
    void SetzeMaximum(int wert);
    int Maximum() const { return maximum; }
    const CTimeTable* ZeitTabelle() const { return &zeitTabelle; }
    std::int32_t SchwelleQuadrat() const { return schwelleQuadrat; }
    double VerschiebungX() const { return verschiebungX; }
    double VerschiebungY() const { return verschiebungY; }

    static constexpr int kEbenen = 3;

protected:
    // One measuring step of a chain or a pair, run on source and destination plane.
    using Messung = void (*)(DistanceScanImage002&);

    // Green plane of the shot over the region into plane p (single-plane demosaicing 2133), then
    // its mean (-1.0 for an empty plane) kept with the plane and, when given, in *mittel; with
    // protokoll each of the two steps is logged and reported.
    void GruenUndMittel(const I2Matrix* bild, int p, double* mittel, bool protokoll);
    // The scan chain: every shot against its left neighbour, every row start against the row
    // start above; positions are the neighbour's minus the measured displacement; then the
    // pixel-position calibration. anlegen/freigeben bracket the chain (bins), both may be null.
    void VerketteScan(const CBereich* bereich, int nx, int ny, const I2Matrix* bilder, ScanPosition* befehle,
                      ScanPosition* messungen, double* mittelwerte, Messung messen, Messung anlegen,
                      Messung freigeben);
    // Releases bins (through freigeben, may be null) and planes when a measurement ends, also
    // when it throws.
    struct Freigabe {
        DistanceScanImage002& objekt;
        Messung freigeben;
        Freigabe(DistanceScanImage002& o, Messung f) : objekt(o), freigeben(f) {}
        Freigabe(const Freigabe&) = delete;
        Freigabe& operator=(const Freigabe&) = delete;
        ~Freigabe()
        {
            if (freigeben)
                freigeben(objekt);
            objekt.LoescheEbenen();
        }
    };
    // A measurement that needs a picture finds it here.
    I2Matrix* diagnoseBild = nullptr;
    // Planes 0 and 1 from a and b, threshold on a, then the measurement (no log lines of its own).
    void MessePaar(const CBereich* bereich, const I2Matrix* a, const I2Matrix* b, Messung messen, Messung anlegen,
                   Messung freigeben);
    // mean(source) / mean(destination), 1 when the destination is not brighter than 0.
    double Helligkeitsverhaeltnis() const;
    // Smoothing half-width as the bins may use it.
    int Halbbreite(int n) const;
    int BereichZeilen() const;
    int BereichSpalten() const;

    std::int32_t nx = 0;
    std::int32_t ny = 0;
    const I2Matrix* bilder = nullptr;
    ScanPosition* befehle = nullptr;
    ScanPosition* messungen = nullptr;
    const CBereich* bereich = nullptr;
    std::int32_t bildAnzahl = 0;
    std::int32_t referenzIndex = 0;
    std::int32_t aktuellerIndex = 0;
    I2Matrix ebenen[kEbenen];
    bool eigeneEbene[kEbenen] = {};
    double ebenenMittel[kEbenen] = {};
    std::int32_t zeilenStartEbene = 0;
    std::int32_t quellEbene = 0;
    std::int32_t zielEbene = 0;
    std::int32_t ebenenAnzahl = kEbenen;
    std::int32_t maximum = 0x3fff;
    std::int32_t schwelleQuadrat = 1000000;
    std::int32_t kruemmungsGrenze = 100;
    std::int32_t untereDifferenz = -0x3fff;
    std::int32_t kantenMinimum = 10000;
    std::int32_t parameter3 = 80;
    std::int32_t binMinimum = 0;
    std::int32_t glaettung = 1;
    double befehlsBereichX[2] = {0.0, 255.0};
    double befehlsBereichY[2] = {0.0, 255.0};
    std::int32_t kalibrierModell = 0;
    std::int32_t passModus = 0;
    double verschiebungX = 0.0;
    double verschiebungY = 0.0;
    AblaufUeberwachung* monitor = nullptr;
    std::int32_t schrittZaehler = 0;
    CTimeTable zeitTabelle;
    QuirmInterpolationsInterface1* interpolation = nullptr;
    bool eigeneInterpolation = false;

private:
    void EbeneFreigeben(int p);
};

// Straight-edge tests of an interior pixel p (row length z): both second differences
// ((R + L) >> 1) - P and ((B + A) >> 1) - P must stay below the curvature limit (per mille) of the
// gradient magnitude.
// Integer flavour: gradients as truncated halves, magnitude the truncated root.
struct KanteGanzzahlig {
    std::int32_t gx, gy, s, g;
    bool gerade;
    KanteGanzzahlig(const std::uint16_t* p, std::int32_t z, std::int32_t grenze)
    {
        const std::int32_t l = p[-1], r = p[1], a = p[-z], b = p[z], m = p[0];
        gx = (r - l) / 2;
        gy = (b - a) / 2;
        s = gx * gx + gy * gy;
        g = static_cast<std::int32_t>(std::sqrt(static_cast<double>(s)));
        const std::int32_t lim = (grenze * g) / 1000;
        gerade = std::abs(((r + l) >> 1) - m) < lim && std::abs(((b + a) >> 1) - m) < lim;
    }
};
// Exact flavour: gradients in double; the pixel also needs trunc(s) above the squared threshold.
struct KanteExakt {
    double gx, gy, s, g;
    bool gerade;
    KanteExakt(const std::uint16_t* p, std::int32_t z, std::int32_t grenze, std::int32_t schwelleQuadrat)
    {
        const std::int32_t l = p[-1], r = p[1], a = p[-z], b = p[z], m = p[0];
        gx = 0.5 * (r - l);
        gy = 0.5 * (b - a);
        s = gx * gx + gy * gy;
        gerade = false;
        g = 0.0;
        if (!(std::trunc(s) > schwelleQuadrat))
            return;
        g = std::trunc(std::sqrt(s));
        const double lim = grenze * g * 0.001;
        gerade = std::abs(((r + l) >> 1) - m) < lim && std::abs(((b + a) >> 1) - m) < lim;
    }
};
