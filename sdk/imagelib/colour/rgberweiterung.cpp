/*
 * Expands an RGB value into the terms that the columns of a colour matrix are multiplied with, and
 * keeps lists of such expansions. A model number selects a variant, the factory creates it, and
 * Erweitere writes its terms into a buffer of the caller. The variants start with R, G and B and
 * differ in the ratios, powers or products that follow. Term order is part of the contract: term k
 * belongs to matrix column k, so reordering would invalidate existing matrices.
 */
#include "colour/rgberweiterung.h"

#include "core/dvektor.h"
#include "core/farbtripel.h"

#include <algorithm>
#include <cmath>

namespace {

// A denominator that is 0 or not a number counts as 1.
inline double Geschuetzt(double nenner)
{
    return (nenner == 0.0 || std::isnan(nenner)) ? 1.0 : nenner;
}

// The first three terms of every variant and the reciprocal of the guarded channel sum.
inline double Grundterme(double r, double g, double b, double* aus)
{
    aus[0] = r;
    aus[1] = g;
    aus[2] = b;
    return 1.0 / Geschuetzt(r + g + b);
}

// R, G, B, RG/s, RB/s, GB/s, R²/(G+B), G²/(R+B), B²/(R+G); returns 1/s.
double Terme004(double r, double g, double b, double* aus)
{
    const double is = Grundterme(r, g, b, aus);
    aus[3] = r * g * is;
    aus[4] = r * b * is;
    aus[5] = g * b * is;
    // The pair sums need their own guard, because they can be 0 while the channel sum is not: for
    // (3, 0, 0) the term becomes 9 instead of infinite.
    aus[6] = r * r * (1.0 / Geschuetzt(g + b));
    aus[7] = g * g * (1.0 / Geschuetzt(r + b));
    aus[8] = b * b * (1.0 / Geschuetzt(r + g));
    return is;
}

// R, G, B, R/s, G/s, B/s and, for potenz > 1, the powers 2 .. potenz of the chromaticities.
void Farbortterme(double r, double g, double b, int potenz, double* aus)
{
    // Writes 3 * (potenz + 1) terms, which must agree with termAnzahl of the calling variant. For
    // (2, 1, 1) the chromaticities are 0.5, 0.25, 0.25, and their squares follow as 0.25, 0.0625,
    // 0.0625. These terms do not grow with brightness, unlike R, G and B.
    const double is = Grundterme(r, g, b, aus);
    const double x[3] = {r * is, g * is, b * is};
    double p[3] = {x[0], x[1], x[2]};
    for (int k = 1; k <= potenz; ++k) {
        if (k > 1)
            for (int i = 0; i < 3; ++i)
                p[i] *= x[i];
        for (int i = 0; i < 3; ++i)
            aus[3 * k + i] = p[i];
    }
}

// R, G, B, then X^(k+1)/s^k for k = 1 .. stufen, built as (X²/s)·(X/s)^(k-1).
void Quotiententerme(double r, double g, double b, int stufen, double* aus)
{
    // Multiplying by X/s keeps the terms proportional to brightness at each step. For (2, 1, 1)
    // the sum is 4, so R gives 4/4 = 1 for k = 1 and 1 x 2/4 = 0.5 for k = 2. 3 * (stufen + 1)
    // terms are written.
    const double is = Grundterme(r, g, b, aus);
    const double x[3] = {r, g, b};
    double p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = x[i] * x[i] * is;
    for (int k = 1; k <= stufen; ++k) {
        if (k > 1)
            for (int i = 0; i < 3; ++i)
                p[i] *= x[i] * is;
        for (int i = 0; i < 3; ++i)
            aus[3 * k + i] = p[i];
    }
}

}  // namespace

RGBErweiterung000::RGBErweiterung000() : termAnzahl(3)
{
    std::fill(terme, terme + kMaxTerme, 0.0);
}

int RGBErweiterung001::ErweitereInt(int r, int g, int b, double* aus) const
{
    return Erweitere(r, g, b, aus);
}

int RGBErweiterung001::ErweitereInDVektor(int r, int g, int b, DVektor* aus) const
{
    // The vector is not resized, so it must already hold termAnzahl elements.
    return Erweitere(r, g, b, aus->elements);
}

int RGBErweiterung001::ErweitereFarbwert(const FarbTripel& wert)
{
    // Writes into the object's own terms, which is why this method is not const.
    return Erweitere(wert.x, wert.y, wert.z, terme);
}

RGBErweiterung002::RGBErweiterung002() { termAnzahl = 3; }
int RGBErweiterung002::Erweitere(double r, double g, double b, double* aus) const
{
    Grundterme(r, g, b, aus);
    return 1;
}

RGBErweiterung003::RGBErweiterung003() { termAnzahl = 6; }
int RGBErweiterung003::Erweitere(double r, double g, double b, double* aus) const
{
    const double is = Grundterme(r, g, b, aus);
    aus[3] = r * g * is;
    aus[4] = r * b * is;
    aus[5] = g * b * is;
    return 1;
}

RGBErweiterung004::RGBErweiterung004() { termAnzahl = 9; }
int RGBErweiterung004::Erweitere(double r, double g, double b, double* aus) const
{
    Terme004(r, g, b, aus);
    return 1;
}

RGBErweiterung005::RGBErweiterung005() { termAnzahl = 16; }
int RGBErweiterung005::Erweitere(double r, double g, double b, double* aus) const
{
    const double is = Terme004(r, g, b, aus);
    // Needed as a guarded sum in its own right, since Terme004 hands back the reciprocal alone.
    const double s = Geschuetzt(r + g + b);
    aus[9] = r * g * b * is * is;
    // s times one channel is guarded like every other denominator: a zero channel is common.
    aus[10] = r * r * g * (1.0 / Geschuetzt(s * b));
    aus[11] = r * r * b * (1.0 / Geschuetzt(s * g));
    aus[12] = g * g * r * (1.0 / Geschuetzt(s * b));
    aus[13] = g * g * b * (1.0 / Geschuetzt(s * r));
    aus[14] = b * b * r * (1.0 / Geschuetzt(s * g));
    aus[15] = b * b * g * (1.0 / Geschuetzt(s * r));
    return 1;
}

RGBErweiterung006::RGBErweiterung006() { termAnzahl = 20; }
int RGBErweiterung006::Erweitere(double r, double g, double b, double* aus) const
{
    // The closing 1.0 makes the last matrix column a constant offset, so black input need not give
    // black output.
    const double t[20] = {r,         g,         b,         r * r,     g * g,     b * b,     r * g,
                          r * b,     g * b,     r * r * r, g * g * g, b * b * b, r * r * g, g * g * r,
                          b * b * r, r * r * b, g * g * b, b * b * g, r * g * b, 1.0};
    std::copy(t, t + 20, aus);
    return 1;
}

RGBErweiterung007::RGBErweiterung007() { termAnzahl = 6; }
int RGBErweiterung007::Erweitere(double r, double g, double b, double* aus) const
{
    const double t[6] = {r, g, b, r * r, g * g, b * b};
    std::copy(t, t + 6, aus);
    return 1;
}

RGBErweiterung008::RGBErweiterung008() { termAnzahl = 11; }
int RGBErweiterung008::Erweitere(double r, double g, double b, double* aus) const
{
    const double t[11] = {r, g, b, r * r, g * g, b * b, r * g, r * b, g * b, r * g * b, 1.0};
    std::copy(t, t + 11, aus);
    return 1;
}

RGBErweiterung009::RGBErweiterung009() { termAnzahl = 6; }
int RGBErweiterung009::Erweitere(double r, double g, double b, double* aus) const
{
    Farbortterme(r, g, b, 1, aus);
    return 1;
}

RGBErweiterung010::RGBErweiterung010() { termAnzahl = 9; }
int RGBErweiterung010::Erweitere(double r, double g, double b, double* aus) const
{
    Farbortterme(r, g, b, 2, aus);
    return 1;
}

RGBErweiterung011::RGBErweiterung011() { termAnzahl = 12; }
int RGBErweiterung011::Erweitere(double r, double g, double b, double* aus) const
{
    Farbortterme(r, g, b, 3, aus);
    return 1;
}

RGBErweiterung012::RGBErweiterung012() { termAnzahl = 9; }
int RGBErweiterung012::Erweitere(double r, double g, double b, double* aus) const
{
    Quotiententerme(r, g, b, 2, aus);
    return 1;
}

RGBErweiterung013::RGBErweiterung013() { termAnzahl = 12; }
int RGBErweiterung013::Erweitere(double r, double g, double b, double* aus) const
{
    Quotiententerme(r, g, b, 3, aus);
    return 1;
}

RGBErweiterung014::RGBErweiterung014() { termAnzahl = 6; }
int RGBErweiterung014::Erweitere(double r, double g, double b, double* aus) const
{
    Quotiententerme(r, g, b, 1, aus);
    return 1;
}

RGBErweiterung015::RGBErweiterung015() { termAnzahl = 6; }
int RGBErweiterung015::Erweitere(double r, double g, double b, double* aus) const
{
    aus[0] = r;
    aus[1] = g;
    aus[2] = b;
    // Scaling to 256 makes the quadratic terms 1/256 of those in variant 014. For (256, 256, 256)
    // each is 1/3 here and 85.33 there.
    const double x[3] = {r / 256.0, g / 256.0, b / 256.0};
    const double it = 1.0 / Geschuetzt(x[0] + x[1] + x[2]);
    for (int i = 0; i < 3; ++i)
        aus[3 + i] = x[i] * x[i] * it;
    return 1;
}

int RGBErweiterungsVariante(int modell)
{
    // Model numbers 0-35 come in threes, 54-59 likewise; 60-71 and 77-78 one per variant.
    int variante = 2;
    // Integer division groups the models: 9, 10 and 11 give variant 5, and 35 gives 13. Numbers
    // outside the listed ranges fall back to variant 2.
    if (modell >= 0 && modell <= 35)
        variante = 2 + modell / 3;
    else if (modell >= 54 && modell <= 59)
        variante = 14 + (modell - 54) / 3;
    else if (modell >= 60 && modell <= 71)
        variante = 2 + (modell - 60);
    else if (modell == 77 || modell == 78)
        variante = 14 + (modell - 77);
    return variante;
}

// The caller owns the returned object and has to delete it. The default branch covers variant 2,
// so an unknown model still gets a usable expansion with the plain channels.
RGBErweiterung001* ErzeugeRGBErweiterungFuerModell(int modell)
{
    switch (RGBErweiterungsVariante(modell)) {
    case 3: return new RGBErweiterung003;
    case 4: return new RGBErweiterung004;
    case 5: return new RGBErweiterung005;
    case 6: return new RGBErweiterung006;
    case 7: return new RGBErweiterung007;
    case 8: return new RGBErweiterung008;
    case 9: return new RGBErweiterung009;
    case 10: return new RGBErweiterung010;
    case 11: return new RGBErweiterung011;
    case 12: return new RGBErweiterung012;
    case 13: return new RGBErweiterung013;
    case 14: return new RGBErweiterung014;
    case 15: return new RGBErweiterung015;
    default: return new RGBErweiterung002;
    }
}

RGBErweiterungVektor::RGBErweiterungVektor(std::int32_t n)
{
    Resize(std::max<std::int32_t>(n, 0));
}

RGBErweiterungVektor::~RGBErweiterungVektor()
{
    Clear();
}

// Appends a record and returns the new count. Growing in steps of 250 can move the records, so
// references from HoleElement may become invalid, and terme must not point into this list.
std::int32_t RGBErweiterungVektor::Hinzufuegen(std::int32_t n, const double* terme)
{
    if (anzahl == allokiert)
        Resize(allokiert + 250);
    RGBErweiterung000& record = records[anzahl];
    record.termAnzahl = n;
    // Limits the copy to the fixed size of a record.
    std::copy(terme, terme + std::clamp<std::int32_t>(n, 0, RGBErweiterung000::kMaxTerme), record.terme);
    return ++anzahl;
}

std::int32_t RGBErweiterungVektor::Erzeuge(std::int32_t n)
{
    // A negative size empties the list by its counters and leaves the storage in place; the next
    // Hinzufuegen finds both counters equal and resizes to 250.
    if (n < 0) {
        allokiert = 0;
        anzahl = 0;
        return 0;
    }
    Resize(n);
    return n;
}

// An index out of range yields the first record. An empty list yields leer_, reset on each such
// call so that changes made through an earlier reference do not persist.
RGBErweiterung000& RGBErweiterungVektor::HoleElement(std::int32_t i)
{
    if (anzahl <= 0) {
        leer_ = RGBErweiterung000();
        return leer_;
    }
    return records[(i < 0 || i >= anzahl) ? 0 : i];
}

std::int32_t RGBErweiterungVektor::HoleTermAnzahl() const
{
    // An empty list reports the default of a new record, which is 3.
    return anzahl > 0 ? records[0].termAnzahl : RGBErweiterung000().termAnzahl;
}

void RGBErweiterungVektor::Resize(std::int32_t n)
{
    records.resize(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)));
    allokiert = static_cast<std::int32_t>(records.size());
    // Shrinking cuts off the records at the end, so the count has to follow; growing leaves it
    // unchanged.
    anzahl = std::min(anzahl, allokiert);
}

void RGBErweiterungVektor::Clear()
{
    // Swapping with an empty vector releases the memory, whereas clear() would keep the capacity.
    std::vector<RGBErweiterung000>().swap(records);
    allokiert = 0;
    anzahl = 0;
}
