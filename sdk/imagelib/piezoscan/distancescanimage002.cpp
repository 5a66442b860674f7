/*
 * Turns a grid of sensor-shift shots into measured positions, or a pair of shots into one
 * displacement. Each shot is reduced to a green plane and its mean, a gradient threshold is
 * calibrated once on the first plane, and a callback supplied by the derived class then compares
 * the source plane with the destination plane and leaves its result in verschiebungX and
 * verschiebungY. The planes, their means and the plane indices are shared state, so the region
 * must be set before planes are created, and the threshold must exist before anything is measured.
 * Failures travel as thrown ints, and the Freigabe guard releases the buffers on every way out.
 */
#include "piezoscan/distancescanimage002.h"

#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "core/cbereich_offset.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Single-plane demosaicing that yields the green plane of a Bayer shot.
constexpr int kGruenVersion = 2133;

} // namespace

DistanceScanImage002::DistanceScanImage002(QuirmInterpolationsInterface1* fassade)
{
    if (fassade == nullptr) {
        interpolation = ErzeugeQuirmInterpolationsInterface1(0x3fff);
        if (interpolation == nullptr)
            throw std::bad_alloc();
        eigeneInterpolation = true;
    } else {
        interpolation = fassade;
        // The facade fills these arrays itself; of the block only ints[0] is used. A value below 1
        // leaves the default maximum of 0x3fff.
        int ints[64] = {};
        double doubles[64] = {};
        fassade->HoleParameter(1999, ints, doubles);
        SetzeMaximum(ints[0]);
    }
    // Follows the maximum just taken over. ErzeugeEbenen and SetzeEbenen set it again, which picks
    // up a later SetzeMaximum.
    untereDifferenz = -maximum;
}

DistanceScanImage002::~DistanceScanImage002()
{
    LoescheEbenen();
    if (eigeneInterpolation)
        delete interpolation;
}

void DistanceScanImage002::SetzeMaximum(int wert)
{
    if (wert >= 1)
        maximum = wert;
}

int DistanceScanImage002::BereichZeilen() const
{
    // Both ends of the region belong to it: rows 2 to 5 are 4 rows. Without a region the size is
    // 0, which is also what the log then prints.
    return bereich ? bereich->lastRow - bereich->firstRow + 1 : 0;
}

int DistanceScanImage002::BereichSpalten() const
{
    return bereich ? bereich->lastColumn - bereich->firstColumn + 1 : 0;
}

int DistanceScanImage002::Halbbreite(int n) const
{
    // The limit n / 2 keeps a smoothing window from reaching further than into the directly
    // neighbouring class, however large the parameter is.
    return std::clamp(glaettung, 0, n / 2);
}

double DistanceScanImage002::Helligkeitsverhaeltnis() const
{
    const double ziel = ebenenMittel[zielEbene];
    // An empty plane has the mean -1.0 and therefore also ends at the neutral ratio 1.0.
    return ziel > 0.0 ? ebenenMittel[quellEbene] / ziel : 1.0;
}

// ---------------------------------------------------------------------------------------------
// Planes

void DistanceScanImage002::EbeneFreigeben(int p)
{
    I2Matrix& e = ebenen[p];
    // Only owned pixels are freed; attached ones belong to the caller and are merely forgotten.
    // Since everything is reset, a second call has no effect.
    if (eigeneEbene[p])
        std::free(e.pixels);
    e.pixels = nullptr;
    e.rows = 0;
    e.columns = 0;
    eigeneEbene[p] = false;
}

int DistanceScanImage002::ErzeugeEbenen()
{
    bildAnzahl = nx * ny;
    untereDifferenz = -maximum;
    for (int p = 0; p < kEbenen; ++p) {
        EbeneFreigeben(p);
        // If a later plane fails, the earlier ones are already marked as owned, so the caller's
        // guard or the destructor still frees them.
        if (!ArbeitsbildAnlegen(ebenen[p], BereichZeilen(), BereichSpalten()))
            throw 2;
        eigeneEbene[p] = true;
    }
    return 0;
}

int DistanceScanImage002::LoescheEbenen()
{
    for (int p = 0; p < kEbenen; ++p)
        EbeneFreigeben(p);
    return 0;
}

int DistanceScanImage002::SetzeEbenen(I2Matrix* a, I2Matrix* b)
{
    EbeneFreigeben(0);
    EbeneFreigeben(1);
    // Copies the matrix header, not the pixels. The ownership flag stays false, so the caller must
    // keep both buffers alive while they are attached. Plane 2 is not touched.
    ebenen[0] = *a;
    ebenen[1] = *b;
    untereDifferenz = -maximum;
    return 0;
}

int DistanceScanImage002::LeerOperation()
{
    return 0;
}

void DistanceScanImage002::GruenUndMittel(const I2Matrix* bild, int p, double* mittel, bool protokoll)
{
    // Every shot counts as phase 0 at its pixel (0, 0), so moved regions keep their sites.
    CBereich_Offset b;
    // The last argument is the phase of the region's corner: column 3, row 2 gives 1, column 5,
    // row 7 gives 3.
    b.SetMitOffset(bereich->firstColumn, bereich->firstRow, bereich->lastColumn, bereich->lastRow,
                   (bereich->firstColumn & 1) + 2 * (bereich->firstRow & 1));
    I2Matrix ein = *bild;
    interpolation->FuehreBayerInterpolationEinkanalAus(kGruenVersion, &b, &ein, &ebenen[p]);
    if (protokoll)
        ProtokolliereUndMelde("BayermaskenInterpolationGruen");
    // The mean stays with the plane, not with the shot, because the brightness adjustment needs it
    // for whichever planes are source and destination.
    double m = -1.0;
    const int n = ebenen[p].rows * ebenen[p].columns;
    if (n >= 1)
        ebenen[p].Mittelwert(&m, n);
    ebenenMittel[p] = m;
    if (mittel)
        *mittel = m;
    if (protokoll)
        ProtokolliereUndMelde("BildMittelwert");
}

// ---------------------------------------------------------------------------------------------
// Threshold and edge directions

int DistanceScanImage002::SchwellenKalibrierung()
{
    // Histogram of the gradient magnitudes of straight edge pixels, one bin per magnitude; larger
    // values share the last bin. It is then read from the top downwards until kantenMinimum pixels
    // are collected.
    std::vector<std::int32_t> h;
    try {
        h.assign(static_cast<std::size_t>(maximum), 0);
    } catch (const std::bad_alloc&) {
        throw 2;
    }
    const I2Matrix& e = ebenen[zeilenStartEbene];
    const int z = e.columns;
    int oben = 0;
    // The border is left out because the edge test reads all four neighbours.
    for (int y = 1; y < e.rows - 1; ++y) {
        const std::uint16_t* p = e.pixels + static_cast<std::ptrdiff_t>(y) * z;
        for (int x = 1; x < z - 1; ++x) {
            const KanteGanzzahlig k(p + x, z, kruemmungsGrenze);
            // A straight pixel needs a limit of at least 1. With the default of 100 per mille this
            // takes a magnitude of 10, since 100 * 9 / 1000 truncates to 0.
            if (!k.gerade)
                continue;
            const int i = std::min(k.g, maximum - 1);
            ++h[static_cast<std::size_t>(i)];
            oben = std::max(oben, i);
        }
    }
    std::int64_t summe = h[static_cast<std::size_t>(oben)];
    int t = oben - 1;
    // With kantenMinimum 100 and 30, 40 and 50 pixels in bins 50, 49 and 48, the sum runs 30, 70,
    // 120 and t stops at 47. The threshold becomes 2209, and pixels with a larger squared gradient
    // pass.
    while (t > 0 && summe < kantenMinimum) {
        summe += h[static_cast<std::size_t>(t)];
        --t;
    }
    schwelleQuadrat = t * t;
    if (summe < kantenMinimum)
        throw 9;
    return 0;
}

int DistanceScanImage002::MarkiereKantenrichtungen()
{
    const I2Matrix& q = ebenen[quellEbene];
    I2Matrix& d = ebenen[zielEbene];
    const int z = q.columns;
    int anzahl = 0;
    // Maps the smaller direction component, about -0.7071 to 0.7071, onto 0 to 200 with 100 in the
    // middle. The clamp is needed because the magnitude is truncated: gradient (30, 30) has g =
    // 42, a component of 0.714 and thus 201 before the clamp.
    auto code = [](double u) { return std::clamp(100 + static_cast<int>(141.42131247463254 * u), 0, 200); };
    for (int y = 1; y < q.rows - 1; ++y) {
        const std::uint16_t* p = q.pixels + static_cast<std::ptrdiff_t>(y) * z;
        std::uint16_t* aus = d.pixels + static_cast<std::ptrdiff_t>(y) * d.columns;
        for (int x = 1; x < z - 1; ++x) {
            aus[x] = 0;
            const KanteGanzzahlig k(p + x, z, kruemmungsGrenze);
            if (k.s <= schwelleQuadrat || !k.gerade)
                continue;
            const double ux = static_cast<double>(k.gx) / k.g;
            const double uy = static_cast<double>(k.gy) / k.g;
            // The dominant component and its sign choose the block: +x from 0, +y from 200, -x
            // from 400, -y from 600. Gradient (30, 0) gives 100, gradient (0, -30) gives 700.
            // Border pixels are not written.
            int c;
            if (std::abs(ux) >= std::abs(uy))
                c = code(uy) + (ux >= 0 ? 0 : 400);
            else
                c = code(ux) + (uy >= 0 ? 200 : 600);
            aus[x] = static_cast<std::uint16_t>(c);
            ++anzahl;
        }
    }
    return anzahl;
}

int DistanceScanImage002::ZeigeKantenpixel(const CBereich* b, const I2Matrix* bild, I2Matrix* a, I2Matrix* c)
{
    bereich = b;
    // Both planes stay attached after the return; they are borrowed, so nothing is freed here.
    SetzeEbenen(a, c);
    zeilenStartEbene = 0;
    quellEbene = 0;
    zielEbene = 1;
    GruenUndMittel(bild, 0, nullptr, false);
    SchwellenKalibrierung();
    return MarkiereKantenrichtungen();
}

// ---------------------------------------------------------------------------------------------
// Positions

int DistanceScanImage002::KopierePositionen()
{
    // The copy gives shot 0 its commanded position as the anchor of the chain; the other records
    // are overwritten as they are measured.
    std::copy(befehle, befehle + nx * ny, messungen);
    return 0;
}

int DistanceScanImage002::KalibrierePixelPositionen()
{
    const double* x = befehlsBereichX;
    const double* y = befehlsBereichY;
    std::unique_ptr<PixelPosKalibrierung000> modell;
    switch (kalibrierModell) {
    case 1:
        modell = std::make_unique<PixelPosKalibrierung001>(x[0], x[1], y[0], y[1]);
        break;
    case 2:
        modell = std::make_unique<PixelPosKalibrierung002>(x[0], x[1], y[0], y[1]);
        break;
    case 3:
        modell = std::make_unique<PixelPosKalibrierung003>(x[0], x[1], y[0], y[1]);
        break;
    // Model 0 and every number not listed above.
    default:
        modell = std::make_unique<PixelPosKalibrierung000>(x[0], x[1], y[0], y[1]);
        break;
    }
    modell->Kalibriere(nx, ny, messungen, befehle);
    return 0;
}

void DistanceScanImage002::VerketteScan(const CBereich* b, int n, int m, const I2Matrix* shots, ScanPosition* ein,
                                        ScanPosition* aus, double* mittel, Messung messen, Messung anlegen,
                                        Messung freigeben)
{
    bereich = b;
    nx = n;
    ny = m;
    bilder = shots;
    befehle = ein;
    messungen = aus;
    if (monitor)
        monitor->SetzeTeiler(1);
    zeitTabelle.Clear();
    ProtokolliereUndMelde("Start PositionsKorrektur");
    // Has to exist before the first allocation, so that a throw from there on, an abort by the
    // monitor included, still releases bins and planes.
    const Freigabe freigabe(*this, freigeben);
    ErzeugeEbenen();
    if (anlegen)
        anlegen(*this);
    KopierePositionen();
    zeilenStartEbene = 0;
    referenzIndex = 0;
    aktuellerIndex = 0;
    GruenUndMittel(&bilder[0], 0, &mittel[0], true);
    aktuellerIndex = 1;
    SchwellenKalibrierung();
    ProtokolliereUndMelde("SchwellenKalibrierung");
    // One shot into the destination plane, measured against the source plane; its position
    // is that of shot `nachbar` minus the displacement.
    auto schritt = [&](int nachbar) {
        const int k = aktuellerIndex;
        GruenUndMittel(&bilder[k], zielEbene, &mittel[k], true);
        messen(*this);
        messungen[k].PositionX = messungen[nachbar].PositionX - verschiebungX;
        messungen[k].PositionY = messungen[nachbar].PositionY - verschiebungY;
        ++aktuellerIndex;
    };
    // Three planes suffice because the row start keeps its plane while the rest of the row
    // alternates between the other two. With nx = 4 the first row start lies in plane 0, shots 1,
    // 2 and 3 go to planes 1, 2 and 1, and the next row start goes to plane 2. Every row measures
    // at least one shot beside its start, so nx must be 2 or more.
    for (int r = 0; r < ny; ++r) {
        quellEbene = zeilenStartEbene;
        zielEbene = (zeilenStartEbene + 1) % kEbenen;
        schritt(aktuellerIndex - 1);
        quellEbene = zielEbene;
        zielEbene = (zielEbene + 1) % kEbenen;
        for (int j = 2; j < nx; ++j) {
            schritt(aktuellerIndex - 1);
            std::swap(quellEbene, zielEbene);
        }
        if (aktuellerIndex < nx * ny) {
            quellEbene = zeilenStartEbene;
            const int k = aktuellerIndex;
            schritt(referenzIndex);
            referenzIndex = k;
            zeilenStartEbene = zielEbene;
        }
    }
    KalibrierePixelPositionen();
    ProtokolliereUndMelde("BerechnePosAbsolut");
}

void DistanceScanImage002::MessePaar(const CBereich* b, const I2Matrix* a, const I2Matrix* c, Messung messen,
                                     Messung anlegen, Messung freigeben)
{
    bereich = b;
    const Freigabe freigabe(*this, freigeben);
    ErzeugeEbenen();
    if (anlegen)
        anlegen(*this);
    // The threshold comes from the first picture alone, so exchanging the two can change which
    // pixels are used.
    zeilenStartEbene = 0;
    GruenUndMittel(a, 0, nullptr, false);
    SchwellenKalibrierung();
    quellEbene = 0;
    zielEbene = 1;
    GruenUndMittel(c, 1, nullptr, false);
    messen(*this);
}

// ---------------------------------------------------------------------------------------------
// Small operations, log and parameters

int DistanceScanImage002::BinIndex(double s, int b)
{
    // With b = 100, s = 0 gives 100 and s = 0.5 gives 170; s = -0.8 would give -13 and is held at
    // 0. Truncation towards zero makes the middle bin twice as wide as the others.
    return std::clamp(b - static_cast<int>(b * s * (-1.4142131247463254)), 0, 2 * b);
}

int DistanceScanImage002::AnzahlSchritte(int a, int b)
{
    // Matches the log of VerketteScan: three steps per shot, except that shot 0 has no
    // measurement, plus start, threshold and final calibration. A 2 x 2 grid gives 14. It holds
    // only while the measuring callback reports exactly one step.
    return 3 * a * b + 2;
}

int DistanceScanImage002::ProtokolliereSchritt(const char* label)
{
    char text[CTimeTable::kLabelLaenge];
    std::snprintf(text, sizeof text, "%s : %d %d %d %d ", label, BereichZeilen(), BereichSpalten(), 0, 0);
    // The step number keeps running from one measurement to the next; clearing the table does not
    // reset it.
    zeitTabelle.AddEntry(schrittZaehler++, text);
    return 1;
}

int DistanceScanImage002::ProtokolliereUndMelde(const char* label)
{
    // Logged before the monitor is called, so the line is in the table even if the monitor aborts
    // at this step.
    ProtokolliereSchritt(label);
    if (monitor)
        monitor->Weiter(1);
    return 0;
}

int DistanceScanImage002::StarteProtokoll(const char* label)
{
    if (monitor)
        monitor->SetzeTeiler(1);
    zeitTabelle.Clear();
    return ProtokolliereUndMelde(label);
}

int DistanceScanImage002::SetzeAblaufUeberwachung(AblaufUeberwachung* m)
{
    monitor = m;
    return 1;
}

int DistanceScanImage002::SetzeParameter(const int* ints, const double* doubles)
{
    // Either array may be null and its group then keeps its values. The ints are taken unchecked;
    // the order must stay the same as in HoleParameter.
    if (ints) {
        kruemmungsGrenze = ints[0];
        kantenMinimum = ints[1];
        binMinimum = ints[2];
        parameter3 = ints[3];
        kalibrierModell = ints[4];
        glaettung = ints[5];
        passModus = ints[6];
    }
    if (doubles) {
        befehlsBereichX[0] = doubles[0];
        befehlsBereichX[1] = doubles[1];
        befehlsBereichY[0] = doubles[2];
        befehlsBereichY[1] = doubles[3];
    }
    return 1;
}

int DistanceScanImage002::HoleParameter(int* ints, double* doubles)
{
    if (ints) {
        const int werte[7] = {kruemmungsGrenze, kantenMinimum, binMinimum, parameter3,
                              kalibrierModell, glaettung, passModus};
        std::copy(werte, werte + 7, ints);
    }
    if (doubles) {
        doubles[0] = befehlsBereichX[0];
        doubles[1] = befehlsBereichX[1];
        doubles[2] = befehlsBereichY[0];
        doubles[3] = befehlsBereichY[1];
    }
    return 1;
}
