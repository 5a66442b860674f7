/*
 * Runs the two half-steps of an anisotropic diffusion on a work image: each pixel gains a weighted
 * sum of fluxes, the limited differences to its neighbours. Three templates walk the pixels, and
 * the arithmetic passed to them (Doppel, Ganzzahl or Tabelle) supplies buffer, flux and update.
 * The public half-steps check the images, choose thresholds and border rule and call a template. q
 * and z must be different images, because neighbours are still read from q after earlier pixels
 * have been written to z. The table variants need ErzeugeFlussTabelle first; an image or table
 * that is too small leaves z unchanged.
 */
#include "adarbeitsbild.h"

#include "saettigendint.h"

#include <algorithm>
#include <cmath>

namespace {

const double kWurzel2 = std::sqrt(2.0);

int Spalte(int x, int W)
{
    // With W 10, column -1 becomes 0, while 10 and 12 both become 8. W must be at least 2, which
    // Bereit ensures.
    return x < 0 ? 0 : (x >= W ? W - 2 : x);
}

// Runs punkt(x, x - d, x + d) over a row, the border rule only in the d columns at each end.
template <class Punkt>
void Zeilenlauf(int W, int d, Punkt punkt)
{
    // x runs on through the three loops, so each column is visited once: W 10 and d 3 give 0 to 2,
    // 3 to 6 and 7 to 9. When d reaches half of W the middle loop has nothing to do and the
    // borders still do not overlap.
    int x = 0;
    for (const int rand = std::min(d, W); x < rand; ++x)
        punkt(x, Spalte(x - d, W), Spalte(x + d, W));
    for (const int ende = W - d; x < ende; ++x)
        punkt(x, x - d, x + d);
    for (; x < W; ++x)
        punkt(x, Spalte(x - d, W), Spalte(x + d, W));
}

int ZeileEigen(int y, int yy, int H)
{
    // Outside the image the pixel's own row stands in, so the vertical difference is 0 and the
    // diagonal ones read the left and right pixels of that row.
    return yy < 0 || yy >= H ? y : yy;
}

int ZeileRand(int yy, int H)
{
    // At distance 1 the last row gets the row above it on both sides, while row 0 gets itself as
    // its upper neighbour.
    return yy < 0 ? 0 : (yy >= H ? H - 2 : yy);
}

// Below 0 -> 0; bit 0x4000 set -> 0x3fff (14-bit data); else the low 16 bits.
std::uint16_t Begrenze(std::int64_t v)
{
    return static_cast<std::uint16_t>(v < 0 ? 0 : ((v & 0x4000) != 0 ? 0x3fff : v));
}

double Unterschied(double a, double v)
{
    return a - v;
}

int Unterschied(std::uint16_t a, std::uint16_t v)
{
    // Widening before the subtraction keeps the sign. The templates reach this overload or the
    // double one through the pixel type T of the arithmetic.
    return int(a) - int(v);
}

double Gebunden(double d, double tau, double b)
{
    // Beyond tau only the sign of d counts: with b 20 and tau 10, d = 10 gives 10 and d = -11
    // gives -20.
    return std::fabs(d) <= tau ? d : (d > 0 ? b : -b);
}

// Arithmetics of the half-steps: Kante and Diag give the fluxes of the first half-step's edge
// and diagonal neighbours, Fluss that of a second half-step's neighbour, Neu the new value.
struct Doppel
{
    using T = double;
    using Summe = double;
    double gewicht, b, tau, tauDiag;
    double Kante(double d) const { return Gebunden(d, tau, b); }
    double Diag(double d) const { return std::fabs(d) <= tauDiag ? d * kWurzel2 : (d > 0 ? b : -b); }
    double Fluss(double d) const { return Gebunden(d, tau, b); }
    // No rounding or limiting takes place here; that waits for Nach16.
    double Neu(double p, double s) const { return p + gewicht * s; }
    static double* Puffer(const ADArbeitsbild& a) { return a.pd; }
};

struct Ganzzahl
{
    using T = std::uint16_t;
    using Summe = std::int64_t;
    // L is the weight in units of 1/256. Squares are compared to spare a root, and they are formed
    // in 64 bits because 65535 squared exceeds an int.
    std::int64_t L, E, F;  // E: edge (or second half-step) threshold of d^2, F: diagonal
    // Above the threshold the flux is 0, where Doppel still gives a flux of size b.
    std::int64_t Kante(int d) const { return std::int64_t(d) * d <= E ? d : 0; }
    // 3 d / 2 approximates d times root 2. The shift rounds down, so 5 gives 7 but -5 gives -8.
    std::int64_t Diag(int d) const { return std::int64_t(d) * d <= F ? (3 * d) >> 1 : 0; }
    std::int64_t Fluss(int d) const { return std::int64_t(d) * d <= E ? d : 0; }
    // 128 is half a unit and rounds: L 32 and s 20 give 640 + 128 = 768, so p rises by 3.
    std::uint16_t Neu(int p, std::int64_t s) const { return Begrenze(p + ((L * s + 128) >> 8)); }
    static std::uint16_t* Puffer(const ADArbeitsbild& a) { return a.p16; }
};

struct Tabelle
{
    using T = std::uint16_t;
    using Summe = std::int64_t;
    // Not owned: points into the caller's vector, which must not be resized while the half-step
    // runs.
    const int* t;
    // The mask sends negative differences to the upper half of the table, -1 to entry 65535, which
    // is where ErzeugeFlussTabelle stores them.
    std::int64_t Kante(int d) const { return t[d & 0xffff]; }
    std::int64_t Diag(int d) const { return t[65536 + (d & 0xffff)]; }
    std::int64_t Fluss(int d) const { return t[d & 0xffff]; }
    // The entries already contain the weight, so the sum is only rounded: 163840 + 32768 = 196608,
    // a rise of 3.
    std::uint16_t Neu(int p, std::int64_t s) const { return Begrenze(p + ((s + 0x8000) >> 16)); }
    static std::uint16_t* Puffer(const ADArbeitsbild& a) { return a.p16; }
};

bool Bereit(const ADArbeitsbild& q, const ADArbeitsbild& z, bool doppelt)
{
    // Below 2 rows or columns the border rules would yield negative indices. The walkers take
    // sizes and stride from q alone, so z must have the same layout.
    return q.spalten >= 2 && q.zeilen >= 2 && (doppelt ? q.pd && z.pd : q.p16 && z.p16);
}

// Eight neighbours: edge ones at rows y +- c and columns x +- dx c, diagonal ones at both.
template <class A>
void Erster(const ADArbeitsbild& q, ADArbeitsbild& z, int c, int dx, bool randZeilen, const A& a)
{
    const int W = q.spalten, H = q.zeilen;
    const std::ptrdiff_t S = q.zeilenabstand;
    const typename A::T* ein = A::Puffer(q);
    typename A::T* aus = A::Puffer(z);
    for (int y = 0; y < H; ++y) {
        const int yo = randZeilen ? ZeileRand(y - c, H) : ZeileEigen(y, y - c, H);
        const int yu = randZeilen ? ZeileRand(y + c, H) : ZeileEigen(y, y + c, H);
        const typename A::T* r = ein + y * S;
        const typename A::T* ro = ein + yo * S;
        const typename A::T* ru = ein + yu * S;
        typename A::T* ziel = aus + y * S;
        // With dx 2 the walk steps over the other green of an interleaved image, so a pixel meets
        // neighbours of its own phase.
        Zeilenlauf(W, dx * c, [&](int x, int xl, int xr) {
            const typename A::T v = r[x];
            const typename A::Summe s = a.Kante(Unterschied(r[xl], v)) + a.Kante(Unterschied(r[xr], v)) +
                                        a.Kante(Unterschied(ro[x], v)) + a.Kante(Unterschied(ru[x], v)) +
                                        a.Diag(Unterschied(ro[xl], v)) + a.Diag(Unterschied(ro[xr], v)) +
                                        a.Diag(Unterschied(ru[xl], v)) + a.Diag(Unterschied(ru[xr], v));
            ziel[x] = a.Neu(v, s);
        });
    }
}

// Four diagonal neighbours at distance 1.
template <class A>
void ZweiterEbene(const ADArbeitsbild& q, ADArbeitsbild& z, bool randZeilen, const A& a)
{
    const int W = q.spalten, H = q.zeilen;
    const std::ptrdiff_t S = q.zeilenabstand;
    const typename A::T* ein = A::Puffer(q);
    typename A::T* aus = A::Puffer(z);
    for (int y = 0; y < H; ++y) {
        const int yo = randZeilen ? ZeileRand(y - 1, H) : ZeileEigen(y, y - 1, H);
        const int yu = randZeilen ? ZeileRand(y + 1, H) : ZeileEigen(y, y + 1, H);
        const typename A::T* r = ein + y * S;
        const typename A::T* ro = ein + yo * S;
        const typename A::T* ru = ein + yu * S;
        typename A::T* ziel = aus + y * S;
        Zeilenlauf(W, 1, [&](int x, int xl, int xr) {
            const typename A::T v = r[x];
            const typename A::Summe s = a.Fluss(Unterschied(ro[xl], v)) + a.Fluss(Unterschied(ro[xr], v)) +
                                        a.Fluss(Unterschied(ru[xl], v)) + a.Fluss(Unterschied(ru[xr], v));
            ziel[x] = a.Neu(v, s);
        });
    }
}

// Interleaved greens: left and right in the row, and x - 1, x + 1 of the row above or below
// by the column's parity; no left flux at column 0.
template <class A>
void ZweiterGruen(const ADArbeitsbild& q, ADArbeitsbild& z, int ursprung, const A& a)
{
    const int W = q.spalten, H = q.zeilen;
    const std::ptrdiff_t S = q.zeilenabstand;
    const typename A::T* ein = A::Puffer(q);
    typename A::T* aus = A::Puffer(z);
    for (int y = 0; y < H; ++y) {
        const typename A::T* oben = ein + ZeileRand(y - 1, H) * S;
        const typename A::T* unten = ein + ZeileRand(y + 1, H) * S;
        const typename A::T* r = ein + y * S;
        typename A::T* ziel = aus + y * S;
        Zeilenlauf(W, 1, [&](int x, int xl, int xr) {
            const bool gerade = (x & 1) == 0;
            // With origin 1 the even columns hold the upper green of each cell, whose diagonal
            // greens lie in the same stored row and the one above; the odd columns hold the lower
            // green and look to the row below. Origin 0 turns this round.
            const typename A::T* n = (gerade == (ursprung == 1)) ? oben : unten;
            const typename A::T v = r[x];
            typename A::Summe s = a.Fluss(Unterschied(r[xr], v)) + a.Fluss(Unterschied(n[xl], v)) +
                                  a.Fluss(Unterschied(n[xr], v));
            if (x > 0)
                s += a.Fluss(Unterschied(r[x - 1], v));
            ziel[x] = a.Neu(v, s);
        });
    }
}

Doppel DoppelErster(double lambda, double b, int c)
{
    // The limit falls with the distance, the diagonal one by a further root 2: b 40 and c 2 give
    // 10 and about 7.07.
    const double tau = b / (2.0 * c);
    return Doppel{lambda / 2, b, tau, tau / kWurzel2};
}

Ganzzahl GanzErster(double lambda, double b, int c)
{
    // These are the squared limits of DoppelErster: b 40 and c 2 give q 20, E = 400 >> 2 = 100
    // (differences up to 10) and F = 50 (up to 7). lambda * 128 is lambda / 2 in units of 1/256.
    const double q = b / c;
    const std::int64_t E = SaettigendInt(q * q) >> 2;
    return Ganzzahl{SaettigendInt(lambda * 128 + 0.5), E, E >> 1};
}

Ganzzahl GanzZweiter(double lambda, double b, int shift)
{
    // Shift 3 gives b squared / 8, the square of b / (2 root 2), and shift 1 gives b squared / 2,
    // the square of b / root 2, so the limits match the double variants. F stays 0 because the
    // second half-steps call only Fluss.
    const std::int64_t G = SaettigendInt(b * b) >> shift;
    return Ganzzahl{SaettigendInt(lambda * 256 + 0.5), G, 0};
}

bool TabelleBereit(const std::vector<int>& t, std::size_t groesse)
{
    return t.size() >= groesse;
}

}  // namespace

void ADArbeitsbild::Erzeuge(int neueSpalten, int neueZeilen, int neuerAbstand, bool mitPuffern)
{
    // On reuse the old pixel values stay in both buffers, so the caller has to load its own.
    if (p16 && pd && erzeugt == 1 && spalten == neueSpalten && zeilen == neueZeilen && zeilenabstand == neuerAbstand)
        return;
    Zerstoere();
    spalten = neueSpalten;
    zeilen = neueZeilen;
    zeilenabstand = neuerAbstand;
    erzeugt = 1;
    anzahl = neueZeilen * neuerAbstand;
    if (mitPuffern) {
        Belege16();
        BelegeDouble();
    }
}

void ADArbeitsbild::Belege16()
{
    // A negative count would turn into a huge size_t, hence the bound at 0. The pointer is fetched
    // again because assign may move the storage.
    eigen16_.assign(static_cast<std::size_t>(std::max(anzahl, 0)), 0);
    p16 = eigen16_.data();
}

void ADArbeitsbild::BelegeDouble()
{
    // Unlike the assign in Belege16, resize keeps values that are already there.
    eigenDouble_.resize(static_cast<std::size_t>(std::max(anzahl, 0)));
    pd = eigenDouble_.data();
}

void ADArbeitsbild::Freigabe16()
{
    // With extern_ set, buffer and pointer are left alone, so Zerstoere has no effect on such an
    // image.
    if (extern_)
        return;
    // Swapping with an empty vector releases the memory, which clear() would not promise.
    std::vector<std::uint16_t>().swap(eigen16_);
    p16 = nullptr;
}

void ADArbeitsbild::FreigabeDouble()
{
    if (extern_)
        return;
    std::vector<double>().swap(eigenDouble_);
    pd = nullptr;
}

void ADArbeitsbild::Zerstoere()
{
    Freigabe16();
    FreigabeDouble();
}

void ADArbeitsbild::KopiereEin(const std::uint16_t* quelle)
{
    // Row padding is copied too, so quelle must hold anzahl values at the same stride, and p16
    // must already be allocated.
    std::copy(quelle, quelle + anzahl, p16);
}

void ADArbeitsbild::NachDouble()
{
    if (!p16 || !pd)
        return;
    for (int i = 0; i < anzahl; ++i)
        pd[i] = p16[i];
}

void ADArbeitsbild::Nach16(int maximum)
{
    if (!p16 || !pd)
        return;
    const double m = maximum;
    for (int i = 0; i < anzahl; ++i) {
        // With maximum 16383, 99.6 becomes 100, 20000 becomes 16383 and -3 becomes 0.
        const double v = pd[i];
        p16[i] = v < 0 ? 0 : static_cast<std::uint16_t>(std::min(m, v) + 0.5);
    }
}

void ADArbeitsbild::Halbschritt1(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c)
{
    if (Bereit(q, z, true))
        Erster(q, z, c, 1, false, DoppelErster(lambda, b, c));
}

void ADArbeitsbild::Halbschritt1Ganzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c)
{
    if (Bereit(q, z, false))
        Erster(q, z, c, 1, false, GanzErster(lambda, b, c));
}

void ADArbeitsbild::Halbschritt1Tabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t, int c)
{
    // Diag reads from entry 65536 upwards, hence 131072 entries; the second half-steps read just
    // the first 65536.
    if (Bereit(q, z, false) && TabelleBereit(t, 131072))
        Erster(q, z, c, 1, false, Tabelle{t.data()});
}

void ADArbeitsbild::Halbschritt2(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int)
{
    if (Bereit(q, z, true))
        ZweiterEbene(q, z, false, Doppel{lambda, b, b / (2.0 * kWurzel2), 0});
}

void ADArbeitsbild::Halbschritt2Ganzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int)
{
    // true selects ZeileRand, whereas the double variant passes false and takes the pixel's own
    // row at the top and bottom.
    if (Bereit(q, z, false))
        ZweiterEbene(q, z, true, GanzZweiter(lambda, b, 3));
}

void ADArbeitsbild::Halbschritt2Tabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t, int)
{
    if (Bereit(q, z, false) && TabelleBereit(t, 65536))
        ZweiterEbene(q, z, true, Tabelle{t.data()});
}

void ADArbeitsbild::Halbschritt1Gruen(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c)
{
    if (Bereit(q, z, true))
        Erster(q, z, c, 2, true, DoppelErster(lambda, b, c));
}

void ADArbeitsbild::Halbschritt1GruenGanzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b,
                                              int c)
{
    if (Bereit(q, z, false))
        Erster(q, z, c, 2, true, GanzErster(lambda, b, c));
}

void ADArbeitsbild::Halbschritt1GruenTabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t,
                                             int c)
{
    if (Bereit(q, z, false) && TabelleBereit(t, 131072))
        Erster(q, z, c, 2, true, Tabelle{t.data()});
}

void ADArbeitsbild::Halbschritt2Gruen1(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int)
{
    // The diagonal greens of a mosaic are half as far away as diagonal neighbours within one
    // sub-image, so the limit is twice that of Halbschritt2.
    if (Bereit(q, z, true))
        ZweiterGruen(q, z, 1, Doppel{lambda, b, b / kWurzel2, 0});
}

void ADArbeitsbild::Halbschritt2Gruen1Ganzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b,
                                               int)
{
    if (Bereit(q, z, false))
        ZweiterGruen(q, z, 1, GanzZweiter(lambda, b, 1));
}

void ADArbeitsbild::Halbschritt2Gruen1Tabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t,
                                              int)
{
    if (Bereit(q, z, false) && TabelleBereit(t, 65536))
        ZweiterGruen(q, z, 1, Tabelle{t.data()});
}

void ADArbeitsbild::Halbschritt2Gruen0(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int)
{
    if (Bereit(q, z, true))
        ZweiterGruen(q, z, 0, Doppel{lambda, b, b / kWurzel2, 0});
}

void ADArbeitsbild::Halbschritt2Gruen0Ganzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b,
                                               int)
{
    if (Bereit(q, z, false))
        ZweiterGruen(q, z, 0, GanzZweiter(lambda, b, 1));
}

void ADArbeitsbild::Halbschritt2Gruen0Tabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t,
                                              int)
{
    if (Bereit(q, z, false) && TabelleBereit(t, 65536))
        ZweiterGruen(q, z, 0, Tabelle{t.data()});
}

void ErzeugeFlussTabelle(std::vector<int>& tabelle, double lambda, double kappa, int modus, int c, double s)
{
    const std::size_t groesse = modus == 0 ? 131072 : 65536;
    // A table that already fits needs no clearing, since i & 0xffff reaches each of the 65536
    // entries exactly once per fill.
    if (tabelle.size() != groesse)
        tabelle.assign(groesse, 0);
    const double w = modus == 0 ? lambda / 2 : lambda;
    // t is the neighbour distance and divides each entry, so neither c nor s may be 0.
    const double t0 = c * s * (modus == 2 ? kWurzel2 : 1.0);
    auto fuelle = [&](double t, int* ziel) {
        // T is kappa / (2 t), rounded. For kappa 20 and t 1 the ramp ends near i = 10, where 2 i
        // equals kappa, so the flat part continues at the same height; with w 0.125 that is 20 *
        // 0.125 * 65536 = 163840, a flux of 2.5.
        const int T = SaettigendInt((kappa / t + 1) * 0.5);
        for (int i = -32768; i <= 32767; ++i) {
            const double v = std::abs(i) <= T ? 2.0 * i * w * 65536 / t + 0.5
                                              : (i > 0 ? 1 : (i < 0 ? -1 : 0)) * kappa * w * 65536 / t + 0.5;
            ziel[i & 0xffff] = SaettigendInt(v);
        }
    };
    fuelle(t0, tabelle.data());
    if (modus == 0)
        fuelle(t0 * kWurzel2, tabelle.data() + 65536);
}
