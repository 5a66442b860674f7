/*
 * Turns a Bayer mosaic into packed 8-bit RGB in one walk over 2 x 2 blocks, with one block rule
 * per variant. Start checks the input, sets geometry and cursors, walks the blocks and refills the
 * frame. A block also completes red and blue in pixels above and to its left, using samples that
 * earlier blocks have handled, so the walk must go left to right and top to bottom. The work plane
 * keeps greens at red and blue positions for rules that take differences at raw scale; the table
 * turns raw values into bytes.
 */
#include "bmrgb888farbinterpolation017.h"

#include "core/arbeitsspeicher.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The constants of a run every block reads.
struct RGB888Block
{
    std::ptrdiff_t n;       // mosaic and work-plane row length
    std::ptrdiff_t stride;  // output row length in bytes
    const std::uint16_t* lut;
    // maximum is also the highest table index used, so the table needs maximum + 1 entries.
    // std::clamp requires minimum <= maximum.
    std::int32_t minimum, maximum;
};

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;

// Accessors relative to the block's red pixel.
struct Ort
{
    const RGB888Block& k;
    const u16* p;
    u8* q;
    u16* g;
    int M(int dr, int dc) const { return p[dr * k.n + dc]; }
    u8& O(int dr, int dc, int ch) const { return q[dr * k.stride + 3 * dc + ch]; }
    int O8(int dr, int dc, int ch) const { return q[dr * k.stride + 3 * dc + ch]; }
    u16& G(int dr, int dc) const { return g[dr * k.n + dc]; }
    // Every table index is held in 0..maximum.
    u8 L(int v) const { return static_cast<u8>(k.lut[std::clamp(v, 0, k.maximum)]); }
    int Klemme(int v) const { return std::clamp(v, k.minimum, k.maximum); }
    void Roh() const
    {
        // Each pixel gets just its measured channel here. The rule adds the others, in part
        // through the blocks to the right and below.
        O(0, 0, 0) = L(M(0, 0));
        O(0, 1, 1) = L(M(0, 1));
        O(1, 0, 1) = L(M(1, 0));
        O(1, 1, 2) = L(M(1, 1));
    }
};

// Green at red and at blue by the smaller neighbour-pair difference (ties vertical).
inline int PaarGruenRot(const Ort& o)
{
    // Averages along the direction in which green changes less. Left 100, right 104, above 90 and
    // below 130 differ by 4 and 40, so the result is 102.
    const int a = o.M(0, -1), b = o.M(0, 1), c = o.M(-1, 0), d = o.M(1, 0);
    return std::abs(a - b) < std::abs(c - d) ? (a + b) >> 1 : (c + d) >> 1;
}
inline int PaarGruenBlau(const Ort& o)
{
    const int a = o.M(1, 0), b = o.M(1, 2), c = o.M(0, 1), d = o.M(2, 1);
    return std::abs(a - b) < std::abs(c - d) ? (a + b) >> 1 : (c + d) >> 1;
}

// Red and blue completions of 017 and 018 from differences against the work plane.
inline void FarbenGegenEbene(const Ort& o, int g)
{
    // Colour minus green at a red or blue position. The plane must already hold the green: this
    // block's two are stored by the caller, those to the left and above come from earlier blocks
    // or are the zeroes set in InitGeometrie.
    const auto dr = [&](int r, int c) { return o.M(r, c) - o.G(r, c); };
    const int r00 = dr(0, 0), r0l = dr(0, -2), ro0 = dr(-2, 0), rol = dr(-2, -2);
    const int b11 = dr(1, 1), bo1 = dr(-1, 1), b1l = dr(1, -1), bol = dr(-1, -1);
    // Red goes to the left, upper and diagonal pixels, whose surrounding red samples are known by
    // now. A green of 200 between differences of 50 and 60 gives 255 at raw scale.
    o.O(0, -1, 0) = o.L(o.Klemme(o.M(0, -1) + ((r00 + r0l) >> 1)));
    o.O(-1, 0, 0) = o.L(o.Klemme(o.M(-1, 0) + ((r00 + ro0) >> 1)));
    // This is a blue pixel with no measured green, so the interpolated one is taken from the
    // plane.
    o.O(-1, -1, 0) = o.L(o.Klemme(o.G(-1, -1) + ((r00 + r0l + ro0 + rol) >> 2)));
    o.O(0, 1, 2) = o.L(o.Klemme(o.M(0, 1) + ((b11 + bo1) >> 1)));
    o.O(1, 0, 2) = o.L(o.Klemme(o.M(1, 0) + ((b11 + b1l) >> 1)));
    o.O(0, 0, 2) = o.L(o.Klemme(g + ((b11 + b1l + bo1 + bol) >> 2)));
}

// Red and blue as means of two raw values (020-022).
inline void FarbenZweierMittel(const Ort& o)
{
    // A mean of raw samples stays within their range, so Klemme is left out; L still bounds the
    // index. The diagonal pixels use one diagonal only, this block's sample and the opposite one.
    const int R = o.M(0, 0), B = o.M(1, 1);
    o.O(0, -1, 0) = o.L((R + o.M(0, -2)) >> 1);
    o.O(-1, 0, 0) = o.L((R + o.M(-2, 0)) >> 1);
    o.O(-1, -1, 0) = o.L((R + o.M(-2, -2)) >> 1);
    o.O(0, 1, 2) = o.L((B + o.M(-1, 1)) >> 1);
    o.O(1, 0, 2) = o.L((B + o.M(1, -1)) >> 1);
    o.O(0, 0, 2) = o.L((B + o.M(-1, -1)) >> 1);
}

// Greens at red and blue as the mean of their four green neighbours (021-023).
inline void GruenVierer(const Ort& o)
{
    // No direction is chosen, so edges are averaged across: 100, 100, 200 and 200 give 150.
    o.O(0, 0, 1) = o.L((o.M(-1, 0) + o.M(1, 0) + o.M(0, -1) + o.M(0, 1)) >> 2);
    o.O(1, 1, 1) = o.L((o.M(1, 0) + o.M(1, 2) + o.M(0, 1) + o.M(2, 1)) >> 2);
}

// Greens at green pixels smoothed with their four diagonal greens (022, 023).
inline void GruenGeglaettet(const Ort& o)
{
    // Replaces the two greens written by Roh and so has to follow it. The centre weighs 4 of 8: a
    // green of 100 among four of 120 gives 880 >> 3 = 110.
    const int gr = o.M(0, 1), gb = o.M(1, 0);
    o.O(0, 1, 1) = o.L((4 * gr + o.M(-1, 0) + o.M(-1, 2) + gb + o.M(1, 2)) >> 3);
    o.O(1, 0, 1) = o.L((4 * gb + o.M(0, -1) + gr + o.M(2, -1) + o.M(2, 1)) >> 3);
}

struct Block017
{
    static void Rechne(const Ort& o)
    {
        o.Roh();
        const int R = o.M(0, 0), B = o.M(1, 1);
        const int gr = o.M(0, 1), gb = o.M(1, 0);
        // Twice the sample minus its same-coloured neighbours. The smaller magnitude picks the
        // direction, and a quarter of it corrects the green mean. With R = 400, 380 on both sides
        // and 300 above and below, dH is 40 and dV 200; side greens of 200 and 204 then give 202 +
        // 10 = 212.
        int dH = 2 * R - o.M(0, -2) - o.M(0, 2), dV = 2 * R - o.M(-2, 0) - o.M(2, 0);
        int g = std::abs(dH) < std::abs(dV) ? ((o.M(0, -1) + gr) >> 1) + (dH >> 2) : ((o.M(-1, 0) + gb) >> 1) + (dV >> 2);
        // The correction can push the green out of range or below 0, so the clamp precedes the
        // store in the unsigned plane.
        g = o.Klemme(g);
        o.G(0, 0) = static_cast<u16>(g);
        o.O(0, 0, 1) = o.L(g);
        // Reads here and in the next line reach three pixels right and down of the red pixel. A
        // border width of 2 keeps them inside: in ten rows at phase 0 the last block starts at row
        // 6 and reads row 9.
        dH = 2 * B - o.M(1, -1) - o.M(1, 3);
        dV = 2 * B - o.M(-1, 1) - o.M(3, 1);
        int h = std::abs(dH) < std::abs(dV) ? ((gb + o.M(1, 2)) >> 1) + (dH >> 2) : ((gr + o.M(2, 1)) >> 1) + (dV >> 2);
        h = o.Klemme(h);
        // Both greens must be in the plane before FarbenGegenEbene, which reads them back for its
        // differences.
        o.G(1, 1) = static_cast<u16>(h);
        o.O(1, 1, 1) = o.L(h);
        FarbenGegenEbene(o, g);
    }
};

struct Block018
{
    static void Rechne(const Ort& o)
    {
        o.Roh();
        const int g = PaarGruenRot(o), h = PaarGruenBlau(o);
        o.G(0, 0) = static_cast<u16>(g);
        o.G(1, 1) = static_cast<u16>(h);
        o.O(0, 0, 1) = o.L(g);
        o.O(1, 1, 1) = o.L(h);
        FarbenGegenEbene(o, g);
    }
};

struct Block019
{
    static void Rechne(const Ort& o)
    {
        o.Roh();
        o.O(0, 0, 1) = o.L(PaarGruenRot(o));
        o.O(1, 1, 1) = o.L(PaarGruenBlau(o));
        const int R = o.M(0, 0), B = o.M(1, 1);
        o.O(0, -1, 0) = o.L((R + o.M(0, -2)) >> 1);
        o.O(-1, 0, 0) = o.L((R + o.M(-2, 0)) >> 1);
        // Unlike FarbenZweierMittel, this averages all four surrounding samples. No green is
        // involved, so the work plane is not used.
        o.O(-1, -1, 0) = o.L((R + o.M(0, -2) + o.M(-2, 0) + o.M(-2, -2)) >> 2);
        o.O(0, 1, 2) = o.L((B + o.M(-1, 1)) >> 1);
        o.O(1, 0, 2) = o.L((B + o.M(1, -1)) >> 1);
        o.O(0, 0, 2) = o.L((B + o.M(-1, 1) + o.M(1, -1) + o.M(-1, -1)) >> 2);
    }
};

struct Block020
{
    static void Rechne(const Ort& o)
    {
        o.Roh();
        const int a = o.M(0, -1), gr = o.M(0, 1), c = o.M(-1, 0), gb = o.M(1, 0);
        // The direction found at the red pixel also decides the green at blue, so both greens of a
        // block follow one direction.
        if (std::abs(a - gr) < std::abs(c - gb)) {
            o.O(0, 0, 1) = o.L((a + gr) >> 1);
            o.O(1, 1, 1) = o.L((gb + o.M(1, 2)) >> 1);
        } else {
            o.O(0, 0, 1) = o.L((c + gb) >> 1);
            o.O(1, 1, 1) = o.L((gr + o.M(2, 1)) >> 1);
        }
        FarbenZweierMittel(o);
    }
};

struct Block021
{
    static void Rechne(const Ort& o)
    {
        o.Roh();
        GruenVierer(o);
        FarbenZweierMittel(o);
    }
};

struct Block022
{
    static void Rechne(const Ort& o)
    {
        o.Roh();
        GruenVierer(o);
        GruenGeglaettet(o);
        FarbenZweierMittel(o);
    }
};

// 023: raw values and greens, then the colour differences on the written 8-bit values.
struct Block023
{
    // A difference added to a green can leave the byte range: 250 + 20 is held at 255.
    static int Grenze(int v) { return std::clamp(v, 0, 255); }
    static void Rechne(const Ort& o)
    {
        o.Roh();
        GruenVierer(o);
        GruenGeglaettet(o);
        // Differences are taken between bytes already written, after the table. Later writes to
        // those red and blue pixels fill only their missing colour, so the two channels read here
        // stay unchanged.
        const auto er = [&](int r, int c) { return o.O8(r, c, 0) - o.O8(r, c, 1); };
        const auto eb = [&](int r, int c) { return o.O8(r, c, 2) - o.O8(r, c, 1); };
        const int r00 = er(0, 0), r0l = er(0, -2), ro0 = er(-2, 0), rol = er(-2, -2);
        const int b11 = eb(1, 1), b1l = eb(1, -1), bo1 = eb(-1, 1), bol = eb(-1, -1);
        o.O(0, -1, 0) = static_cast<u8>(Grenze(o.O8(0, -1, 1) + ((r00 + r0l) >> 1)));
        o.O(-1, 0, 0) = static_cast<u8>(Grenze(o.O8(-1, 0, 1) + ((r00 + ro0) >> 1)));
        o.O(-1, -1, 0) = static_cast<u8>(Grenze(o.O8(-1, -1, 1) + ((r00 + r0l + ro0 + rol) >> 2)));
        o.O(1, 0, 2) = static_cast<u8>(Grenze(o.O8(1, 0, 1) + ((b11 + b1l) >> 1)));
        o.O(0, 1, 2) = static_cast<u8>(Grenze(o.O8(0, 1, 1) + ((b11 + bo1) >> 1)));
        o.O(0, 0, 2) = static_cast<u8>(Grenze(o.O8(0, 0, 1) + ((b11 + b1l + bo1 + bol) >> 2)));
    }
};

}  // namespace

// The run's walk: the cursor steps of 017 (the work plane stepped also where a block ignores it),
// the block bound at compile time.
template <class Block>
void BMRGB888Farbinterpolation017::BloeckeMit(const RGB888Block& k)
{
    // The walk uses up the row cursors, so NaechsteIterationZeiger has to set them again before
    // another one.
    for (; mosaikZeile < mosaikEnde; NaechsteZeile000(), ebeneZeile += 2 * k.n) {
        ZeilenAnfang000();
        ebeneBlock = ebeneZeile;
        for (; mosaikBlock < zeilenEnde; NaechsterBlock000(), ebeneBlock += 2)
            Block::Rechne(Ort{k, mosaikBlock, ausgabeBlock, ebeneBlock});
    }
}

template <class Block>
void BMRGB888Farbinterpolation017::EinBlock()
{
    // Handles the block at the current cursors without moving them; advancing is left to
    // NaechsterBlock and NaechsteZeile.
    const RGB888Block k = Konstanten();
    Block::Rechne(Ort{k, mosaikBlock, ausgabeBlock, ebeneBlock});
}

RGB888Block BMRGB888Farbinterpolation017::Konstanten() const
{
    return RGB888Block{mosaic->columns, 3 * static_cast<std::ptrdiff_t>(output->columns), table, minimum, maximum};
}

int BMRGB888Farbinterpolation017::NaechsteIterationZeiger()
{
    // The base call comes first because it moves firstRow and firstColumn in, and the plane cursor
    // has to match the mosaic cursor.
    BMRGB888Farbinterpolation000::NaechsteIterationZeiger();
    ebeneZeile = workPlane ? workPlane + firstRow * static_cast<std::ptrdiff_t>(mosaic->columns) + firstColumn : nullptr;
    return 0;
}

int BMRGB888Farbinterpolation017::ZeilenAnfang()
{
    ZeilenAnfang000();
    ebeneBlock = ebeneZeile;
    return 0;
}

int BMRGB888Farbinterpolation017::NaechsterBlock()
{
    NaechsterBlock000();
    ebeneBlock += 2;
    return 0;
}

int BMRGB888Farbinterpolation017::NaechsteZeile()
{
    NaechsteZeile000();
    ebeneZeile += 2 * static_cast<std::ptrdiff_t>(mosaic->columns);
    return 0;
}

// The rule of 019 does not touch the work plane, so its steps move just the mosaic and output
// cursors.
int BMRGB888Farbinterpolation019::NaechsteIterationZeiger() { return BMRGB888Farbinterpolation000::NaechsteIterationZeiger(); }
int BMRGB888Farbinterpolation019::ZeilenAnfang() { return BMRGB888Farbinterpolation000::ZeilenAnfang(); }
int BMRGB888Farbinterpolation019::NaechsterBlock() { return BMRGB888Farbinterpolation000::NaechsterBlock(); }
int BMRGB888Farbinterpolation019::NaechsteZeile() { return BMRGB888Farbinterpolation000::NaechsteZeile(); }

int BMRGB888Farbinterpolation017::BlockInterpolation()
{
    EinBlock<Block017>();
    return 0;
}
int BMRGB888Farbinterpolation018::BlockInterpolation()
{
    EinBlock<Block018>();
    return 0;
}
int BMRGB888Farbinterpolation019::BlockInterpolation()
{
    EinBlock<Block019>();
    return 0;
}
int BMRGB888Farbinterpolation020::BlockInterpolation()
{
    EinBlock<Block020>();
    return 0;
}
int BMRGB888Farbinterpolation021::BlockInterpolation()
{
    EinBlock<Block021>();
    return 0;
}
int BMRGB888Farbinterpolation022::BlockInterpolation()
{
    EinBlock<Block022>();
    return 0;
}
int BMRGB888Farbinterpolation023::BlockInterpolation()
{
    EinBlock<Block023>();
    return 0;
}

BMRGB888Farbinterpolation017::BMRGB888Farbinterpolation017() { borderWidth = 2; }

// Inside a destructor the call resolves to this class's Freigabe, whatever a derived class
// overrides.
BMRGB888Farbinterpolation017::~BMRGB888Farbinterpolation017() { Freigabe(); }

// The last block's lower row would be completed by a block that no longer follows. In 12 rows at
// phase 1 the blocks start at 3, 5 and 7, so row 7 is the last complete one and rows 8 to 11 need
// the refill.
int BMRGB888Farbinterpolation017::Randbreite() { return 4; }

int BMRGB888Farbinterpolation017::Freigabe()
{
    // Clearing the pointer makes a repeated call harmless, as when Start has released the plane
    // and the destructor runs later.
    std::free(workPlane);
    workPlane = nullptr;
    return 0;
}

int BMRGB888Farbinterpolation017::InitGeometrie()
{
    BMRGB888Farbinterpolation000::InitGeometrie();
    Freigabe();
    const std::size_t bytes =
        static_cast<std::size_t>(mosaic->rows) * static_cast<std::size_t>(mosaic->columns) * sizeof(u16);
    workPlane = static_cast<u16*>(ArbeitsspeicherHolen(bytes));
    if (!workPlane)
        return 2;
    // The first blocks read greens above and to the left that no block has stored; zeroes give
    // those reads a fixed value. The affected pixels lie in the outer four rows and columns.
    std::memset(workPlane, 0, bytes);
    return 0;
}

int BMRGB888Farbinterpolation017::Start(const CBereich_Offset& bereich, const I2Matrix& mosaik, C3I1Matrix& ausgabe,
                                         const std::uint16_t* lut)
{
    if (!Passend(bereich, mosaik, ausgabe) || !lut)
        return 1;
    // Only addresses are stored, and they remain after the return, so later calls that use them
    // need the same objects alive.
    region = &bereich;
    mosaic = &mosaik;
    output = &ausgabe;
    table = lut;
    if (InitGeometrie() != 0)
        return 2;
    // Named with its class, so the plane cursor is set even where a derived class overrides the
    // step without it, as 019 does.
    BMRGB888Farbinterpolation017::NaechsteIterationZeiger();
    Bloecke(Konstanten());
    // Too small for the 4-pixel frame: the refill would leave the image.
    if (refill && mosaik.rows >= 12 && mosaik.columns >= 12)
        SetzeRand(4, 4, 4, 4);
    Freigabe();
    return 0;
}

// One virtual call per image selects the rule; within the walk it is bound statically. 022f runs
// the same rule as 022.
void BMRGB888Farbinterpolation017::Bloecke(const RGB888Block& k) { BloeckeMit<Block017>(k); }
void BMRGB888Farbinterpolation018::Bloecke(const RGB888Block& k) { BloeckeMit<Block018>(k); }
void BMRGB888Farbinterpolation019::Bloecke(const RGB888Block& k) { BloeckeMit<Block019>(k); }
void BMRGB888Farbinterpolation020::Bloecke(const RGB888Block& k) { BloeckeMit<Block020>(k); }
void BMRGB888Farbinterpolation021::Bloecke(const RGB888Block& k) { BloeckeMit<Block021>(k); }
void BMRGB888Farbinterpolation022::Bloecke(const RGB888Block& k) { BloeckeMit<Block022>(k); }
void BMRGB888Farbinterpolation022f::Bloecke(const RGB888Block& k) { BloeckeMit<Block022>(k); }
void BMRGB888Farbinterpolation023::Bloecke(const RGB888Block& k) { BloeckeMit<Block023>(k); }

// An index is a byte plus a mean of byte differences, so it lies between -255 and 510, inside the
// table's -512 to 511. clampMiddle points at the entry for 0 in this same object.
BMRGB888Farbinterpolation023f::BMRGB888Farbinterpolation023f() : clampMiddle(clampTable + 512)
{
    for (int i = -512; i < 512; ++i)
        clampTable[i + 512] = static_cast<u8>(std::clamp(i, 0, 255));
}

// 023 with the left block's differences carried in locals (0 at the start of a row).
void BMRGB888Farbinterpolation023f::Bloecke(const RGB888Block& k)
{
    const u8* t = clampMiddle;
    for (; mosaikZeile < mosaikEnde; NaechsteZeile000()) {
        ZeilenAnfang000();
        // 023 reads the pixels left of the first block from the output, while zeroes are used
        // here. Results can differ there, but only within the four-pixel frame.
        int r0l = 0, rol = 0, b1l = 0, bol = 0;
        for (; mosaikBlock < zeilenEnde; NaechsterBlock000()) {
            // The helpers called below do not use the work plane, so a null pointer is passed and
            // its cursors are not stepped.
            const Ort o{k, mosaikBlock, ausgabeBlock, nullptr};
            o.Roh();
            GruenVierer(o);
            GruenGeglaettet(o);
            const int r00 = o.O8(0, 0, 0) - o.O8(0, 0, 1), ro0 = o.O8(-2, 0, 0) - o.O8(-2, 0, 1);
            const int b11 = o.O8(1, 1, 2) - o.O8(1, 1, 1), bo1 = o.O8(-1, 1, 2) - o.O8(-1, 1, 1);
            o.O(0, -1, 0) = t[o.O8(0, -1, 1) + ((r00 + r0l) >> 1)];
            o.O(-1, 0, 0) = t[o.O8(-1, 0, 1) + ((r00 + ro0) >> 1)];
            o.O(-1, -1, 0) = t[o.O8(-1, -1, 1) + ((r00 + r0l + ro0 + rol) >> 2)];
            o.O(1, 0, 2) = t[o.O8(1, 0, 1) + ((b11 + b1l) >> 1)];
            o.O(0, 1, 2) = t[o.O8(0, 1, 1) + ((b11 + bo1) >> 1)];
            o.O(0, 0, 2) = t[o.O8(0, 0, 1) + ((b11 + b1l + bo1 + bol) >> 2)];
            // The next block's (0, -2) and (-2, -2) are (0, 0) and (-2, 0) here. The move has to
            // follow the six writes, which still need the old values.
            r0l = r00;
            rol = ro0;
            b1l = b11;
            bol = bo1;
        }
    }
}
