#pragma once
// The passes that the 2x members share: green pass, colour pass and fill pass over
// blocks of N/2 input samples that give two output columns and, per input row pair, four
// output rows. The green estimator and the colour rule are bound at compile time.

#include "hfblocklauf1x.h"

namespace hf {

// Shift table of the extended shift rule: entries 0..2 hold 1, 3..5 hold 2, then 6 x 2^(j-3)
// entries hold j for j = 3..14; the rest is 0.
struct Schiebetabelle
{
    static constexpr int kGroesse = 65536;
    static constexpr int kLetzter = 24575;
    int eintrag[kGroesse];
    int letzter;
    Schiebetabelle();
};

// Everything an estimator or colour rule of a 2x block needs.
struct Block2x
{
    const Pixel* p;
    Pixel* e1;
    Pixel* e2;
    Pixel* e3;
    std::ptrdiff_t s, S, b, h;  // input stride, plane stride, b', block step N/2
    int unten, oben;
    const int* tabelle;
    Pixel Grenze(int v) const { return static_cast<Pixel>(v < unten ? unten : (v > oben ? oben : v)); }
};

struct GruenMittel
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, const int*)
    {
        return static_cast<Pixel>((c[-s] + c[s] + c[-1] + c[1]) >> 2);
    }
};

struct GruenKante2x
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, const int*) { return GruenKante::Wert(c, s, 1); }
};

// Weighted by the pair differences; the upper neighbour when both are 0.
struct GruenPaarGewichtet
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, const int*)
    {
        const std::int64_t a = std::abs(c[-s] - c[s]);
        const std::int64_t e = std::abs(c[1] - c[-1]);
        if (a + e <= 0)
            return c[-s];
        const std::int64_t vm = (c[-s] + c[s]) >> 1;
        const std::int64_t hm = (c[-1] + c[1]) >> 1;
        return static_cast<Pixel>((a * hm + e * vm) / (a + e));
    }
};

// Gradients of the extended rules.
inline void Gradienten(const Pixel* c, std::ptrdiff_t s, int& v, int& h)
{
    const int m = c[0];
    v = std::max({std::abs(c[-2 * s] - m), std::abs(c[2 * s] - m), std::abs(c[-s] - c[s])}) +
        std::abs(c[-2 * s] + c[2 * s] - 2 * m);
    h = std::max({std::abs(c[2] - m), std::abs(c[-2] - m), std::abs(c[1] - c[-1])}) + std::abs(c[2] + c[-2] - 2 * m);
}

// The mean of the pair across the smaller gradient; the mean of four on equality.
inline Pixel Waehle(const Pixel* c, std::ptrdiff_t s, int v, int h)
{
    if (h < v)
        return static_cast<Pixel>((c[-1] + c[1]) >> 1);
    if (v < h)
        return static_cast<Pixel>((c[-s] + c[s]) >> 1);
    return static_cast<Pixel>((c[-s] + c[s] + c[-1] + c[1]) >> 2);
}

struct GruenLaplace
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, const int*)
    {
        const int h = std::abs(c[2] + c[-2] - 2 * c[0]) + std::abs(c[1] - c[-1]);
        const int v = std::abs(c[2 * s] + c[-2 * s] - 2 * c[0]) + std::abs(c[s] - c[-s]);
        return Waehle(c, s, v, h);
    }
};

struct GruenErweitertWahl
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, const int*)
    {
        int v, h;
        Gradienten(c, s, v, h);
        return Waehle(c, s, v, h);
    }
};

struct GruenErweitertGewichtet
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, const int*) { return GruenGewichtet::Wert(c, s, 1); }
};

struct GruenErweitertSchieben
{
    static Pixel Wert(const Pixel* c, std::ptrdiff_t s, const int* tabelle)
    {
        int v, h;
        Gradienten(c, s, v, h);
        v >>= 4;
        h >>= 4;
        const int k = tabelle[v + h];
        const int vm = (c[-s] + c[s]) >> 1;
        const int hm = (c[-1] + c[1]) >> 1;
        if (v < h)
            return static_cast<Pixel>(vm + (((hm - vm) * v) >> k));
        if (h < v)
            return static_cast<Pixel>(hm + ((h * (vm - hm)) >> k));
        return static_cast<Pixel>((c[-s] + c[s] + c[-1] + c[1]) >> 2);
    }
};

// Colour pass of B001 (plain means in the rows) and B004 (colour differences there).
template <bool Differenzen>
struct FarbeB
{
    static void Setze(const Block2x& k)
    {
        const Pixel* p = k.p;
        const Pixel* G = k.e2;
        Pixel* P1 = k.e1;
        Pixel* P3 = k.e3;
        const std::ptrdiff_t s = k.s, S = k.S, b = k.b, h = k.h;
        P1[0] = p[0];
        if (Differenzen)
            P1[1] = k.Grenze(G[1] + (((p[h] - G[2]) + (p[0] - G[0])) >> 1));
        else
            P1[1] = k.Grenze((p[b - 1] + p[b + 1]) >> 1);
        const int d = ((p[0] - G[0]) + (p[2 * s] - G[4 * S])) >> 1;
        P1[2 * S] = k.Grenze(G[2 * S] + d);
        P1[2 * S + 1] = k.Grenze(G[2 * S + 1] + ((d + (((p[h] - G[2]) + (p[2 * s + h] - G[4 * S + 2])) >> 1)) >> 1));
        const std::ptrdiff_t t = s + b;
        P3[2 * S + 1] = p[t];
        if (Differenzen)
            P3[2 * S + 2] = k.Grenze(G[2 * S + 2] + (((p[t + h] - G[2 * S + 3]) + (p[t] - G[2 * S + 1])) >> 1));
        else
            P3[2 * S + 2] = k.Grenze((p[s + h - 1] + p[s + h + 1]) >> 1);
        const int e = ((p[t] - G[2 * S + 1]) + (p[t + 2 * s] - G[6 * S + 1])) >> 1;
        P3[4 * S + 1] = k.Grenze(G[4 * S + 1] + e);
        P3[4 * S + 2] = k.Grenze(G[4 * S + 2] +
                                 ((e + (((p[t + h] - G[2 * S + 3]) + (p[t + 2 * s + h] - G[6 * S + 3])) >> 1)) >> 1));
    }
};

// Means of the same-colour samples, no green, no clipping (B009, B010, B011's slots).
struct FarbeMittel
{
    // One plane's 2 x 2 sites around the direct sample u: right, below, diagonal.
    static void Viertel(const Pixel* u, std::ptrdiff_t s, std::ptrdiff_t h, Pixel* P, std::ptrdiff_t S)
    {
        P[0] = u[0];
        P[1] = static_cast<Pixel>((u[0] + u[h]) >> 1);
        const int unten = (u[0] + u[2 * s]) >> 1;
        P[2 * S] = static_cast<Pixel>(unten);
        P[2 * S + 1] = static_cast<Pixel>((unten + ((u[h] + u[2 * s + h]) >> 1)) >> 1);
    }
    static void Setze(const Block2x& k)
    {
        Viertel(k.p, k.s, k.h, k.e1, k.S);
        Viertel(k.p + k.s + k.b, k.s, k.h, k.e3 + 2 * k.S + 1, k.S);
    }
};

// B012: the means with the row sites of the B001 colour.
struct FarbeB012
{
    static void Setze(const Block2x& k)
    {
        FarbeMittel::Setze(k);
        const Pixel* p = k.p;
        k.e1[1] = static_cast<Pixel>((p[k.b - 1] + p[k.b + 1]) >> 1);
        k.e3[2 * k.S + 2] = static_cast<Pixel>((p[k.s + k.h - 1] + p[k.s + k.h + 1]) >> 1);
    }
};

// Geometry of one 2x run.
struct Lauf2x
{
    const Pixel* eingabe;
    std::ptrdiff_t s;
    int ersteZeile, ersteSpalte;
    Pixel* e1;
    Pixel* e2;
    Pixel* e3;
    std::ptrdiff_t S;
    int ebeneZeilen, ebeneSpalten;
    int ersteAusgabeZeile, ersteAusgabeSpalte;
    int ausgabeZeilen, ausgabeSpalten;  // block size in the planes
    int spalten;                        // input columns to process
    std::ptrdiff_t b, h;
    int unten, oben;
    const int* tabelle;

    Block2x Anfang(int paar) const
    {
        Block2x k{};
        k.p = eingabe + (static_cast<std::ptrdiff_t>(ersteZeile) + 2 * paar) * s + ersteSpalte;
        const std::ptrdiff_t aus = (static_cast<std::ptrdiff_t>(ersteAusgabeZeile) + 4 * paar) * S + ersteAusgabeSpalte;
        k.e1 = e1 + aus;
        k.e2 = e2 + aus;
        k.e3 = e3 + aus;
        k.s = s;
        k.S = S;
        k.b = b;
        k.h = h;
        k.unten = unten;
        k.oben = oben;
        k.tabelle = tabelle;
        return k;
    }
    int Paare() const { return ausgabeZeilen / 4; }
    int Bloecke() const { return ausgabeSpalten / 2; }
    // Blocks of the colour pass: starts at least 2 samples before the row's last sample,
    // and plane 3's shifted block (up to column ox + 3) inside the plane.
    int FarbBloecke() const
    {
        int n = 0;
        while (n < Bloecke() && n * h <= spalten - 3 && ersteAusgabeSpalte + 2 * n + 3 < ebeneSpalten)
            ++n;
        return n;
    }
    // Every row pair but the last (the pass reads the next one).
    int FarbPaare() const { return Paare() > 1 ? Paare() - 1 : 0; }
};

// Direct green p[k] smoothed with its four diagonal greens (B012).
inline Pixel GlattGruen(const Pixel* p, std::ptrdiff_t s)
{
    return static_cast<Pixel>((4 * p[0] + p[-s - 1] + p[-s + 1] + p[s - 1] + p[s + 1]) >> 3);
}

template <class Gruen, bool Glatt = false>
void GruenDurchgang(const Lauf2x& l)
{
    for (int y = 0; y < l.Paare(); ++y) {
        Block2x k = l.Anfang(y);
        const std::ptrdiff_t s = k.s, S = k.S, b = k.b;
        for (int x = 0; x < l.Bloecke(); ++x) {
            const Pixel* p = k.p;
            Pixel* G = k.e2;
            G[1] = Glatt ? GlattGruen(p + b, s) : p[b];
            G[2 * S] = Glatt ? GlattGruen(p + s, s) : p[s];
            G[2 * S + 1] = Gruen::Wert(p + s + b, s, l.tabelle);
            G[0] = Gruen::Wert(p, s, l.tabelle);
            k.p += k.h;
            k.e2 += 2;
        }
    }
}

template <class Farbe>
void FarbDurchgang(const Lauf2x& l)
{
    const int bloecke = l.FarbBloecke();
    for (int y = 0; y < l.FarbPaare(); ++y) {
        Block2x k = l.Anfang(y);
        for (int x = 0; x < bloecke; ++x) {
            Farbe::Setze(k);
            k.p += k.h;
            k.e1 += 2;
            k.e2 += 2;
            k.e3 += 2;
        }
    }
}

void FuellDurchgang(const Lauf2x& l, Pixel* ebene);

// Green, colour and fill pass of the three-plane members.
template <class Gruen, class Farbe, bool Glatt = false>
void DreiDurchgaenge(const Lauf2x& l)
{
    GruenDurchgang<Gruen, Glatt>(l);
    FarbDurchgang<Farbe>(l);
    FuellDurchgang(l, l.e1);
    FuellDurchgang(l, l.e2);
    FuellDurchgang(l, l.e3);
}

// Odd rows of the block as the mean of the rows above and below; the last odd row repeats
// the row above when the row below lies outside the plane.

} // namespace hf
