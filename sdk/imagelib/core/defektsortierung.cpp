/*
 * Sorts the sub-lists of a defect list in place and merges a second list into the first. Points
 * and runs share one path: a key function turns an entry into its linear offset, a sorted working
 * copy is made from that, and the copy is either written back or walked in step with the copy of
 * the other list. Merging therefore needs no sorted input. Clusters have no such order; their
 * boxes are compared pairwise, and the unions gather in a work list that replaces the own list at
 * the end.
 */
#include "defektsortierung.h"

#include "blemishsegmentliste.h"
#include "punktdefektliste.h"
#include "punktwertliste.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

template <class Eintrag>
struct MitSchluessel
{
    // Stays as computed when a merge moves the first pixel of its entry, so VereinigeLaeufe works
    // out the offsets of its heads anew.
    std::int64_t offset;
    Eintrag eintrag;
};

std::int64_t Offset(const PunktDefekt& p, std::int32_t columns)
{
    // Widened before the multiplication: row 50000 with 50000 columns gives 2500000000, which does
    // not fit in 32 bits.
    return std::int64_t{p.row} * columns + p.column;
}

// Runs are held as {row = line; column = first; value = last}.
std::int64_t Anfang(const PunktWert& r, std::int32_t stride)
{
    return std::int64_t{r.row} * stride + r.column;
}

// The last pixel belongs to the run: {2; 10; 14} with stride 100 covers offsets 210 to 214.
std::int64_t Ende(const PunktWert& r, std::int32_t stride)
{
    return std::int64_t{r.row} * stride + r.value;
}

// Working copy of a sub-list, sorted by ascending offset.
template <class Liste, class Schluessel>
auto Arbeitsliste(const Liste& liste, Schluessel schluessel)
{
    using Eintrag = std::decay_t<decltype(liste.entries[0])>;
    std::vector<MitSchluessel<Eintrag>> arbeit;
    const std::int32_t n = liste.Gueltig();
    arbeit.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        arbeit.push_back({schluessel(liste.entries[static_cast<std::size_t>(i)]), liste.entries[static_cast<std::size_t>(i)]});
    std::sort(arbeit.begin(), arbeit.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    return arbeit;
}

template <class Liste, class Schluessel>
void SortiereListe(Liste* liste, Schluessel schluessel)
{
    const auto arbeit = Arbeitsliste(*liste, schluessel);
    for (std::size_t i = 0; i < arbeit.size(); ++i)
        liste->entries[i] = arbeit[i].eintrag;
    // The count becomes the number of entries that were sorted and written back.
    liste->count = static_cast<std::int32_t>(arbeit.size());
}

}  // namespace

void SortierePunkte(PunktDefektListe* points, std::int32_t columns)
{
    SortiereListe(points, [columns](const PunktDefekt& p) { return Offset(p, columns); });
}

void SortiereLaeufe(PunktWertListe* runs, std::int32_t stride)
{
    SortiereListe(runs, [stride](const PunktWert& r) { return Anfang(r, stride); });
}

void SortiereCluster(BlemishSegmentListe* clusters)
{
    // Only the first n places take part; the segments are sorted directly, without a working copy.
    const std::int32_t n = clusters->Gueltig();
    std::sort(clusters->segments.begin(), clusters->segments.begin() + n,
              [](const BlemishSegment& a, const BlemishSegment& b) { return a.Flaeche() > b.Flaeche(); });
    clusters->count = n;
}

void VereinigePunkte(PunktDefektListe* own, const PunktDefektListe* given, std::int32_t columns)
{
    auto key = [columns](const PunktDefekt& p) { return Offset(p, columns); };
    const auto a = Arbeitsliste(*own, key);
    const auto b = Arbeitsliste(*given, key);
    PunktDefektListe result(100);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].offset < b[j].offset) {
            result.Anhaengen(a[i++].eintrag);
        } else if (b[j].offset < a[i].offset) {
            result.Anhaengen(b[j++].eintrag);
        } else {
            // Same pixel in both lists: the given entry is the one kept. Repeats within one list
            // are not removed, so own offsets 5, 5 and a given 5 yield 5, 5.
            result.Anhaengen(b[j].eintrag);
            ++i;
            ++j;
        }
    }
    for (; i < a.size(); ++i)
        result.Anhaengen(a[i].eintrag);
    for (; j < b.size(); ++j)
        result.Anhaengen(b[j].eintrag);
    *own = std::move(result);
}

// Of two overlapping heads the one that ends later stays, stretched back to the earlier start,
// because it may still meet further runs of the other list. On one line, own 10 to 20 and 25 to 40
// with given 15 to 30: the given run becomes 10 to 30, then the second own run becomes 10 to 40,
// the only result.
void VereinigeLaeufe(PunktWertListe* own, const PunktWertListe* given, std::int32_t stride)
{
    auto key = [stride](const PunktWert& r) { return Anfang(r, stride); };
    auto a = Arbeitsliste(*own, key);
    auto b = Arbeitsliste(*given, key);
    PunktWertListe result(100);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        PunktWert& ra = a[i].eintrag;
        PunktWert& rb = b[j].eintrag;
        const std::int64_t sa = Anfang(ra, stride);
        const std::int64_t ea = Ende(ra, stride);
        const std::int64_t sb = Anfang(rb, stride);
        const std::int64_t eb = Ende(rb, stride);
        if (sa < sb) {
            // Ends are inclusive, so 10 to 14 and 15 to 20 take this branch and remain two runs.
            if (ea < sb) {
                result.Anhaengen(ra);
                ++i;
            } else if (ea < eb) {
                rb.column = ra.column;  // B reaches back to A's first pixel
                ++i;
            } else if (ea > eb) {
                ++j;  // B lies inside A
            } else {
                result.Anhaengen(ra);
                ++i;
                ++j;
            }
        } else if (sb < sa) {
            if (eb < sa) {
                result.Anhaengen(rb);
                ++j;
            } else if (eb < ea) {
                ra.column = rb.column;
                ++j;
            } else if (eb > ea) {
                // A lies inside B; B stays as head.
                ++i;
            } else {
                result.Anhaengen(rb);
                ++i;
                ++j;
            }
        } else if (ea < eb) {
            // Same start: the shorter run is dropped and the longer one stays as head.
            ++i;
        } else if (eb < ea) {
            ++j;
        } else {
            result.Anhaengen(rb);
            ++i;
            ++j;
        }
    }
    for (; i < a.size(); ++i)
        result.Anhaengen(a[i].eintrag);
    for (; j < b.size(); ++j)
        result.Anhaengen(b[j].eintrag);
    *own = std::move(result);
}

namespace {

bool Ueberlappen(const BlemishSegment& a, const BlemishSegment& b)
{
    // A box without area shares no pixel with another one.
    if (a.height <= 0 || a.width <= 0 || b.height <= 0 || b.width <= 0)
        return false;
    return a.firstRow <= b.LetzteZeile() && b.firstRow <= a.LetzteZeile() && a.firstColumn <= b.LetzteSpalte()
           && b.firstColumn <= a.LetzteSpalte();
}

}  // namespace

void VereinigeCluster(BlemishSegmentListe* own, const BlemishSegmentListe* given)
{
    std::vector<BlemishSegment> arbeit;
    const std::int32_t nOwn = own->Gueltig();
    arbeit.resize(static_cast<std::size_t>(nOwn));
    for (std::int32_t k = 0; k < nOwn; ++k)
        arbeit[static_cast<std::size_t>(k)].Kopiere(&own->segments[static_cast<std::size_t>(k)]);
    const std::int32_t nGiven = given->Gueltig();
    // The given clusters are copied too, since entries of this vector may be moved from below
    // while the given list has to stay unchanged.
    std::vector<BlemishSegment> gegeben(static_cast<std::size_t>(nGiven));
    for (std::int32_t k = 0; k < nGiven; ++k)
        gegeben[static_cast<std::size_t>(k)].Kopiere(&given->segments[static_cast<std::size_t>(k)]);

    for (BlemishSegment& g : gegeben) {
        if (arbeit.empty()) {
            arbeit.push_back(std::move(g));
            continue;
        }
        // Grows with each cluster it absorbs, and the comparisons after that use the larger box.
        BlemishSegment kopie;
        kopie.Kopiere(&g);
        std::size_t k = 0;
        while (k < arbeit.size()) {
            // A union that runs out of memory leaves both clusters as they are.
            if (Ueberlappen(arbeit[k], kopie) && kopie.Vereinige(&arbeit[k]) >= 0)
                arbeit.erase(arbeit.begin() + static_cast<std::ptrdiff_t>(k));
            else
                ++k;
        }
        // Goes into the work list, so a later given cluster can absorb it in turn.
        arbeit.push_back(std::move(kopie));
    }

    own->Clear();
    own->Reserviere(std::max<std::int32_t>(own->capacity, static_cast<std::int32_t>(arbeit.size())));
    for (BlemishSegment& s : arbeit)
        own->Uebernehme(std::move(s));
}
