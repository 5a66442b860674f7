/*
 * Suppresses colour moire by correcting red, green and blue where the classification of green
 * finds a pattern. A run opens with Eroeffnung, which prepares the geometry and the mark plane and
 * copies the inputs to the outputs; a marking pass then stores k2 in the mark plane, and later
 * passes read the marks as blend weights and done flags, so their order matters. 002, 003 and 005
 * finish with a red-blue pass guided by the corrected green, while 006 and 007 only rescale the
 * colours. Runs take their rules from template arguments, not from the virtual slots, so a changed
 * rule concerns both.
 */
#include "rgbmoirefilter002.h"

#include "core/arbeitsspeicher.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

std::uint16_t U16(std::int64_t v)
{
    return static_cast<std::uint16_t>(v);
}

// Frees the mark plane on every exit of a run.
struct Aufraeumer
{
    RGBMoireFilter000& filter;
    ~Aufraeumer() { filter.Freigabe(); }
};

} // namespace

RGBMoireFilter002::RGBMoireFilter002()
{
    iterationen = 3;
    raender[0] = raender[1] = raender[2] = 2;
}

RGBMoireFilter002::~RGBMoireFilter002()
{
    std::free(marken);
}

int RGBMoireFilter002::InitGeometrie()
{
    if (const int code = RGBMoireFilter001::InitGeometrie())
        return code;
    std::free(marken);
    const std::size_t pixel = static_cast<std::size_t>(ausgabeZeilen) * static_cast<std::size_t>(ausgabeSpalten);
    // At least one element is requested, so that an empty output area is not taken for a failed
    // allocation should a zero-size request return null.
    marken = static_cast<std::uint16_t*>(ArbeitsspeicherHolen(std::max<std::size_t>(pixel, 1) * sizeof(std::uint16_t)));
    if (!marken)
        return 2;
    // Markiere only adds, so the marks have to start at zero.
    std::memset(marken, 0, pixel * sizeof(std::uint16_t));
    eingabeSchritt1 = eingabeSpalten + 1;
    ausgabeSchritt1 = ausgabeSpalten + 1;
    return 0;
}

int RGBMoireFilter002::Freigabe()
{
    std::free(marken);
    marken = nullptr;
    return 1;
}

int RGBMoireFilter002::Abweichung(const std::uint16_t* p, std::ptrdiff_t d)
{
    return AbweichungHalbeDifferenz::Wert(p, d);
}

// --- per-pixel rules ---------------------------------------------------------------------

template <bool Flags, bool Mischen>
void RGBMoireFilter002::Markiere(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* m,
                                 std::int32_t k) const
{
    // The sum reaches at most 1024: 4 * 128 from the site itself and 128 from each of four
    // diagonal neighbours. GruenAusMarken counts on this, as four such marks make up its full
    // 4096.
    m[0] = U16(m[0] + 4 * k);
    // Ends before the flags, which would otherwise be set around a site without a pattern.
    if (k == 0)
        return;
    const std::ptrdiff_t c = ausgabeSpalten;
    m[-(c + 1)] = U16(m[-(c + 1)] + k);
    m[c + 1] = U16(m[c + 1] + k);
    m[-(c - 1)] = U16(m[-(c - 1)] + k);
    m[c - 1] = U16(m[c - 1] + k);
    // Each site is marked once per run, so the additions act as bits for the green pixel: 1 for a
    // marked neighbour on its right, 2 left, 4 below, 8 above. Without Flags the k of its four
    // neighbours add up to at most 512, which FarbpixelGruen uses as a weight.
    m[-1] = U16(m[-1] + (Flags ? 1 : k));
    m[1] = U16(m[1] + (Flags ? 2 : k));
    m[-c] = U16(m[-c] + (Flags ? 4 : k));
    m[c] = U16(m[c] + (Flags ? 8 : k));
    if (Mischen)
    {
        // k = 32 with blue 1000 and green 2000 gives (1000 * 96 + 32 * 2000) >> 7 = 1250; k = 128
        // replaces the colour by green.
        const std::int32_t gw = k * g[0];
        blau[0] = U16((blau[0] * (128 - k) + gw) >> 7);
        rot[0] = U16((rot[0] * (128 - k) + gw) >> 7);
    }
}

// Mixes a green pixel with its four neighbours, weighted by their marks. A lone site with k = 128
// has mark 512 and its diagonal neighbours have 128, so the green pixel beside it keeps 4096 - 768
// = 3328 parts of itself. Reading the input and writing the output makes the result independent of
// the visiting order.
template <bool Loeschen>
std::int32_t RGBMoireFilter002::GruenAusMarken(const std::uint16_t* gi, std::uint16_t* go, std::uint16_t* m) const
{
    const std::ptrdiff_t c = eingabeSpalten, mc = ausgabeSpalten;
    const std::int32_t ml = m[-1], mr = m[1], mu = m[-mc], md = m[mc];
    const std::int32_t neu =
        ((4096 - ml - mr - mu - md) * gi[0] + mu * gi[-c] + md * gi[c] + mr * gi[1] + ml * gi[-1]) >> 12;
    go[0] = U16(neu);
    if (Loeschen)
        m[0] = 0;
    return neu;
}

// 8192 lies above every sum that Markiere can build, so m >= 8192 means finished. Setzen drops the
// old mark, Addieren keeps it in the lower bits, and Lassen leaves the pixel open to be computed
// again.
template <RGBMoireFilter002::Erledigt Art>
void RGBMoireFilter002::Erledige(std::uint16_t& m)
{
    if (Art == Erledigt::Setzen)
        m = 8192;
    else if (Art == Erledigt::Addieren)
        m = U16(m + 8192);
}

// Estimates a colour at the centre from two opposite neighbours. Where their greens differ, their
// relative distances from green are carried over: greens 200 and 400 with colours 100 and 300 give
// -0.5 and -0.25, and a centre green of 300 then yields 300 + 150 * -0.75 = 187.5, returned as 187
// if the limits allow it.
std::int32_t RGBMoireFilter002::FarbeAusGruenWert(const std::uint16_t* g, const std::uint16_t* x, std::ptrdiff_t gd,
                                                  std::ptrdiff_t xd) const
{
    const float gp = g[gd], gm = g[-gd], xp = x[xd], xm = x[-xd], g0 = g[0];
    float ergebnis;
    if (g[gd] != g[-gd])
    {
        // The greens differ here, so at least one is nonzero and k is 1 or 2; a zero green is left
        // out of both the mean and the division.
        const float k = static_cast<float>((g[-gd] != 0) + (g[gd] != 0));
        const float em = g[-gd] != 0 ? (xm - gm) / gm : 0.0f;
        const float ep = g[gd] != 0 ? (xp - gp) / gp : 0.0f;
        ergebnis = g0 + (g0 / k) * (em + ep);
    }
    else if (g[gd] > 0)
        ergebnis = gp + static_cast<float>(x[-xd] + x[xd] - 2 * g[gd]) * g0 / (2.0f * gp);
    else
        ergebnis = (xm + xp) * 0.5f;
    // Truncated toward zero, then clipped; the float range check keeps the cast defined.
    if (!(ergebnis < static_cast<float>(maxErgebnis)))
        return maxErgebnis;
    return std::max(static_cast<std::int32_t>(ergebnis), minErgebnis);
}

template <RGBMoireFilter002::Erledigt Art>
void RGBMoireFilter002::Diagonal(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* m,
                                 std::ptrdiff_t d1, std::ptrdiff_t d2) const
{
    blau[0] = U16((FarbeAusGruenWert(g, blau, d1, d1) + FarbeAusGruenWert(g, blau, d2, d2)) >> 1);
    rot[0] = U16((FarbeAusGruenWert(g, rot, d1, d1) + FarbeAusGruenWert(g, rot, d2, d2)) >> 1);
    Erledige<Art>(m[0]);
}

template <RGBMoireFilter002::Erledigt Art>
void RGBMoireFilter002::Nachbar(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* m,
                                std::ptrdiff_t d) const
{
    blau[0] = U16(FarbeAusGruenWert(g, blau, d, d));
    rot[0] = U16(FarbeAusGruenWert(g, rot, d, d));
    Erledige<Art>(m[0]);
}

// Spreads from a marked site to its eight neighbours and leaves the site itself alone; that one is
// recomputed only as the diagonal neighbour of another site. Reads reach two rows and two columns
// away.
template <class R>
void RGBMoireFilter002::RotBlau(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* m) const
{
    // A site finished earlier in the pass has a mark of at least 8192 and so counts as marked;
    // only kNurUnter8192 keeps it from acting as a centre in turn.
    if (m[0] == 0 || (R::kNurUnter8192 && m[0] >= 8192))
        return;
    const std::ptrdiff_t c = ausgabeSpalten;
    for (const std::ptrdiff_t q : {-(c + 1), c + 1, -(c - 1), c - 1})
        if (m[q] < 8192)
            Diagonal<R::kDiagonal>(g + q, blau + q, rot + q, m + q, c + 1, c - 1);
    // The pair lies along the offset itself: the pixel at q = -c is interpolated between the
    // centre and the pixel at -2c.
    for (const std::ptrdiff_t q : {-c, c, std::ptrdiff_t{-1}, std::ptrdiff_t{1}})
        if (m[q] < 8192)
            Nachbar<R::kKreuz>(g + q, blau + q, rot + q, m + q, q < 0 ? -q : q);
}

// Moves the green of a colour site towards its neighbours and scales red and blue to match. The
// marks of the green neighbours are the weights, at most 4 * 512 = 2048 together, so the marks
// must have been written without Flags and must not have been cleared by the green pass.
template <bool Luminanz>
void RGBMoireFilter002::FarbpixelGruen(std::uint16_t* go, std::uint16_t* rot, std::uint16_t* blau,
                                       std::uint16_t* m) const
{
    if (m[0] == 0)
        return;
    const std::ptrdiff_t c = ausgabeSpalten;
    // A zero green counts as 1, which keeps the divisions by g0s defined.
    const std::int64_t g0 = go[0], g0s = g0 == 0 ? 1 : g0;
    const std::int64_t ml = m[-1], mr = m[1], mu = m[-c], md = m[c];
    const std::int64_t neu =
        (md * go[c] + mu * go[-c] + mr * go[1] + ml * go[-1] + (2048 - ml - mr - mu - md) * g0s) >> 11;
    go[0] = U16(neu);
    const std::int64_t r = rot[0], b = blau[0], maximum = maxErgebnis;
    if (!Luminanz)
    {
        rot[0] = U16(std::clamp<std::int64_t>(neu * r / g0s, minErgebnis, maximum));
        blau[0] = U16(std::clamp<std::int64_t>(neu * b / g0s, minErgebnis, maximum));
        return;
    }
    // Keeps the colour ratio through shares in units of 1/16384: for red 500, green 1000, blue 500
    // and a new green of 1200, sg is 8192, t is 2400 and red becomes 4096 * 2400 / 16384 = 600. A
    // black pixel has no shares and keeps its zero red and blue.
    const std::int64_t s = r + g0 + b;
    if (s == 0)
        return;
    const std::int64_t sg = g0 * 16384 / s;
    const std::int64_t t = U16(neu) * std::int64_t{16384} / std::max<std::int64_t>(sg, 1);
    rot[0] = U16(std::min(maximum, (r * 16384 / s) * t / 16384));
    blau[0] = U16(std::min(maximum, (b * 16384 / s) * t / 16384));
}

// --- slots -------------------------------------------------------------------------------

int RGBMoireFilter002::MoireMarkierung(const std::uint16_t* g, std::uint16_t*, std::uint16_t* blau, std::uint16_t* rot,
                                       std::uint16_t* m)
{
    Markiere<true, true>(g, blau, rot, m, k2);
    return 1;
}

// Classification has to come first, because MoireMarkierung uses the k2 it leaves behind.
int RGBMoireFilter002::KlassifikationObenLinks()
{
    Klassifiziere(block_[kGruenEin]);
    MoireMarkierung(block_[kGruenEin], nullptr, block_[kBlauAus], block_[kRotAus], block_[kMarke]);
    return 1;
}

int RGBMoireFilter002::KlassifikationUntenRechts()
{
    const std::ptrdiff_t c = eingabeSchritt1, a = ausgabeSchritt1;
    Klassifiziere(block_[kGruenEin] + c);
    MoireMarkierung(block_[kGruenEin] + c, nullptr, block_[kBlauAus] + a, block_[kRotAus] + a, block_[kMarke] + a);
    return 1;
}

int RGBMoireFilter002::RotBlauObenLinks()
{
    RotBlauKorrektur(block_[kGruenAus], block_[kBlauAus], block_[kRotAus], block_[kMarke]);
    return 1;
}

int RGBMoireFilter002::RotBlauUntenRechts()
{
    const std::ptrdiff_t a = ausgabeSchritt1;
    RotBlauKorrektur(block_[kGruenAus] + a, block_[kBlauAus] + a, block_[kRotAus] + a, block_[kMarke] + a);
    return 1;
}

using Regeln002 = RGBMoireFilter002::Regeln<AbweichungHalbeDifferenz, true, true, true, false,
                                            RGBMoireFilter002::Erledigt::Setzen, RGBMoireFilter002::Erledigt::Setzen>;
using Regeln003 = RGBMoireFilter002::Regeln<AbweichungSpanne, true, true, true, true,
                                            RGBMoireFilter002::Erledigt::Lassen, RGBMoireFilter002::Erledigt::Setzen>;
using Regeln005 = RGBMoireFilter002::Regeln<AbweichungSpanne, false, true, false, true,
                                            RGBMoireFilter002::Erledigt::Addieren,
                                            RGBMoireFilter002::Erledigt::Addieren>;

int RGBMoireFilter002::RotBlauKorrektur(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot,
                                        std::uint16_t* m)
{
    RotBlau<Regeln002>(g, blau, rot, m);
    return 1;
}

int RGBMoireFilter002::GruenKorrektur(const std::uint16_t* gi, std::uint16_t* go, std::uint16_t* m)
{
    if (m[0] != 0)
        GruenAusMarken<true>(gi, go, m);
    return 1;
}

int RGBMoireFilter002::RotBlauNachbar(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot,
                                      std::uint16_t* m, std::ptrdiff_t d)
{
    Nachbar<Erledigt::Setzen>(g, blau, rot, m, d);
    return 1;
}

int RGBMoireFilter002::RotBlauDiagonal(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot,
                                       std::uint16_t* m, std::ptrdiff_t d1, std::ptrdiff_t d2)
{
    Diagonal<Erledigt::Setzen>(g, blau, rot, m, d1, d2);
    return 1;
}

int RGBMoireFilter002::FarbeAusGruen(const std::uint16_t* g, const std::uint16_t* x, std::ptrdiff_t gd,
                                     std::ptrdiff_t xd)
{
    return FarbeAusGruenWert(g, x, gd, xd);
}

// --- runs --------------------------------------------------------------------------------

void RGBMoireFilter002::Protokoll(std::int32_t tag, const char* text, bool mitZahlen)
{
    if (mitZahlen)
        ProtokollMitZahlen(tag, text);
    else
        zeitTabelle->AddEntry(tag, text);
}

// Frees the mark plane itself on failure, since the runs set up their Aufraeumer only after
// success. The copies have to precede the marking, which may blend into the output colours, and
// they supply the values of pixels that no pass touches.
int RGBMoireFilter002::Eroeffnung(CBereich_Offset* b, I2Matrix* const* ebenen, bool mitZahlen)
{
    zeitTabelle->Clear();
    bereich = b;
    std::copy(ebenen, ebenen + 6, ebene);
    Protokoll(0, "Start Antimoire", mitZahlen);
    if (const int code = InitGeometrie())
    {
        Freigabe();
        return code;
    }
    BildCopy(*ebene[kGruenEin], *ebene[kGruenAus]);
    BildCopy(*ebene[kRotEin], *ebene[kRotAus]);
    BildCopy(*ebene[kBlauEin], *ebene[kBlauAus]);
    Protokoll(1, "erstellen der Bildcopy", mitZahlen);
    return 0;
}

template <class R, class Zeile>
void RGBMoireFilter002::Markierungslauf(Zeile&& zeile)
{
    const std::ptrdiff_t c1 = eingabeSpalten + 1, a1 = ausgabeSpalten + 1;
    Durchlauf(
        [&] {
            const std::uint16_t* g = block_[kGruenEin];
            KlassifiziereMit<typename R::Abw>(g);
            Markiere<R::kFlags, R::kMischen>(g, block_[kBlauAus], block_[kRotAus], block_[kMarke], k2);
            KlassifiziereMit<typename R::Abw>(g + c1);
            Markiere<R::kFlags, R::kMischen>(g + c1, block_[kBlauAus] + a1, block_[kRotAus] + a1,
                                             block_[kMarke] + a1, k2);
        },
        zeile);
}

// Handles the two green pixels of a block. One with mark 0 keeps its copied value even if a
// neighbouring site received a mark from its diagonal, so the test affects the result and not just
// the speed.
template <bool Loeschen>
void RGBMoireFilter002::Gruenlauf()
{
    const std::ptrdiff_t c = eingabeSpalten, a = ausgabeSpalten;
    Durchlauf(
        [&] {
            if (block_[kMarke][1] != 0)
                GruenAusMarken<Loeschen>(block_[kGruenEin] + 1, block_[kGruenAus] + 1, block_[kMarke] + 1);
            if (block_[kMarke][a] != 0)
                GruenAusMarken<Loeschen>(block_[kGruenEin] + c, block_[kGruenAus] + a, block_[kMarke] + a);
        },
        [] {});
}

template <bool Luminanz, class Zeile>
void RGBMoireFilter002::Farbpixellauf(Zeile&& zeile)
{
    const std::ptrdiff_t a1 = ausgabeSpalten + 1;
    Durchlauf(
        [&] {
            FarbpixelGruen<Luminanz>(block_[kGruenAus], block_[kRotAus], block_[kBlauAus], block_[kMarke]);
            FarbpixelGruen<Luminanz>(block_[kGruenAus] + a1, block_[kRotAus] + a1, block_[kBlauAus] + a1,
                                     block_[kMarke] + a1);
        },
        zeile);
}

template <class R>
void RGBMoireFilter002::RotBlauLauf()
{
    const std::ptrdiff_t a1 = ausgabeSpalten + 1;
    Durchlauf(
        [&] {
            RotBlau<R>(block_[kGruenAus], block_[kBlauAus], block_[kRotAus], block_[kMarke]);
            RotBlau<R>(block_[kGruenAus] + a1, block_[kBlauAus] + a1, block_[kRotAus] + a1, block_[kMarke] + a1);
        },
        [] {});
}

template <class R>
int RGBMoireFilter002::Lauf(CBereich_Offset* b, I2Matrix* const* ebenen)
{
    if (const int code = Eroeffnung(b, ebenen, false))
        return code;
    Aufraeumer aufraeumer{*this};
    Markierungslauf<R>([] {});
    Protokoll(2, "Klassifikation", false);
    // The green pass runs iteration 0 again.
    iteration = 0;
    Gruenlauf<R::kLoeschen>();
    Protokoll(3, "Gruenkorrektur", false);
    // Runs after the green pass, because the colour estimates use the output green as their guide.
    RotBlauLauf<R>();
    Protokoll(4, "Rot-Blau Korrektur", false);
    return 0;
}

int RGBMoireFilter002::Start(CBereich_Offset* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    I2Matrix* const alle[6] = {rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus};
    return Lauf<Regeln002>(b, alle);
}

// --- 003 ---------------------------------------------------------------------------------

int RGBMoireFilter003::Start(CBereich_Offset* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    I2Matrix* const alle[6] = {rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus};
    return Lauf<Regeln003>(b, alle);
}

// Unlike the half difference, this is 0 while the centre lies between its neighbours: 150 between
// 100 and 300 gives 0 here and 50 there.
int RGBMoireFilter003::Abweichung(const std::uint16_t* p, std::ptrdiff_t d)
{
    return AbweichungSpanne::Wert(p, d);
}

int RGBMoireFilter003::RotBlauKorrektur(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot,
                                        std::uint16_t* m)
{
    RotBlau<Regeln003>(g, blau, rot, m);
    return 1;
}

// Leaves the mark alone, so a diagonal neighbour shared by several marked sites is computed again
// for each of them.
int RGBMoireFilter003::RotBlauDiagonal(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot,
                                       std::uint16_t* m, std::ptrdiff_t d1, std::ptrdiff_t d2)
{
    Diagonal<Erledigt::Lassen>(g, blau, rot, m, d1, d2);
    return 1;
}

// --- 005 ---------------------------------------------------------------------------------

RGBMoireFilter005::RGBMoireFilter005()
{
    farbSumme = mischSumme * 16;
    farbShift = mischShift + 4;
}

int RGBMoireFilter005::MoireMarkierung(const std::uint16_t* g, std::uint16_t*, std::uint16_t* blau, std::uint16_t* rot,
                                       std::uint16_t* m)
{
    Markiere<false, true>(g, blau, rot, m, k2);
    return 1;
}

int RGBMoireFilter005::RotBlauKorrektur(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot,
                                        std::uint16_t* m)
{
    RotBlau<Regeln005>(g, blau, rot, m);
    return 1;
}

// Keeps the mark, because the correction of the colour sites still needs it as a weight.
int RGBMoireFilter005::GruenKorrektur(const std::uint16_t* gi, std::uint16_t* go, std::uint16_t* m)
{
    if (m[0] != 0)
        GruenAusMarken<false>(gi, go, m);
    return 1;
}

int RGBMoireFilter005::RotBlauNachbar(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot,
                                      std::uint16_t* m, std::ptrdiff_t d)
{
    Nachbar<Erledigt::Addieren>(g, blau, rot, m, d);
    return 1;
}

int RGBMoireFilter005::RotBlauDiagonal(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot,
                                       std::uint16_t* m, std::ptrdiff_t d1, std::ptrdiff_t d2)
{
    Diagonal<Erledigt::Addieren>(g, blau, rot, m, d1, d2);
    return 1;
}

// The argument order differs from the slot of the same name in RGBMoireFilter006; all are plain
// pixel pointers, so the compiler would not report a swap.
int RGBMoireFilter005::GruenKorrekturFarbpixel(std::uint16_t*, std::uint16_t* go, std::uint16_t* m,
                                               std::uint16_t* blau, std::uint16_t* rot)
{
    FarbpixelGruen<false>(go, rot, blau, m);
    return 1;
}

int RGBMoireFilter005::Start(CBereich_Offset* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    I2Matrix* const alle[6] = {rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus};
    if (const int code = Eroeffnung(b, alle, false))
        return code;
    Aufraeumer aufraeumer{*this};
    Markierungslauf<Regeln005>([] {});
    Protokoll(2, "Klassifikation", false);
    // Marking and green correction share iteration 0, so that the four passes fit into the three
    // iterations set by the base constructor.
    iteration = 0;
    Gruenlauf<false>();
    Protokoll(3, "Gruenkorrektur Gruenpixel", false);
    Farbpixellauf<false>([] {});
    Protokoll(4, "Gruenkorrektur Farbpixel", false);
    RotBlauLauf<Regeln005>();
    Protokoll(5, "Rot-Blau Korrektur", false);
    return 0;
}

// --- 006, 007 ----------------------------------------------------------------------------

RGBMoireFilter006::RGBMoireFilter006()
{
    gewichte[0] = 2967;
    gewichte[1] = 20410;
    gewichte[2] = 19230;
    farbSumme = mischSumme * 16;
    farbShift = mischShift + 4;
}

int RGBMoireFilter006::Abweichung(const std::uint16_t* p, std::ptrdiff_t d)
{
    return AbweichungSpanne::Wert(p, d);
}

// Without blending, Markiere touches only the mark plane, which is why null can stand for green
// and the colours.
int RGBMoireFilter006::Markierung(std::uint16_t* m)
{
    Markiere<false, false>(nullptr, nullptr, nullptr, m, k2);
    return 1;
}

// Rewrites a green pixel from the marks and moves its red and blue along, so that the three
// roughly keep their shares. Green is read from the input, red and blue from the outputs.
void RGBMoireFilter006::GruenpixelLuminanz(const std::uint16_t* gi, std::uint16_t* rot, std::uint16_t* go,
                                           std::uint16_t* blau, std::uint16_t* m) const
{
    if (m[0] == 0)
        return;
    const std::int64_t neu = GruenAusMarken<false>(gi, go, m);
    const std::int64_t g = gi[0], r = rot[0], b = blau[0], maximum = maxErgebnis;
    // The offset of 8 per colour makes s at least 24, so a black pixel causes no division by zero.
    const std::int64_t s = g + r + b + 24;
    const std::int64_t sg = (g + 8) * 16384 / s, sr = (r + 8) * 16384 / s, sb = (b + 8) * 16384 / s;
    // sg can still round down to 0: g = 0 with r = b = 65535 gives 8 * 16384 / 131094 = 0.
    const std::int64_t t = (U16(neu) + 8) * std::int64_t{16384} / std::max<std::int64_t>(sg, 1);
    rot[0] = U16(std::min(maximum, sr * t / 16384));
    blau[0] = U16(std::min(maximum, sb * t / 16384));
}

int RGBMoireFilter006::GruenKorrekturGruenpixel(const std::uint16_t* gi, std::uint16_t* rot, std::uint16_t* go,
                                                std::uint16_t* blau, std::uint16_t* m)
{
    GruenpixelLuminanz(gi, rot, go, blau, m);
    return 1;
}

int RGBMoireFilter006::GruenKorrekturFarbpixel(std::uint16_t* go, std::uint16_t* rot, std::uint16_t*,
                                               std::uint16_t* blau, std::uint16_t* m)
{
    FarbpixelGruen<true>(go, rot, blau, m);
    return 1;
}

// Marking, green pixels and colour sites take one iteration each, without a reset and without a
// red-blue pass. The green pass keeps its marks, since the last pass weights with them.
template <class A>
int RGBMoireFilter006::Lauf006(CBereich_Offset* b, I2Matrix* const* ebenen)
{
    if (const int code = Eroeffnung(b, ebenen, true))
        return code;
    Aufraeumer aufraeumer{*this};
    using R = Regeln<A, false, false, false, false, Erledigt::Lassen, Erledigt::Lassen>;
    // Runs after every row pair of all three passes. If Fortschritt throws, aufraeumer frees the
    // mark plane as the exception leaves the run.
    auto fortschritt = [this] { Fortschritt(); };
    Markierungslauf<R>(fortschritt);
    ProtokollMitZahlen(2, "Klassifikation");
    const std::ptrdiff_t c = eingabeSpalten, a = ausgabeSpalten;
    Durchlauf(
        [&] {
            GruenpixelLuminanz(block_[kGruenEin] + 1, block_[kRotAus] + 1, block_[kGruenAus] + 1,
                               block_[kBlauAus] + 1, block_[kMarke] + 1);
            GruenpixelLuminanz(block_[kGruenEin] + c, block_[kRotAus] + a, block_[kGruenAus] + a,
                               block_[kBlauAus] + a, block_[kMarke] + a);
        },
        fortschritt);
    ProtokollMitZahlen(3, "Gruenkorrektur");
    Farbpixellauf<true>(fortschritt);
    ProtokollMitZahlen(4, "Gruenkorrektur");
    return 0;
}

int RGBMoireFilter006::Start(CBereich_Offset* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    I2Matrix* const alle[6] = {rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus};
    return Lauf006<AbweichungSpanne>(b, alle);
}

int RGBMoireFilter007::Start(CBereich_Offset* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    I2Matrix* const alle[6] = {rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus};
    return Lauf006<AbweichungRelativ>(b, alle);
}

// The result is in thousandths of the centre value, limited to -1000..1000: a centre of 100
// between neighbours 150 and 170 gives 500. The limits of the fuzzy tables are therefore in
// thousandths too.
int RGBMoireFilter007::Abweichung(const std::uint16_t* p, std::ptrdiff_t d)
{
    return AbweichungRelativ::Wert(p, d);
}

// The limits of this filter sit in entries 4 to 7, so the record has to hold at least eight
// values.
int RGBMoireFilter007::SetzeParameter(const std::int32_t* record)
{
    return RGBMoireFilter001::SetzeParameter(record + 4);
}

// Writes entries 4 to 7 and leaves the first four as the caller had them.
int RGBMoireFilter007::HoleParameter(std::int32_t* record)
{
    return RGBMoireFilter001::HoleParameter(record + 4);
}
