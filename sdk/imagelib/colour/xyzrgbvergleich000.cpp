// Comparison charts of calibration targets against what the calibration reproduces.
#include "colour/xyzrgbvergleich000.h"

#include "colour/farbtransformation000.h"
#include "colour/farbmanagement_intern.h"
#include "colour/quirmfarbtransformationsinterface.h"
#include "colour/rgberweiterung.h"
#include "core/cbereich.h"
#include "core/cie_lab.h"
#include "core/dmatrix.h"
#include "core/farbtripelvektor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Besides the shape, the storage must exist, because callers go on to read elements by raw index.
bool Ist(const DMatrix& m, int zeilen, int spalten)
{
    return m.rows == zeilen && m.columns == spalten && m.elements;
}

// M v for a 3 x 3 M; v itself otherwise.
FarbTripel Mal(const DMatrix& m, const FarbTripel& v)
{
    if (!Ist(m, 3, 3))
        return v;
    // Elements lie row by row, so e[3] to e[5] are the second row.
    const double* e = m.elements;
    return FarbTripel(e[0] * v.x + e[1] * v.y + e[2] * v.z, e[3] * v.x + e[4] * v.y + e[5] * v.z,
                      e[6] * v.x + e[7] * v.y + e[8] * v.z);
}

// skala brings colours from another range onto the chart's 0..16383; with skala 16383 a component
// of 0.5 becomes 8191, as the fraction is cut off.
RGBIntTripel Tafelfarbe(const FarbTripel& v, double skala = 1.0)
{
    RGBIntTripel t;
    t.R = XYZRGBVergleich000::Tafelwert(skala * v.x);
    t.G = XYZRGBVergleich000::Tafelwert(skala * v.y);
    t.B = XYZRGBVergleich000::Tafelwert(skala * v.z);
    return t;
}

// Both colours are converted against the same white, so the result shows the distance between the
// colours and not between two white points. Entries are added in call order, which is why the
// comparisons call this once per patch in sample order.
void Differenz(const FarbTripel& ziel, const FarbTripel& modell, const FarbTripel& weiss, FarbTripelVektor& aus)
{
    CIE_Lab a, b;
    a.AusXYZ(ziel.x, ziel.y, ziel.z, &weiss);
    b.AusXYZ(modell.x, modell.y, modell.z, &weiss);
    aus.Add(a.L - b.L, a.a - b.a, a.b - b.b);
}

// The two overloads give both kinds of transformation the same by-value form, so the comparisons
// can nest the calls.
FarbTripel Wert(QuirmFarbtransformationsInterface& f, const FarbTripel& v)
{
    FarbTripel aus;
    f.FarbTransformationWert(v.x, v.y, v.z, &aus.x, &aus.y, &aus.z, 0);
    return aus;
}

FarbTripel Wert(FarbTransformation000& f, const FarbTripel& v)
{
    FarbTripel aus;
    f.Transformiere(v.x, v.y, v.z, &aus.x, &aus.y, &aus.z);
    return aus;
}

} // namespace

int CBereich::Fuelle(I2Matrix& ebene, int wert) const
{
    if (!ebene.pixels || ebene.rows < 1 || ebene.columns < 1)
        return 1;
    // The last column and row belong to the rectangle, hence columns - 1 here and the + 1 at the
    // end of the fill.
    const int letzteSpalte = std::min(lastColumn, ebene.columns - 1);
    const int letzteZeile = std::min(lastRow, ebene.rows - 1);
    // Must come before the clamps below: std::clamp is undefined when its upper bound is less than
    // its lower bound of 0.
    if (letzteSpalte < 0 || letzteZeile < 0)
        return 1;
    const int ersteSpalte = std::clamp(firstColumn, 0, letzteSpalte);
    const int ersteZeile = std::clamp(firstRow, 0, letzteZeile);
    for (int r = ersteZeile; r <= letzteZeile; ++r) {
        // The row offset is formed in 64 bits, since row times columns can exceed an int on a
        // large plane.
        std::uint16_t* z = ebene.pixels + static_cast<std::int64_t>(r) * ebene.columns;
        std::fill(z + ersteSpalte, z + letzteSpalte + 1, static_cast<std::uint16_t>(wert));
    }
    return 1;
}

int RGBIntTripel::Loesche()
{
    R = G = B = 0;
    return 1;
}

// The patch size first follows the default chart of 1000 x 600 and is worked out again in
// SetzeBilder. A grid of 4 rows and 6 columns starts with patches 166 wide and 150 high; the
// remainder of 4 columns stays unused at the right. A count below 1 gives size 0 instead of a
// division by zero.
XYZRGBVergleich000::XYZRGBVergleich000(int zeilen, int spalten)
    : feldZeilen(zeilen), feldSpalten(spalten), feldBreite(spalten > 0 ? 1000 / spalten : 0),
      feldHoehe(zeilen > 0 ? 600 / zeilen : 0)
{
}

int XYZRGBVergleich000::Tafelwert(double v)
{
    // Written as a negated comparison so that NaN also ends up at 0; with the upper test below,
    // the cast only sees values that fit.
    if (!(v > 0.0))
        return 0;
    return v >= 16383.0 ? 16383 : static_cast<int>(v);
}

// A needs one column per term, because each of the three model values is a row of A multiplied by
// the terms of the extended sensor value.
bool XYZRGBVergleich000::ModellPasst(const DMatrix& a, int terme, const DMatrix& t, const DMatrix& w)
{
    return Ist(a, 3, terme) && Ist(t, 3, 3) && Ist(w, 3, 3);
}

// Only the addresses are kept, so the planes must live as long as charts are drawn on them. Until
// this has been called ZeichneFeld draws nothing, while the comparisons still write their
// differences.
int XYZRGBVergleich000::SetzeBilder(I2Matrix& r, I2Matrix& g, I2Matrix& b)
{
    rot = &r;
    gruen = &g;
    blau = &b;
    breite = r.columns;
    hoehe = r.rows;
    feldBreite = feldSpalten > 0 ? breite / feldSpalten : 0;
    feldHoehe = feldZeilen > 0 ? hoehe / feldZeilen : 0;
    CBereich alles;
    alles.Set(0, 0, breite - 1, hoehe - 1);
    for (I2Matrix* e : {rot, gruen, blau})
        alles.Fuelle(*e, 0);
    return 1;
}

void XYZRGBVergleich000::Fuelle(int r0, int c0, int r1, int c1, const RGBIntTripel& farbe)
{
    CBereich b;
    // Set takes the column before the row, the other way round from this method's own parameters.
    b.Set(c0, r0, c1, r1);
    b.Fuelle(*rot, farbe.R);
    b.Fuelle(*gruen, farbe.G);
    b.Fuelle(*blau, farbe.B);
}

// With a 166 x 150 patch and the default margins and divisions, w is 158 and h is 71. In patch
// coordinates the upper half then covers rows 4 to 75, the lower half rows 75 to 146, and both
// insets columns 56 to 108, with b in rows 39 to 74 and a in rows 75 to 110.
int XYZRGBVergleich000::ZeichneFeld(int zeile, int spalte, const RGBIntTripel& a, const RGBIntTripel& b)
{
    if (!rot || !gruen || !blau)
        return 1;
    const int x0 = spalte * feldBreite, y0 = zeile * feldHoehe;
    const int w = feldBreite - 2 * randX;
    const int h = (feldHoehe - 2 * randY) / teilungY;
    const int links = x0 + randX, oben = y0 + randY;
    // The order matters: the background wipes the whole patch including its margin, the halves go
    // on top of it, and the insets go on top of the halves. Where two areas share a border row,
    // the later one wins.
    Fuelle(y0, x0, y0 + feldHoehe - 1, x0 + feldBreite - 1, hintergrund);
    Fuelle(oben, links, oben + h, links + w, a);
    Fuelle(oben + h, links, oben + 2 * h, links + w, b);
    const int i0 = links + w / teilungX, i1 = links + 2 * (w / teilungX);
    Fuelle(oben + h / 2, i0, oben + 2 * (h / 2), i1, b);
    Fuelle(oben + h, i0, oben + h + h / 2, i1, a);
    return 1;
}

int XYZRGBVergleich000::ZeichneFarben(const FarbTripelVektor& liste)
{
    int s = 0;
    for (int spalte = 0; spalte < feldSpalten; ++spalte)
        for (int zeile = 0; zeile < feldZeilen; ++zeile, ++s) {
            // The same colour is passed twice, so halves and insets merge into one plain area.
            // With 4 rows, sample 5 lands in column 1, row 1, both counted from 0.
            const RGBIntTripel f = Tafelfarbe(liste[s]);
            ZeichneFeld(zeile, spalte, f, f);
        }
    return 1;
}

int XYZRGBVergleich000::ZeichneModell(const FarbTripelVektor& ziele, RGBErweiterungVektor& erw, const DMatrix& a,
                                      const DMatrix& t)
{
    const int terme = erw.HoleTermAnzahl();
    if (!Ist(a, 3, terme) || !Ist(t, 3, 3))
        return -1;
    // T A is formed once before the loop, so each patch needs only one product with its terms.
    // Targets go through T alone and sensor terms through T A, which puts both halves of a patch
    // into the same chart space.
    DMatrix ta(3, terme);
    t.Multipliziere(&a, &ta);
    int s = 0;
    for (int spalte = 0; spalte < feldSpalten; ++spalte)
        for (int zeile = 0; zeile < feldZeilen; ++zeile, ++s) {
            const RGBErweiterung000& r = erw.HoleElement(s);
            double m[3] = {0.0, 0.0, 0.0};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < terme; ++i)
                    m[j] += ta.elements[j * terme + i] * r.terme[i];
            ZeichneFeld(zeile, spalte, Tafelfarbe(Mal(t, ziele[s])), Tafelfarbe(FarbTripel(m[0], m[1], m[2])));
        }
    return 1;
}

// M leads from target values to sensor values, so its inverse brings the sensor samples back to
// where the targets are. The differences are taken there, while the chart shows sensor space,
// where the samples can be drawn as they are.
int XYZRGBVergleich000::VergleicheMatrix(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor,
                                         const DMatrix& m, int referenz, FarbTripelVektor& differenzen)
{
    if (!Ist(m, 3, 3))
        return -1;
    DMatrix inverse(3, 3);
    m.InverseIterativ(&inverse, 0.001, 3, 3);
    // The reproduced value of the reference patch serves as the white, and together with that
    // patch's target it gives one factor per axis for all targets.
    const FarbTripel w = Mal(inverse, sensor[referenz]);
    const FarbTripel& z = ziele[referenz];
    const double h[3] = {farbmanagement::Verhaeltnis(w.x, z.x), farbmanagement::Verhaeltnis(w.y, z.y),
                         farbmanagement::Verhaeltnis(w.z, z.z)};
    DMatrix p(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.elements[r * 3 + c] = m.elements[r * 3 + c] * h[c];
    differenzen.SetzeKapazitaet(ziele.count);
    int s = 0;
    for (int spalte = 0; spalte < feldSpalten; ++spalte)
        for (int zeile = 0; zeile < feldZeilen; ++zeile, ++s) {
            const FarbTripel& t = ziele[s];
            const FarbTripel& v = sensor[s];
            Differenz(FarbTripel(h[0] * t.x, h[1] * t.y, h[2] * t.z), Mal(inverse, v), w, differenzen);
            ZeichneFeld(zeile, spalte, Tafelfarbe(Mal(p, t)), Tafelfarbe(v));
        }
    return 1;
}

// Shared body of the two model comparisons. Targets pass through W and sensor values through the
// model A; the differences compare these two results, and the chart shows both after a further T.
int XYZRGBVergleich000::Modellvergleich(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor,
                                        RGBErweiterung001& erw, const DMatrix& a, const DMatrix& t,
                                        const DMatrix& w, int referenz, bool zielweiss,
                                        FarbTripelVektor& differenzen)
{
    if (!ModellPasst(a, erw.termAnzahl, t, w))
        return -1;
    DMatrix ta(3, a.columns), tw(3, 3);
    t.Multipliziere(&a, &ta);
    t.Multipliziere(&w, &tw);
    // modell yields the values for the differences; anzeige is the same model with T already
    // multiplied in, for the chart.
    FarbTransformation000 modell, anzeige;
    modell.SetzeModell(&a, &erw);
    anzeige.SetzeModell(&ta, &erw);
    // Chooses which of the reference patch's two values counts as white: its target after W or
    // what the model makes of its sensor value. Only the differences depend on this; the drawn
    // colours are the same either way.
    const FarbTripel weiss = zielweiss ? Mal(w, ziele[referenz]) : Wert(modell, sensor[referenz]);
    differenzen.SetzeKapazitaet(ziele.count);
    int s = 0;
    for (int spalte = 0; spalte < feldSpalten; ++spalte)
        for (int zeile = 0; zeile < feldZeilen; ++zeile, ++s) {
            const FarbTripel& z = ziele[s];
            const FarbTripel& v = sensor[s];
            Differenz(Mal(w, z), Wert(modell, v), weiss, differenzen);
            ZeichneFeld(zeile, spalte, Tafelfarbe(Mal(tw, z)), Tafelfarbe(Wert(anzeige, v)));
        }
    return 1;
}

int XYZRGBVergleich000::VergleicheModellZielweiss(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor,
                                                  RGBErweiterung001& erw, const DMatrix& a, const DMatrix& t,
                                                  const DMatrix& w, int referenz, FarbTripelVektor& differenzen)
{
    return Modellvergleich(ziele, sensor, erw, a, t, w, referenz, true, differenzen);
}

int XYZRGBVergleich000::VergleicheModell(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor,
                                         RGBErweiterung001& erw, const DMatrix& a, const DMatrix& t,
                                         const DMatrix& w, int referenz, FarbTripelVektor& differenzen)
{
    return Modellvergleich(ziele, sensor, erw, a, t, w, referenz, false, differenzen);
}

// Does the same comparison with four ready transformations in place of matrices, so there is no
// shape to check and no -1. Targets run through fAnpassung and then fAusgabe; sensor values run
// through fXYZ for the differences and separately through fAnzeige for the chart.
int XYZRGBVergleich000::VergleicheTransformationen(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor,
                                                   QuirmFarbtransformationsInterface& fXYZ,
                                                   QuirmFarbtransformationsInterface& fAnzeige,
                                                   QuirmFarbtransformationsInterface& fAnpassung,
                                                   QuirmFarbtransformationsInterface& fAusgabe, int referenz,
                                                   FarbTripelVektor& differenzen)
{
    const FarbTripel weiss = Wert(fXYZ, sensor[referenz]);
    differenzen.SetzeKapazitaet(ziele.count);
    int s = 0;
    for (int spalte = 0; spalte < feldSpalten; ++spalte)
        for (int zeile = 0; zeile < feldZeilen; ++zeile, ++s) {
            const FarbTripel angepasst = Wert(fAnpassung, ziele[s]);
            const FarbTripel& v = sensor[s];
            Differenz(angepasst, Wert(fXYZ, v), weiss, differenzen);
            // Both results are multiplied by 16383 here, so an output of 1.0 reaches the top of
            // the chart range.
            ZeichneFeld(zeile, spalte, Tafelfarbe(Wert(fAusgabe, angepasst), 16383.0),
                        Tafelfarbe(Wert(fAnzeige, v), 16383.0));
        }
    return 1;
}
