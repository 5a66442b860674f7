/*
 * Sorts the marks of a marker image into points, row runs, column runs, double columns and
 * clusters by rewriting the marks in place as codes. A first classification encodes in which
 * directions a mark has neighbours; the point, row and column passes search for fixed code values
 * and flag what they take. A second classification looks at the left and right sides separately
 * and writes the codes that the double-column pass pairs up. Since the codes live in the shared
 * marker image, the passes depend on the order set in Sortierung.
 */
#include "blemishclustersuche4.h"

#include "core/ablaufueberwachung.h"
#include "core/cblemishpixel2.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdio>

namespace {

// Added when a sort pass takes a mark: 27 becomes 155, which matches no searched code but stays
// nonzero and so still counts as a neighbour. A bridged gap of 0 becomes exactly 128.
constexpr std::uint8_t kVerbraucht = 128;
// These three codes are a mark of 1 plus 2, 4, 8 and 16 for the row, column, down-left and
// down-right directions without neighbours: 1+2+4+8+16 = 31 is isolated, 29 lacks the 2 and 27
// lacks the 4.
constexpr std::uint8_t kPunkt = 31;
constexpr std::uint8_t kNurWaagrecht = 29;
constexpr std::uint8_t kNurSenkrecht = 27;
// The pair codes replace the old code instead of adding to it; both lie above 31, the highest
// direction code, so the two classifications cannot be confused.
constexpr std::uint8_t kLinkesGlied = 33;
constexpr std::uint8_t kRechtesGlied = 65;

// The sum is cut to 8 bits, so a second call on the same marker would undo the first: 155 + 128 =
// 283 is stored as 27.
void Verbrauche(std::uint8_t& v)
{
    v = static_cast<std::uint8_t>(v + kVerbraucht);
}

}  // namespace

BlemishClusterSuche4::BlemishClusterSuche4(AblaufUeberwachung* monitor) : BlemishClusterSuche3(monitor) {}

// Direction and column divisors count twice because Sortierung runs two passes under each. The
// area is 64-bit against overflow, and a divisor of 0 or less adds no steps. For 2000 x 2000
// pixels a divisor of 10000 gives 400 steps per pass.
std::int32_t BlemishClusterSuche4::FortschrittsSchritte(std::int32_t rows, std::int32_t columns) const
{
    const std::int64_t a = std::int64_t{rows} * columns;
    auto teil = [a](std::int32_t d) { return d > 0 ? a / d : 0; };
    return static_cast<std::int32_t>(teil(teilerMarkierung) + 2 * teil(teilerRichtung) + teil(teilerPunktZeile)
                                     + 2 * teil(teilerSpalte) + teil(teilerSortCluster));
}

void BlemishClusterSuche4::Grenzen(std::int32_t grenzen[5]) const
{
    grenzen[0] = teilerRichtung;
    grenzen[1] = teilerPunktZeile;
    grenzen[2] = teilerSpalte;
    grenzen[3] = teilerSortCluster;
    grenzen[4] = teilerMarkierung;
}

std::int32_t BlemishClusterSuche4::Marge(const CBlemishPixel2& defekte) const
{
    return defekte.Korrelationslaenge;
}

// The format receives rows, columns, pending and done in this order, so it may hold at most four
// %d. Without a monitor the last two are 0; text longer than the buffer is cut off.
void BlemishClusterSuche4::Protokoll(const char* format)
{
    char text[CTimeTable::kLabelLaenge * 2];
    std::snprintf(text, sizeof text, format, zeilen_, spalten_, monitor_ ? monitor_->pending : 0,
                  monitor_ ? monitor_->done : 0);
    zeitTabelle->AddEntry(tag_++, text);
}

void BlemishClusterSuche4::Auswertung(bool /*ausStart*/)
{
    Sortierung();
}

// The point, row and column passes need the codes of RichtungsMarkierungAlle.
// RichtungsMarkierungHalb must follow them, as it recognises finished marks by the added 128, and
// DoppelspaltenSort needs its 33 and 65.
void BlemishClusterSuche4::Sortierung()
{
    Teiler(teilerRichtung);
    RichtungsMarkierungAlle();
    Protokoll("BlemishMarkierungRtgAll : %d %d %d %d");
    Teiler(teilerPunktZeile);
    PunktZeilenSort();
    Protokoll("Punkt-Zeilen-Sort : %d %d %d %d");
    Teiler(teilerSpalte);
    SpaltenSort();
    Protokoll("Spalten-Sort : %d %d %d %d");
    Teiler(teilerRichtung);
    RichtungsMarkierungHalb();
    Protokoll("BlemishMarkierungRtgHalb : %d %d %d %d");
    Teiler(teilerSpalte);
    DoppelspaltenSort();
    Protokoll("Doppelspalten-Sort : %d %d %d %d");
    Teiler(teilerSortCluster);
    ClusterDurchlauf(true, false, false, true);
    Protokoll("Cluster-Sort : %d %d %d %d");
}

int BlemishClusterSuche4::NachbarnBeidseitig(const std::uint8_t* pos, std::int64_t schritt, std::int32_t n) const
{
    // Near an edge the offsets reach up to n-1 markers outside the region, which is what the
    // border is for.
    for (std::int32_t k = 1; k < n; ++k)
        if (pos[k * schritt] || pos[-k * schritt])
            return 1;
    return 0;
}

int BlemishClusterSuche4::NachbarnEinseitig(const std::uint8_t* pos, std::int64_t schritt, std::int32_t n) const
{
    // Distant markers are tested first because a hit there outranks the adjacent one: the caller
    // accepts only a 1, a direct neighbour with nothing further out.
    for (std::int32_t k = 2; k < n; ++k)
        if (pos[k * schritt])
            return 2;
    return pos[schritt] ? 1 : 0;
}

void BlemishClusterSuche4::RichtungsMarkierungAlle()
{
    const std::int64_t s = markerStride_;
    const std::int64_t schritte[4] = {1, s, s - 1, s + 1};
    for (std::int32_t r = 0; r < zeilen_; ++r) {
        std::uint8_t* zeile = Marker(r, 0);
        for (std::int32_t c = 0; c < spalten_; ++c) {
            std::uint8_t* p = zeile + c;
            if (!*p)
                continue;
            // Rewriting in place does not disturb the tests of later marks, since they ask only
            // for nonzero and a code never drops to 0.
            int zusatz = 0;
            for (int k = 0; k < 4; ++k)
                if (!NachbarnBeidseitig(p, schritte[k], richtungsLaengen[k]))
                    zusatz += 2 << k;
            *p = static_cast<std::uint8_t>(*p + zusatz);
        }
        Weiter(spalten_);
    }
}

void BlemishClusterSuche4::PunktZeilenSort()
{
    for (std::int32_t r = 0; r < zeilen_; ++r) {
        std::uint8_t* zeile = Marker(r, 0);
        for (std::int32_t c = 0; c < spalten_; ++c) {
            if (zeile[c] == kPunkt) {
                Verbrauche(zeile[c]);
                defekte_->points.Add(r, c);
            } else if (zeile[c] == kNurWaagrecht) {
                // Codes of 29 in columns 5 to 7 leave c at 8 and give the entry 5..7; the step
                // back then lets the loop continue at 8.
                const std::int32_t erste = c;
                while (c < spalten_ && zeile[c] == kNurWaagrecht)
                    Verbrauche(zeile[c++]);
                defekte_->rowDefects.Add(r, erste, c - 1);
                --c;
            }
        }
        Weiter(spalten_);
    }
}

// Follows a vertical run downwards across single-pixel gaps: 27, 0, 27 in rows 4 to 6 becomes one
// entry 4..6, with the gap marker taken too.
void BlemishClusterSuche4::SpaltenSort()
{
    const std::int64_t s = markerStride_;
    for (std::int32_t c = 0; c < SpaltenLauf(); ++c) {
        for (std::int32_t r = 0; r < zeilen_; ++r) {
            if (*Marker(r, c) != kNurSenkrecht)
                continue;
            const std::int32_t erste = r;
            std::int32_t pos = r;
            for (;;) {
                if (pos >= zeilen_)
                    break;
                Verbrauche(*Marker(pos, c));
                ++pos;
                if (pos >= zeilen_)
                    break;
                // The row below the region lies in the marker border.
                std::uint8_t* p = Marker(pos, c);
                const std::uint8_t P = p[0], A = p[s];
                // One of the next two rows must hold 27 and the other 27 or 0. P is taken here, A
                // at the top of the next turn. If P is 27 but A has another code, only P joins the
                // run.
                const bool bruecke = (P == kNurSenkrecht && (A == kNurSenkrecht || A == 0))
                                     || (A == kNurSenkrecht && (P == kNurSenkrecht || P == 0));
                if (bruecke) {
                    Verbrauche(*p);
                    ++pos;
                    continue;
                }
                if (P != kNurSenkrecht)
                    break;
            }
            --pos;
            // A bridge may have taken a trailing 0 as A and left 128 there. It is put back to 0
            // and dropped, so 27, 27, 0, 0 from row 0 ends at row 1.
            if (*Marker(pos, c) == kVerbraucht) {
                *Marker(pos, c) = 0;
                --pos;
            }
            defekte_->columnDefects.Add(c, erste, pos);
            r = pos;
        }
        Weiter(zeilen_);
    }
}

void BlemishClusterSuche4::RichtungsMarkierungHalb()
{
    const std::int64_t s = markerStride_;
    const std::int32_t lh = richtungsLaengen[0], ld = richtungsLaengen[2], la = richtungsLaengen[3];
    for (std::int32_t r = 0; r < zeilen_; ++r) {
        std::uint8_t* zeile = Marker(r, 0);
        for (std::int32_t c = 0; c < spalten_; ++c) {
            std::uint8_t* p = zeile + c;
            const std::uint8_t v = *p;
            // Finished marks keep their codes. Otherwise two lone marks side by side, already
            // stored as a row run, would turn into 33 and 65 and be found again as a double
            // column.
            if (v == 0 || v == kPunkt + kVerbraucht || v == kNurWaagrecht + kVerbraucht
                || v == kNurSenkrecht + kVerbraucht)
                continue;
            // The OR over the row and both diagonals is 1 only if direct neighbours exist and no
            // distant ones; any distant hit sets the 2. Vertical neighbours are not asked, since a
            // double column has them anyway.
            const int links = NachbarnEinseitig(p, -1, lh) | NachbarnEinseitig(p, s - 1, ld)
                              | NachbarnEinseitig(p, -(s + 1), la);
            const int rechts = NachbarnEinseitig(p, 1, lh) | NachbarnEinseitig(p, -(s - 1), ld)
                               | NachbarnEinseitig(p, s + 1, la);
            if (links == 1 && rechts == 0)
                *p = kRechtesGlied;
            else if (links == 0 && rechts == 1)
                *p = kLinkesGlied;
        }
        Weiter(spalten_);
    }
}

void BlemishClusterSuche4::DoppelspaltenSort()
{
    const std::int64_t s = markerStride_;
    // A pair (left, right) qualifies when left is 33 or 0, right 65 or 0, not both 0.
    auto passt = [](const std::uint8_t* links) {
        const std::uint8_t l = links[0], r = links[1];
        return (l == kLinkesGlied || l == 0) && (r == kRechtesGlied || r == 0) && (l | r) != 0;
    };
    auto verbrauchePaar = [](std::uint8_t* links) {
        Verbrauche(links[0]);
        Verbrauche(links[1]);
    };
    for (std::int32_t c = 0; c < SpaltenLauf(); ++c) {
        for (std::int32_t r = 0; r < zeilen_; ++r) {
            std::uint8_t* p = Marker(r, c);
            std::uint8_t* links;
            std::int32_t erste = r;
            if (*p == kLinkesGlied && (p[1] == 0 || p[1] == kRechtesGlied)) {
                links = p;
                verbrauchePaar(links);
                // Upwards, never above the marker image's first row.
                std::int32_t markerZeile = r + rand_;
                std::uint8_t* oben = links;
                while (markerZeile > 0 && passt(oben - s)) {
                    oben -= s;
                    --markerZeile;
                    verbrauchePaar(oben);
                }
                erste = markerZeile - rand_;
            } else if (*p == kRechtesGlied && (p[-1] == 0 || p[-1] == kLinkesGlied)) {
                links = p - 1;
                verbrauchePaar(links);
            } else {
                continue;
            }
            // The row loop need not jump past the run, because taken markers no longer equal 33,
            // 65 or 0.
            std::int32_t letzte = r;
            std::uint8_t* unten = links;
            while (letzte + 1 < zeilen_ && passt(unten + s)) {
                unten += s;
                ++letzte;
                verbrauchePaar(unten);
            }
            defekte_->doubleColumns.Add(c, erste, letzte);
        }
        Weiter(zeilen_);
    }
}
