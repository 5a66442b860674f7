#include "hffarbinterpolationd001.h"

#include <type_traits>

namespace {

using hf::Pixel;

// Samples the green estimators read on each side of their site.
template <class Gruen>
constexpr int kReichweite = std::is_same_v<Gruen, hf::GruenErweitertSchieben> ? 2 : 1;

// Input offsets of the four output columns of a block. In the block's first input row the
// odd offsets are green (the even ones the first colour), in its second row the even ones.
struct Spalten
{
    int k[4];
    explicit Spalten(int n)
    {
        const int g = n / 2, i = 2 * (n / 8) + 1;
        k[0] = 0;
        k[1] = i;
        k[2] = g;
        k[3] = g + i;
    }
};

template <class Gruen>
void GruenDurchgang(const hf::Lauf2x& l, const Spalten& sp, int eingabeSpalten)
{
    const int bloecke = l.ausgabeSpalten / 4;
    const std::ptrdiff_t s = l.s, S = l.S;
    for (int y = 0; y < l.Paare(); ++y) {
        hf::Block2x b = l.Anfang(y);
        for (int x = 0; x < bloecke; ++x, b.p += l.h, b.e2 += 4) {
            // Only the last block can reach past the input's right edge.
            const int spalte = l.ersteSpalte + x * static_cast<int>(l.h);
            const bool letzter = x == bloecke - 1;
            for (int c = 0; c < 4; ++c) {
                const int k = sp.k[c];
                const bool passt = !letzter || spalte + k + kReichweite<Gruen> < eingabeSpalten;
                if (k & 1) {
                    b.e2[c] = b.p[k];
                    if (passt)
                        b.e2[2 * S + c] = Gruen::Wert(b.p + s + k, s, l.tabelle);
                } else {
                    b.e2[2 * S + c] = b.p[s + k];
                    if (passt)
                        b.e2[c] = Gruen::Wert(b.p + k, s, l.tabelle);
                }
            }
        }
    }
}

// First colour pass: direct samples, row sites from the row neighbours, the site below each
// direct sample by the colour difference to green of it and the sample two rows down.
// Second pass: the remaining sites from the colour plane two rows above and below.
void FarbDurchgaenge(const hf::Lauf2x& l, const Spalten& sp)
{
    const int bloecke = l.ausgabeSpalten / 4;
    const std::ptrdiff_t s = l.s, S = l.S;
    for (int y = 0; y < l.FarbPaare(); ++y) {
        hf::Block2x b = l.Anfang(y);
        for (int x = 0; x < bloecke; ++x, b.p += l.h, b.e1 += 4, b.e2 += 4, b.e3 += 4) {
            const Pixel* p = b.p;
            const Pixel* G = b.e2;
            for (int c = 0; c < 4; ++c) {
                const int k = sp.k[c];
                if (k & 1) {
                    b.e1[c] = b.Grenze((p[k - 1] + p[k + 1]) >> 1);
                    b.e3[2 * S + c] = p[s + k];
                    const int e = ((p[s + k] - G[2 * S + c]) + (p[3 * s + k] - G[6 * S + c])) >> 1;
                    b.e3[4 * S + c] = b.Grenze(G[4 * S + c] + e);
                } else {
                    b.e1[c] = p[k];
                    const int d = ((p[k] - G[c]) + (p[2 * s + k] - G[4 * S + c])) >> 1;
                    b.e1[2 * S + c] = b.Grenze(G[2 * S + c] + d);
                    b.e3[2 * S + c] = b.Grenze((p[s + k - 1] + p[s + k + 1]) >> 1);
                }
            }
        }
    }
    for (int y = 0; y < l.FarbPaare(); ++y) {
        hf::Block2x b = l.Anfang(y);
        for (int x = 0; x < bloecke; ++x, b.e1 += 4, b.e2 += 4, b.e3 += 4) {
            const Pixel* G = b.e2;
            for (int c = 0; c < 4; ++c) {
                if (sp.k[c] & 1) {
                    const int d = (b.e1[c] + b.e1[4 * S + c] - G[c] - G[4 * S + c]) >> 1;
                    b.e1[2 * S + c] = b.Grenze(G[2 * S + c] + d);
                } else {
                    // Plane 3 below its row pair: rows oy + 2 and oy + 6, both inside the block.
                    const int d = (b.e3[2 * S + c] + b.e3[6 * S + c] - G[2 * S + c] - G[6 * S + c]) >> 1;
                    b.e3[4 * S + c] = b.Grenze(G[4 * S + c] + d);
                }
            }
        }
    }
}

}  // namespace

int HFFarbinterpolationD001::InitGeometrie()
{
    InitEingang();
    InitAusgabe2xBloecke(4, n);
    return 1;
}

template <class Gruen>
int HFFarbinterpolationD001::Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& e1, I2Matrix& e2,
                                   I2Matrix& e3, const int* tabelle)
{
    if (!Beginne(bereich, eingabe, e1, e2, e3) || n < 4)
        return 1;
    hf::Lauf2x l = Lauf2x(0, tabelle);
    l.h = n;  // a block is N samples
    const Spalten sp(n);
    GruenDurchgang<Gruen>(l, sp, eingabe.columns);
    FarbDurchgaenge(l, sp);
    hf::FuellDurchgang(l, l.e1);
    hf::FuellDurchgang(l, l.e2);
    hf::FuellDurchgang(l, l.e3);
    return 1;
}

int HFFarbinterpolationD001::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe<hf::GruenKante2x>(bereich, eingabe, ebene1, ebene2, ebene3, nullptr);
}

HFFarbinterpolationD002::HFFarbinterpolationD002() : tabelle(std::make_unique<hf::Schiebetabelle>())
{
    n = 10;
    randAnzahl = 4;
}

int HFFarbinterpolationD002::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe<hf::GruenErweitertSchieben>(bereich, eingabe, ebene1, ebene2, ebene3, tabelle->eintrag);
}
