/*
 * Corrects defective points, columns and rows in three colour planes, in place. Start checks the
 * planes and goes through the three lists; the handlers map each entry into the planes and drop or
 * cut what lies too near the edge. The base rules estimate plane 1 along several lines, weighted
 * by how smooth each line is, and carry the result to planes 0 and 2 by ratio.
 * RGBBlemishKorrektur001 takes the smoothest line alone for columns, and RGBBlemishKorrektur002
 * rewrites a 2 x 2 block of one plane from its ratio to another.
 */
#include "rgbblemishkorrektur000.h"

#include "bildpruefung.h"

#include "farbposition.h"

#include "core/cblemishpixel.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

std::int64_t Betrag(std::int64_t v)
{
    return v < 0 ? -v : v;
}

}  // namespace

int RGBBlemishKorrektur000::Start(I2Matrix& e1, I2Matrix& e2, I2Matrix& e3, const CBlemishPixel& liste)
{
    if (!GleicheEbenen(e1, e2, e3))
        return 8;
    ebenen_[0] = &e1;
    ebenen_[1] = &e2;
    ebenen_[2] = &e3;
    liste_ = &liste;
    rows_ = e1.rows;
    columns_ = e1.columns;
    // Points come first, then columns, then rows; since values are written in place, later defects
    // can read the results of earlier ones.
    for (std::int32_t i = 0, n = liste.points.Gueltig(); i < std::min(n, liste.pointCount); ++i)
        KorrigierePunkt(i);
    for (std::int32_t i = 0, n = liste.columnDefects.Gueltig(); i < std::min(n, liste.columnCount); ++i)
        KorrigiereSpalte(i);
    for (std::int32_t i = 0, n = liste.rowDefects.Gueltig(); i < std::min(n, liste.rowCount); ++i)
        KorrigiereZeile(i);
    return 1;
}

std::uint16_t* RGBBlemishKorrektur000::Pixel(int ebene, std::int64_t r, std::int64_t c) const
{
    return ebenen_[ebene]->pixels + r * columns_ + c;
}

std::uint16_t RGBBlemishKorrektur000::Begrenzt(std::int64_t v) const
{
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, minimum, maximum));
}

std::int32_t RGBBlemishKorrektur000::RichtungsSchaetzung(const std::uint16_t* p, std::ptrdiff_t s, std::int64_t& mass)
{
    // This e makes the sum of the squared second differences along the line as small as possible:
    // 100, 100, ?, 130, 130 gives (4 * 230 - 230) / 6 = 115. The measure is the largest of the
    // three differences, here |100 + 115 - 200| = 15.
    const std::int64_t e = (4 * (std::int64_t{p[s]} + p[-s]) - p[2 * s] - p[-2 * s]) / 6;
    mass = std::max({Betrag(p[-2 * s] + e - 2 * p[-s]), Betrag(std::int64_t{p[s]} + p[-s] - 2 * e),
                     Betrag(p[2 * s] + e - 2 * p[s])});
    // A perfectly straight line has measure 0; raising it to 1 keeps the divisors built from the
    // measures above zero.
    if (mass == 0)
        mass = 1;
    return static_cast<std::int32_t>(e);
}

std::int32_t RGBBlemishKorrektur000::Verhaeltnisuebertragung(const std::uint16_t* ref, const std::uint16_t* andere,
                                                             std::ptrdiff_t s) const
{
    // Ratio of the two neighbour sums times the reference at the pixel: 50 + 100 over 100 + 200,
    // times 150, gives 75.
    const double nenner = (ref[-s] ? ref[-s] : 1) + (ref[s] ? ref[s] : 1);
    const double v = (static_cast<double>(andere[s]) + andere[-s]) / nenner * ref[0];
    return Begrenzt(static_cast<std::int64_t>(std::min(v, 1e15)));
}

void RGBBlemishKorrektur000::Setze(std::int64_t r, std::int64_t c, std::int64_t wert, std::ptrdiff_t s)
{
    // The reference goes first, because the ratio step reads its new value at the same pixel.
    std::uint16_t* ref = Pixel(1, r, c);
    *ref = Begrenzt(wert);
    for (const int k : {0, 2}) {
        std::uint16_t* p = Pixel(k, r, c);
        *p = static_cast<std::uint16_t>(Verhaeltnisuebertragung(ref, p, s));
    }
}

int RGBBlemishKorrektur000::KorrigierePunkt(std::int32_t i)
{
    const std::int64_t r = std::int64_t{liste_->points[i].row} - rowOffset;
    const std::int64_t c = std::int64_t{liste_->points[i].column} - columnOffset;
    if (r < 3 || c < 3 || r > rows_ - 5 || c > columns_ - 5)
        return 0;
    const std::uint16_t* p = Pixel(1, r, c);
    std::int64_t m1, m2;
    const std::int64_t e1 = RichtungsSchaetzung(p, 1, m1), e2 = RichtungsSchaetzung(p, columns_, m2);
    // Each estimate is weighted with the other line's measure, so the smoother one counts more:
    // 120 at measure 10 and 150 at measure 20 give (2400 + 1500) / 30 = 130. Planes 0 and 2 follow
    // along the smoother line, the row on a tie.
    Setze(r, c, (e1 * m2 + e2 * m1) / (m1 + m2), m2 < m1 ? columns_ : 1);
    return 1;
}

bool RGBBlemishKorrektur000::Lauf(std::int32_t i, bool spalte, std::int64_t& linie, std::int64_t& von,
                                  std::int64_t& bis) const
{
    // For a column defect the entry's row field holds the column, and its column and value fields
    // the first and last row; for a row defect they hold the row and the first and last column.
    const PunktWert& e = spalte ? liste_->columnDefects[i] : liste_->rowDefects[i];
    const std::int64_t linienOffset = spalte ? columnOffset : rowOffset;
    const std::int64_t laengsOffset = spalte ? rowOffset : columnOffset;
    const std::int64_t linienGroesse = spalte ? columns_ : rows_;
    const std::int64_t laengsGroesse = spalte ? rows_ : columns_;
    linie = std::int64_t{e.row} - linienOffset;
    // Cuts the run to the range from 3 to size - 4: with 100 rows and no offset, 0 to 99 becomes 3
    // to 96. A run wholly outside ends with von above bis and is refused.
    von = std::max<std::int64_t>(std::int64_t{e.column} - laengsOffset, 3);
    bis = std::min<std::int64_t>(std::int64_t{e.value} - laengsOffset, laengsGroesse - 4);
    return linie >= 3 && linie <= linienGroesse - 5 && von <= bis;
}

int RGBBlemishKorrektur000::KorrigiereSpalte(std::int32_t i)
{
    std::int64_t c, von, bis;
    if (!Lauf(i, true, c, von, bis))
        return 0;
    for (std::int64_t r = von; r <= bis; ++r)
        SpaltenPixel(r, c);
    return 1;
}

int RGBBlemishKorrektur000::KorrigiereZeile(std::int32_t i)
{
    std::int64_t r, von, bis;
    if (!Lauf(i, false, r, von, bis))
        return 0;
    for (std::int64_t c = von; c <= bis; ++c)
        ZeilenPixel(r, c);
    return 1;
}

void RGBBlemishKorrektur000::SpaltenPixel(std::int64_t r, std::int64_t c)
{
    const std::uint16_t* p = Pixel(1, r, c);
    // The vertical line is left out, because the pixels above and below belong to the same defect;
    // the row and both diagonals leave the column at once.
    const std::ptrdiff_t schritte[3] = {1, static_cast<std::ptrdiff_t>(columns_ - 1),
                                        static_cast<std::ptrdiff_t>(columns_ + 1)};
    std::int64_t e[3], m[3];
    for (int k = 0; k < 3; ++k)
        e[k] = RichtungsSchaetzung(p, schritte[k], m[k]);
    // Each estimate is weighted with the product of the other two measures, which equals weighting
    // by 1 / m: 100, 110, 130 with measures 1, 2, 4 give (800 + 440 + 260) / 14, cut to 107.
    const double zaehler = static_cast<double>(e[0]) * m[1] * m[2] + static_cast<double>(e[1]) * m[0] * m[2]
                           + static_cast<double>(e[2]) * m[0] * m[1];
    const double nenner = static_cast<double>(m[1]) * m[2] + static_cast<double>(m[0]) * m[2]
                          + static_cast<double>(m[0]) * m[1];
    int beste = 0;
    for (int k = 1; k < 3; ++k)
        if (m[k] < m[beste])
            beste = k;
    const double wert = std::clamp(zaehler / nenner, -1e15, 1e15);
    Setze(r, c, static_cast<std::int64_t>(wert), schritte[beste]);
}

void RGBBlemishKorrektur000::ZeilenPixel(std::int64_t r, std::int64_t c)
{
    const std::uint16_t* p = Pixel(1, r, c);
    const std::ptrdiff_t C = static_cast<std::ptrdiff_t>(columns_);
    std::int64_t m1, m2, m3;
    const std::int64_t e1 = RichtungsSchaetzung(p, C, m1), e2 = RichtungsSchaetzung(p, C - 1, m2),
                       e3 = RichtungsSchaetzung(p, C + 1, m3);
    // Products of three 16-bit-sized terms need 64 bits.
    const std::int64_t wert = (e1 * m2 * m3 + e2 * m1 * m3 + e3 * m1 * m2) / (m2 * m3 + m1 * m3 + m1 * m2);
    // A diagonal must be strictly smoother than the vertical line to be taken, and C - 1 goes
    // before C + 1 when the two diagonals are equal.
    const std::ptrdiff_t s = (m3 < m1 && m3 < m2) ? C + 1 : (m2 < m1 ? C - 1 : C);
    Setze(r, c, wert, s);
}

int RGBBlemishKorrektur000::SetzeParameter(const std::int32_t* ints)
{
    VersatzSetzen(ints, rowOffset, columnOffset);
    return 1;
}

int RGBBlemishKorrektur000::HoleParameter(std::int32_t* ints) const
{
    VersatzHolen(ints, rowOffset, columnOffset);
    return 1;
}

int RGBBlemishKorrektur001::KorrigiereSpalte(std::int32_t i)
{
    const PunktWert& e = liste_->columnDefects[i];
    // Narrower than the check in Lauf: with 100 rows, a run that begins at row 96 is refused here,
    // though Lauf would keep that row.
    if (std::int64_t{e.value} - rowOffset < 3 || std::int64_t{e.column} - rowOffset >= rows_ - 4)
        return 0;
    return RGBBlemishKorrektur000::KorrigiereSpalte(i);
}

void RGBBlemishKorrektur001::SpaltenPixel(std::int64_t r, std::int64_t c)
{
    const std::uint16_t* p = Pixel(1, r, c);
    const std::ptrdiff_t C = static_cast<std::ptrdiff_t>(columns_);
    std::int64_t m1, m2, m3;
    const std::int64_t e1 = RichtungsSchaetzung(p, 1, m1), e2 = RichtungsSchaetzung(p, C - 1, m2),
                       e3 = RichtungsSchaetzung(p, C + 1, m3);
    if (m3 < m1 && m3 < m2)
        Setze(r, c, e3, C + 1);
    else if (m2 < m1)
        Setze(r, c, e2, C - 1);
    else
        Setze(r, c, e1, 1);
}

int RGBBlemishKorrektur002::FarbEbene(std::int64_t r, std::int64_t c) const
{
    return FarbPosition(phase, r, c);
}

std::int64_t RGBBlemishKorrektur002::PaarVerhaeltnisSchaetzung(const std::uint16_t* q, const std::uint16_t* p,
                                                               std::ptrdiff_t s, std::int64_t& p0,
                                                               std::int64_t& p1) const
{
    auto nenner = [](std::uint16_t v) { return v ? static_cast<float>(v) : 1.0f; };
    auto r = [&](std::ptrdiff_t k) { return static_cast<float>(p[k]) / nenner(q[k]); };
    // The ratios at the four good pixels around the pair predict the ratio at both defective ones.
    // The weights sum to 1 and follow a straight line: 0.8, 0.9, ?, ?, 1.2, 1.3 gives 1.0 and 1.1,
    // each then scaled by the reference at its pixel.
    const float f0 = (0.5f * r(2 * s) + r(-s) - 0.3f * r(-2 * s) - 0.2f * r(3 * s)) * nenner(q[0]);
    const float f1 = (0.5f * r(-s) + r(2 * s) - 0.3f * r(3 * s) - 0.2f * r(-2 * s)) * nenner(q[s]);
    // Clamped before the conversion: extreme ratios can leave the int range.
    constexpr float kGrenze = 1e9f;
    p0 = static_cast<std::int64_t>(std::clamp(f0, -kGrenze, kGrenze));
    p1 = static_cast<std::int64_t>(std::clamp(f1, -kGrenze, kGrenze));
    const std::int64_t a = p[-2 * s], b = p[-s], c = p[2 * s], d = p[3 * s];
    return Betrag(c + p0 - 2 * p1) + Betrag(p1 + d - 2 * c) + Betrag(p1 + b - 2 * p0) + Betrag(a + p0 - 2 * b)
           + Betrag(p1 - d) + Betrag(p0 - c) + Betrag(b - p1) + Betrag(a - p0);
}

void RGBBlemishKorrektur002::Block(Paare art, int ebene, int referenz, std::int64_t r, std::int64_t c)
{
    const std::ptrdiff_t C = static_cast<std::ptrdiff_t>(columns_);
    const std::uint16_t* q = Pixel(referenz, r, c);
    const std::uint16_t* p = Pixel(ebene, r, c);
    struct Paar
    {
        std::int64_t wert[2];
        std::int64_t mass;
    };
    auto paar = [&](std::ptrdiff_t start, std::ptrdiff_t s) {
        Paar e;
        e.mass = PaarVerhaeltnisSchaetzung(q + start, p + start, s, e.wert[0], e.wert[1]);
        return e;
    };
    // Block pixels 0 (0,0), 1 (0,1), 2 (1,0), 3 (1,1): the candidate of each from its two
    // pairs, as (pair, position in the pair).
    Paar zeile0, zeile1, spalte0, spalte1, diag, anti;
    // Pairs that run along the defect are skipped, since their neighbours lie in it too; a point
    // uses rows and columns without diagonals. Each Wahl below points only to pairs that are
    // computed here.
    const bool zeilen = art != Paare::Zeile, spalten = art != Paare::Spalte, diagonalen = art != Paare::Punkt;
    if (zeilen) {
        zeile0 = paar(0, 1);
        zeile1 = paar(C, 1);
    }
    if (spalten) {
        spalte0 = paar(0, C);
        spalte1 = paar(1, C);
    }
    if (diagonalen) {
        diag = paar(0, C + 1);
        anti = paar(1, C - 1);
    }
    struct Wahl
    {
        const Paar* a;
        int ia;
        const Paar* b;
        int ib;
    };
    // a: the row (or column) pair, b: the pair that wins a tie.
    Wahl wahl[4];
    switch (art) {
    case Paare::Punkt:
        wahl[0] = {&zeile0, 0, &spalte0, 0};
        wahl[1] = {&zeile0, 1, &spalte1, 0};
        wahl[2] = {&zeile1, 0, &spalte0, 1};
        wahl[3] = {&zeile1, 1, &spalte1, 1};
        break;
    case Paare::Spalte:
        wahl[0] = {&zeile0, 0, &diag, 0};
        wahl[1] = {&zeile0, 1, &anti, 0};
        wahl[2] = {&zeile1, 0, &anti, 1};
        wahl[3] = {&zeile1, 1, &diag, 1};
        break;
    case Paare::Zeile:
        // The column pair wins a tie against the diagonal.
        wahl[0] = {&diag, 0, &spalte0, 0};
        wahl[1] = {&anti, 0, &spalte1, 0};
        wahl[2] = {&anti, 1, &spalte0, 1};
        wahl[3] = {&diag, 1, &spalte1, 1};
        break;
    }
    const std::ptrdiff_t ziel[4] = {0, 1, C, C + 1};
    std::uint16_t* schreib = Pixel(ebene, r, c);
    for (int k = 0; k < 4; ++k) {
        const Wahl& w = wahl[k];
        const std::int64_t v = w.a->mass < w.b->mass ? w.a->wert[w.ia] : w.b->wert[w.ib];
        schreib[ziel[k]] = Begrenzt(v);
    }
}

void RGBBlemishKorrektur002::BlockPunkt(int ebene, int referenz, std::int64_t r, std::int64_t c)
{
    Block(Paare::Punkt, ebene, referenz, r, c);
}

void RGBBlemishKorrektur002::BlockSpalte(int ebene, int referenz, std::int64_t r, std::int64_t c)
{
    Block(Paare::Spalte, ebene, referenz, r, c);
}

void RGBBlemishKorrektur002::BlockZeile(int ebene, int referenz, std::int64_t r, std::int64_t c)
{
    Block(Paare::Zeile, ebene, referenz, r, c);
}

int RGBBlemishKorrektur002::KorrigierePunkt(std::int32_t i)
{
    const std::int64_t r = std::int64_t{liste_->points[i].row} - rowOffset;
    const std::int64_t c = std::int64_t{liste_->points[i].column} - columnOffset;
    if (r < 3 || c < 3 || r > rows_ - 5 || c > columns_ - 5)
        return 0;
    const int ebene = FarbEbene(r, c);
    const int a = (ebene + 1) % 3, b = (ebene + 2) % 3;
    // The plane with the higher value at this pixel becomes the reference, and the lower plane
    // number wins a tie; for plane 1 the choice is between 0 and 2.
    const int referenz = *Pixel(std::min(a, b), r, c) >= *Pixel(std::max(a, b), r, c) ? std::min(a, b) : std::max(a, b);
    BlockPunkt(ebene, referenz, r, c);
    return 1;
}

void RGBBlemishKorrektur002::ZeilenPixel(std::int64_t r, std::int64_t c)
{
    // The plane whose colour the row lacks.
    const bool phasenZeile = (r & 1) == ((phase >> 1) & 1);
    // Rows whose parity equals bit 1 of phase take plane 2 as reference, the others plane 0; with
    // phase 2 the odd rows take plane 2.
    BlockZeile(FarbEbene(r, c), phasenZeile ? 2 : 0, r, c);
}

void RGBBlemishKorrektur002::SpaltenPixel(std::int64_t r, std::int64_t c)
{
    // Columns are told apart by bit 0 of phase instead: with phase 1 the odd columns take plane 2.
    const bool phasenSpalte = (c & 1) == (phase & 1);
    BlockSpalte(FarbEbene(r, c), phasenSpalte ? 2 : 0, r, c);
}
