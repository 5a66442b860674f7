/*
 * Fits a 3 x T matrix that maps expanded sensor colours to XYZ targets and reports the remaining
 * Lab differences. The public calibration calls pack a mask or an index range into an Ausschluss
 * and pass it to one of three procedures: a single weighted fit, a fit repeated after outlier
 * weighting, or a fit in Lab space. Each expands the samples, fits without the excluded ones and
 * ends in Abschliessen, which evaluates all targets and updates the white. Samples and targets
 * belong together by index. The numbered models differ here only in the expansion they create,
 * whose term buffer is reused for each sample.
 */
#include "colour/kalibrierekoeffmodell.h"

#include "colour/rgberweiterung.h"
#include "colour/xyzgewichtvektor.h"
#include "core/cie_lab.h"
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dmatrix.h"
#include "core/dvektor.h"
#include "core/ivektor.h"
#include "core/sensor_rgbvektor.h"

#include <algorithm>

// ---- helpers on the lists -------------------------------------------------------------

int RGBErweiterungVektor::BerechneNormalmatrix(const XYZGewichtVektor& gewichte, int kanal, DMatrix& n) const
{
    // The caller has to supply the matrix already sized T x T; on either error it is left
    // untouched.
    if (n.rows != n.columns)
        return -1;
    const std::int32_t t = HoleTermAnzahl();
    if (n.rows != t)
        return -2;
    std::fill(n.elements, n.elements + static_cast<std::int64_t>(t) * t, 0.0);
    for (std::int32_t k = 0; k < anzahl; ++k) {
        const XYZGewicht& g = gewichte[k];
        // Each channel has its own weights, so the normal matrix differs per channel and cannot be
        // shared between the three solves.
        const double w = kanal == 0 ? g.x : kanal == 1 ? g.y : g.z;
        const double* terme = records[static_cast<std::size_t>(k)].terme;
        // Adds the weighted outer product of the terms: weight 0.5 and terms (1, 2) add the rows
        // (0.5, 1) and (1, 2). A sample of weight 0 adds nothing, which is how exclusion takes
        // effect.
        for (std::int32_t i = 0; i < t; ++i)
            for (std::int32_t j = 0; j < t; ++j)
                n.elements[i * t + j] += w * terme[i] * terme[j];
    }
    return 1;
}

int CIE_XYZVektor::BerechneRechteSeite(const RGBErweiterungVektor& erw, const XYZGewichtVektor& gewichte, int kanal,
                                       DVektor& b) const
{
    const std::int32_t t = erw.HoleTermAnzahl();
    // Expansions and targets are paired by index, so differing counts are refused before b is
    // changed.
    if (erw.anzahl != count || b.n != t)
        return -1;
    std::fill(b.elements, b.elements + t, 0.0);
    for (std::int32_t k = 0; k < count; ++k) {
        const XYZGewicht& g = gewichte[k];
        const FarbTripel& y = (*this)[k];
        // The weight must be the one used in the normal matrix for this channel, otherwise the
        // solution no longer belongs to the weighted least-squares problem.
        const double wy = kanal == 0 ? g.x * y.x : kanal == 1 ? g.y * y.y : g.z * y.z;
        const double* terme = erw.records[static_cast<std::size_t>(k)].terme;
        for (std::int32_t i = 0; i < t; ++i)
            b.elements[i] += wy * terme[i];
    }
    return 1;
}

int DVektor::SetzeAlsZeilen(const DVektor* b, const DVektor* c, DMatrix* m, std::int32_t anzahl) const
{
    // Only the length of c is checked; this vector and b may be shorter and are then padded with
    // zeros in their rows.
    if (anzahl != c->n)
        return -2;
    if (anzahl != m->columns)
        return -3;
    if (m->rows != 3)
        return -4;
    const DVektor* zeilen[3] = {this, b, c};
    for (int r = 0; r < 3; ++r)
        for (std::int32_t i = 0; i < anzahl; ++i)
            m->elements[r * anzahl + i] = i < zeilen[r]->n ? zeilen[r]->elements[i] : 0.0;
    return 1;
}

// Solves the normal equations separately for X, Y and Z by inverting the matrix and multiplying it
// by the right-hand side. A channel that cannot be solved keeps a zero row while the others are
// still fitted, and the result is 1 even then.
int CIE_XYZVektor::PasseKoeffizientenAn(const RGBErweiterungVektor& erw, const XYZGewichtVektor& gewichte,
                                        DMatrix& koeffizienten) const
{
    const std::int32_t n = erw.HoleTermAnzahl();
    DVektor zeilen[3];
    for (int c = 0; c < 3; ++c) {
        zeilen[c].Create(n);
        // Zeroed before the first possible continue, so a skipped channel ends up as a row of
        // zeros. The max keeps the range empty for a negative count.
        std::fill(zeilen[c].elements, zeilen[c].elements + std::max(n, 0), 0.0);
        DMatrix normal(n, n);
        if (erw.BerechneNormalmatrix(gewichte, c, normal) != 1 || n < 1)
            continue;
        // An all-zero normal matrix (every sample excluded) leaves the row zero instead of
        // running the inverse into NaN.
        const std::int64_t nn = static_cast<std::int64_t>(n) * n;
        if (std::all_of(normal.elements, normal.elements + nn, [](double v) { return v == 0.0; }))
            continue;
        DMatrix inverse(n, n);
        normal.InverseIterativ(&inverse, 1e-6, n, n);
        DVektor b(n);
        if (BerechneRechteSeite(erw, gewichte, c, b) != 1)
            continue;
        inverse.MultipliziereVektor(&b, &zeilen[c], n);
    }
    // The matrix must already be 3 x n: SetzeAlsZeilen does not resize it, and its error code is
    // not passed on.
    zeilen[0].SetzeAlsZeilen(&zeilen[1], &zeilen[2], &koeffizienten, n);
    return 1;
}

namespace {
// Model XYZ of the terms when the matrix is 3 x t; false otherwise.
bool Modell(const DMatrix& m, const RGBErweiterung000& r, std::int32_t t, double* xyz)
{
    // On a mismatch xyz stays as it was, so the caller either presets it or skips its use. The
    // limit on t keeps the loop inside the term array.
    if (m.rows != 3 || m.columns != t || !m.elements || t > RGBErweiterung000::kMaxTerme)
        return false;
    for (int j = 0; j < 3; ++j) {
        double s = 0.0;
        for (std::int32_t i = 0; i < t; ++i)
            s += m.elements[j * t + i] * r.terme[i];
        xyz[j] = s;
    }
    return true;
}
} // namespace

// Computes target minus model in Lab, so a positive L difference means the target is lighter than
// the model. The output has one entry per target, in target order, including samples that the fit
// excluded.
int CIE_XYZVektor::BerechneLabAbweichungen(const RGBErweiterungVektor& erw, const CIE_XYZ& weiss,
                                           const DMatrix& koeffizienten, FarbTripelVektor& differenzen) const
{
    const FarbTripel w(weiss.X, weiss.Y, weiss.Z);
    const std::int32_t t = erw.HoleTermAnzahl();
    const RGBErweiterung000 leer;
    differenzen.count = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // A target without its own expansion falls back to the first record, or to a default
        // expansion when there are none.
        const RGBErweiterung000& r =
            erw.anzahl == 0 ? leer : erw.records[static_cast<std::size_t>(i < erw.anzahl ? i : 0)];
        // Preset to zero because Modell leaves the array alone when the matrix does not fit; the
        // target is then compared with XYZ 0.
        double m[3] = {0.0, 0.0, 0.0};
        Modell(koeffizienten, r, t, m);
        const FarbTripel& z = (*this)[i];
        CIE_Lab lz, lm;
        lz.AusXYZ(z.x, z.y, z.z, &w);
        lm.AusXYZ(m[0], m[1], m[2], &w);
        differenzen.Add(lz.L - lm.L, lz.a - lm.a, lz.b - lm.b);
    }
    return 1;
}

// ---- the models -------------------------------------------------------------------------

struct KalibriereKoeffModell000::Ausschluss
{
    // Borrowed for the duration of a call. When it is set, start and end are not read.
    const IVektor* maske;
    int start;
    int end;

    void Anwenden(XYZGewichtVektor& w) const
    {
        // The mask takes precedence over the range. Without a mask, an end below start excludes
        // nothing.
        if (maske)
            w.LoescheMaskierte(*maske);
        else if (end >= start)
            w.LoescheBereich(start, end);
    }
};

KalibriereKoeffModell000::~KalibriereKoeffModell000()
{
    // Releases the expansion that the constructors of the numbered models allocate, so it must not
    // be shared with another owner.
    delete erweiterung;
}

int KalibriereKoeffModell000::BerechneErweiterungen(const Sensor_RGBVektor& rgb, RGBErweiterungVektor& erw)
{
    // The list is emptied first, so it can be refilled; without an expansion it stays empty and
    // the result is still 1.
    erw.anzahl = 0;
    if (!erweiterung)
        return 1;
    for (std::int32_t i = 0; i < rgb.count; ++i) {
        const FarbTripel& v = rgb[i];
        // The expansion's own term array serves as scratch space and is overwritten by the next
        // sample, so each result goes into the list at once.
        erweiterung->Erweitere(v.x, v.y, v.z, erweiterung->terme);
        erw.Hinzufuegen(erweiterung->termAnzahl, erweiterung->terme);
    }
    return 1;
}

int KalibriereKoeffModell000::WendeKoeffizientenAn(std::int32_t index, RGBErweiterungVektor& erw,
                                                   const DMatrix& koeffizienten, CIE_XYZ* aus)
{
    double xyz[3];
    // If the matrix does not have three rows and one column per term, *aus keeps its previous
    // value.
    if (Modell(koeffizienten, erw.HoleElement(index), erw.HoleTermAnzahl(), xyz))
        *aus = CIE_XYZ(xyz[0], xyz[1], xyz[2]);
    return 1;
}

namespace {
void Anpassen(const CIE_XYZVektor& ziele, const RGBErweiterungVektor& erw, const XYZGewichtVektor& w,
              DMatrix* koeffizienten)
{
    // Sizing has to come before the fit, which only fills a matrix of matching shape.
    koeffizienten->Create(3, erw.HoleTermAnzahl());
    ziele.PasseKoeffizientenAn(erw, w, *koeffizienten);
}

CIE_XYZ Gemessen(const CIE_XYZVektor& ziele, std::int32_t index)
{
    // The reference white is the target at referenzIndex, so that index must name an entry of the
    // list.
    const FarbTripel& r = ziele[index];
    return CIE_XYZ(r.x, r.y, r.z);
}
} // namespace

// Common first stage of the weighted procedures: expand all samples, weight them, exclude, fit.
// Excluded samples stay in erw, because the later evaluation covers them too; they drop out of the
// fit through their weights alone.
void KalibriereKoeffModell000::Vorbereiten(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, Gewichtung art,
                                           const Ausschluss& ausschluss, RGBErweiterungVektor& erw,
                                           XYZGewichtVektor& w, CIE_XYZ& gemessen, DMatrix* koeffizienten)
{
    // Read first, since the Lab weighting below depends on this white.
    gemessen = Gemessen(ziele, referenzIndex);
    erw.Erzeuge(ziele.count);
    BerechneErweiterungen(rgb, erw);
    if (art == Gewichtung::Gleich)
        AddEinheitsgewichte(ziele.count, w);
    else
        ziele.BerechneLabGewichte(gemessen, w);
    // Has to follow the weighting, which fills the list that the exclusion edits, and precede the
    // fit, which reads it.
    ausschluss.Anwenden(w);
    Anpassen(ziele, erw, w, koeffizienten);
}

int KalibriereKoeffModell000::Linear(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                                     Gewichtung art, const Ausschluss& ausschluss, DMatrix* koeffizienten,
                                     FarbTripelVektor* differenzen)
{
    RGBErweiterungVektor erw(0);
    XYZGewichtVektor w(ziele.count);
    CIE_XYZ gemessen;
    Vorbereiten(rgb, ziele, art, ausschluss, erw, w, gemessen, koeffizienten);
    Abschliessen(ziele, erw, gemessen, ausschluss, weiss, *koeffizienten, differenzen);
    return 1;
}

void KalibriereKoeffModell000::Abschliessen(const CIE_XYZVektor& ziele, RGBErweiterungVektor& erw,
                                            const CIE_XYZ& gemessen, const Ausschluss& ausschluss, CIE_XYZ* weiss,
                                            const DMatrix& koeffizienten, FarbTripelVektor* differenzen)
{
    // With a mask the differences are relative to the fresh white, with a range to the
    // measured one (the fresh white then comes last).
    if (ausschluss.maske) {
        // Sets *weiss before the next line uses it as the white for the differences; swapping the
        // two would compare against the caller's old value.
        WendeKoeffizientenAn(referenzIndex, erw, koeffizienten, weiss);
        ziele.BerechneLabAbweichungen(erw, *weiss, koeffizienten, *differenzen);
    } else {
        ziele.BerechneLabAbweichungen(erw, gemessen, koeffizienten, *differenzen);
        WendeKoeffizientenAn(referenzIndex, erw, koeffizienten, weiss);
    }
}

// Fits twice: the first pass with Lab weights yields differences, these set new weights against
// outliers, and the second pass fits with them. With a mask, *weiss is input as well as output and
// must hold a usable white on entry.
int KalibriereKoeffModell000::Nachgewichtet(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                            CIE_XYZ* weiss, const Ausschluss& ausschluss, DMatrix* koeffizienten,
                                            FarbTripelVektor* differenzen)
{
    RGBErweiterungVektor erw(0);
    XYZGewichtVektor w(ziele.count);
    CIE_XYZ gemessen;
    Vorbereiten(rgb, ziele, Gewichtung::Lab, ausschluss, erw, w, gemessen, koeffizienten);
    const bool maske = ausschluss.maske != nullptr;
    // With a mask the first pass uses the white the caller holds (from its unweighted fit).
    ziele.BerechneLabAbweichungen(erw, maske ? *weiss : gemessen, *koeffizienten, *differenzen);
    w.GewichteAusreisserNach(*differenzen);
    // Applied again so that the second fit leaves out the same samples, whatever weights the
    // outlier step has written.
    ausschluss.Anwenden(w);
    Anpassen(ziele, erw, w, koeffizienten);
    // Replaces the first-pass differences, so the caller receives those of the final matrix.
    Abschliessen(ziele, erw, gemessen, ausschluss, weiss, *koeffizienten, differenzen);
    return 1;
}

// This fit takes no weights, so excluded samples are removed from copies of both lists instead.
// The full lists are kept for the evaluation at the end.
int KalibriereKoeffModell000::ImLabRaum(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele, CIE_XYZ* weiss,
                                        const Ausschluss& ausschluss, DMatrix* koeffizienten,
                                        FarbTripelVektor* differenzen)
{
    // Taken from the full list, because removing samples shifts the indices in the copies. The
    // reference still serves as white when it is itself excluded from the fit.
    const CIE_XYZ gemessen = Gemessen(ziele, referenzIndex);
    Sensor_RGBVektor rgbBehalten(0);
    CIE_XYZVektor zieleBehalten(0);
    if (ausschluss.maske) {
        // Both lists must lose the same entries, otherwise samples and targets no longer pair up.
        rgb.KopiereUnmaskierte(rgbBehalten, *ausschluss.maske);
        ziele.KopiereUnmaskierte(zieleBehalten, *ausschluss.maske);
    } else {
        rgb.KopiereOhneBereich(rgbBehalten, ausschluss.start, ausschluss.end);
        ziele.KopiereOhneBereich(zieleBehalten, ausschluss.start, ausschluss.end);
    }
    // Two expansion lists: behalten feeds the fit, alle the differences and the white, where
    // referenzIndex and the target order refer to the full lists.
    RGBErweiterungVektor alle(0), behalten(0);
    alle.Erzeuge(rgb.count);
    BerechneErweiterungen(rgb, alle);
    behalten.Erzeuge(rgbBehalten.count);
    BerechneErweiterungen(rgbBehalten, behalten);
    koeffizienten->Create(3, alle.HoleTermAnzahl());
    zieleBehalten.PasseKoeffizientenImLabRaumAn(behalten, gemessen, *koeffizienten);
    Abschliessen(ziele, alle, gemessen, ausschluss, weiss, *koeffizienten, differenzen);
    return 1;
}

int KalibriereKoeffModell000::KalibriereGleichgewichtet(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                                        CIE_XYZ* weiss, const IVektor& maske, DMatrix* k,
                                                        FarbTripelVektor* d)
{
    // The zeros for start and end are fillers, since a set mask decides alone.
    return Linear(rgb, ziele, weiss, Gewichtung::Gleich, Ausschluss{&maske, 0, 0}, k, d);
}

int KalibriereKoeffModell000::KalibriereGleichgewichtetBereich(const Sensor_RGBVektor& rgb,
                                                               const CIE_XYZVektor& ziele, CIE_XYZ* weiss, int start,
                                                               int end, DMatrix* k, FarbTripelVektor* d)
{
    // The null mask selects the range; it also makes the differences refer to the measured white
    // instead of the fitted one.
    return Linear(rgb, ziele, weiss, Gewichtung::Gleich, Ausschluss{nullptr, start, end}, k, d);
}

int KalibriereKoeffModell000::KalibriereLabGewichtet(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                                     CIE_XYZ* weiss, const IVektor& maske, DMatrix* k,
                                                     FarbTripelVektor* d)
{
    return Linear(rgb, ziele, weiss, Gewichtung::Lab, Ausschluss{&maske, 0, 0}, k, d);
}

int KalibriereKoeffModell000::KalibriereLabGewichtetBereich(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                                            CIE_XYZ* weiss, int start, int end, DMatrix* k,
                                                            FarbTripelVektor* d)
{
    return Linear(rgb, ziele, weiss, Gewichtung::Lab, Ausschluss{nullptr, start, end}, k, d);
}

int KalibriereKoeffModell000::KalibriereNachgewichtet(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                                      CIE_XYZ* weiss, const IVektor& maske, DMatrix* k,
                                                      FarbTripelVektor* d)
{
    return Nachgewichtet(rgb, ziele, weiss, Ausschluss{&maske, 0, 0}, k, d);
}

int KalibriereKoeffModell000::KalibriereNachgewichtetBereich(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                                             CIE_XYZ* weiss, int start, int end, DMatrix* k,
                                                             FarbTripelVektor* d)
{
    return Nachgewichtet(rgb, ziele, weiss, Ausschluss{nullptr, start, end}, k, d);
}

int KalibriereKoeffModell000::KalibriereImLabRaum(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                                  CIE_XYZ* weiss, const IVektor& maske, DMatrix* k,
                                                  FarbTripelVektor* d)
{
    return ImLabRaum(rgb, ziele, weiss, Ausschluss{&maske, 0, 0}, k, d);
}

int KalibriereKoeffModell000::KalibriereImLabRaumBereich(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& ziele,
                                                         CIE_XYZ* weiss, int start, int end, DMatrix* k,
                                                         FarbTripelVektor* d)
{
    return ImLabRaum(rgb, ziele, weiss, Ausschluss{nullptr, start, end}, k, d);
}

// Generates one constructor per model number: 007 allocates an RGBErweiterung007, which the base
// destructor deletes. The number has to exist for both the model and the expansion class.
#define KESTRIX_KOEFF_MODELL(Nummer)                                                  \
    KalibriereKoeffModell##Nummer::KalibriereKoeffModell##Nummer()                    \
    {                                                                                 \
        erweiterung = new RGBErweiterung##Nummer;                                     \
    }

KESTRIX_KOEFF_MODELL(002)
KESTRIX_KOEFF_MODELL(003)
KESTRIX_KOEFF_MODELL(004)
KESTRIX_KOEFF_MODELL(005)
KESTRIX_KOEFF_MODELL(006)
KESTRIX_KOEFF_MODELL(007)
KESTRIX_KOEFF_MODELL(008)
KESTRIX_KOEFF_MODELL(009)
KESTRIX_KOEFF_MODELL(010)
KESTRIX_KOEFF_MODELL(011)
KESTRIX_KOEFF_MODELL(012)
KESTRIX_KOEFF_MODELL(013)
KESTRIX_KOEFF_MODELL(014)
KESTRIX_KOEFF_MODELL(015)

#undef KESTRIX_KOEFF_MODELL

KalibriereKoeffModell000* ErzeugeKalibriereKoeffModell(int modell)
{
    // The caller owns the returned object. A further model needs its own case here besides its
    // constructor above.
    switch (RGBErweiterungsVariante(modell)) {
    case 3: return new KalibriereKoeffModell003;
    case 4: return new KalibriereKoeffModell004;
    case 5: return new KalibriereKoeffModell005;
    case 6: return new KalibriereKoeffModell006;
    case 7: return new KalibriereKoeffModell007;
    case 8: return new KalibriereKoeffModell008;
    case 9: return new KalibriereKoeffModell009;
    case 10: return new KalibriereKoeffModell010;
    case 11: return new KalibriereKoeffModell011;
    case 12: return new KalibriereKoeffModell012;
    case 13: return new KalibriereKoeffModell013;
    case 14: return new KalibriereKoeffModell014;
    case 15: return new KalibriereKoeffModell015;
    // Takes variant 2, which has no case of its own, and any other number not listed, so the
    // result is never null.
    default: return new KalibriereKoeffModell002;
    }
}
