// Sorting, nearest-block search and bilinear interpolation of two-key tables.
#include "prozessprmliste2.h"

#include <cstdlib>
#include <limits>

namespace {

bool HatZweiSchluessel(const ProzessPrm& b)
{
    return b.OPrmLen >= 2;
}

std::int64_t Abstand(std::int32_t schluessel, std::int32_t wert)
{
    // Widened first, because two 32-bit keys can lie up to 4294967295 apart.
    return std::llabs(std::int64_t{schluessel} - wert);
}

}  // namespace

int ProzessPrmListe2::Sortiere()
{
    if (count < 2)
        return 1;
    // Bubble passes until one pass swaps nothing; equal keys never swap.
    bool getauscht = true;
    while (getauscht) {
        getauscht = false;
        ProzessPrmKnoten* node = first;
        while (node && node->next) {
            // After a swap node stays the same and meets its new successor, so a large block
            // travels on within one pass: 3 1 2 becomes 1 3 2, then 1 2 3. A second pass without
            // swaps ends the sort.
            if (node->block.IstGroesserAls(&node->next->block)) {
                TauscheMitNachfolger(node);
                getauscht = true;
            } else {
                node = node->next;
            }
        }
    }
    return 0;
}

int ProzessPrmListe2::SucheNaechsten(std::int32_t a, std::int32_t b, ProzessPrm* out)
{
    if (!first)
        return -1;
    const ProzessPrmKnoten* naechsterErster = nullptr;
    // The first key is settled alone, before the second is looked at. For (10, 50) a block (10, 0)
    // therefore beats (11, 50). On equal distance the earlier node stays.
    for (const ProzessPrmKnoten* node = first; node; node = node->next)
        if (HatZweiSchluessel(node->block)
            && (!naechsterErster || Abstand(node->block.OPrm[0], a) < Abstand(naechsterErster->block.OPrm[0], a)))
            naechsterErster = node;
    if (!naechsterErster)
        return -3;
    const std::int32_t d = naechsterErster->block.OPrm[0];
    const ProzessPrmKnoten* bester = nullptr;
    for (const ProzessPrmKnoten* node = first; node; node = node->next)
        if (HatZweiSchluessel(node->block) && node->block.OPrm[0] == d
            && (!bester || Abstand(node->block.OPrm[1], b) < Abstand(bester->block.OPrm[1], b)))
            bester = node;
    // bester cannot be null here: the node that supplied d passes the second loop's test itself.
    out->SetzeAus(&bester->block);
    return 0;
}

int ProzessPrmListe2::SucheEcke(std::int32_t a, std::int32_t b, bool ersterOben, bool zweiterOben, ProzessPrm* out)
{
    if (!first)
        return 1;
    // "Lower" takes the largest key not above the value, "upper" the smallest not below it.
    auto naeher = [](std::int32_t kandidat, std::int32_t bisher, bool oben) {
        return oben ? kandidat < bisher : kandidat > bisher;
    };
    auto aufSeite = [](std::int32_t schluessel, std::int32_t wert, bool oben) {
        return oben ? schluessel >= wert : schluessel <= wert;
    };
    // Any 32-bit value is a possible key, so a flag rather than a special number marks that no
    // group is known yet.
    bool gruppeGefunden = false;
    std::int32_t gruppe = 0;
    // Both loops scan the whole list, so the result does not rest on sorted order. With first keys
    // 10, 20, 30 and a = 15 the lower group is 10 and the upper 20; with a = 20 both are 20.
    for (const ProzessPrmKnoten* node = first; node; node = node->next) {
        if (!HatZweiSchluessel(node->block) || !aufSeite(node->block.OPrm[0], a, ersterOben))
            continue;
        if (!gruppeGefunden || naeher(node->block.OPrm[0], gruppe, ersterOben))
            gruppe = node->block.OPrm[0];
        gruppeGefunden = true;
    }
    if (!gruppeGefunden)
        return -1;
    // The group is fixed by now: if it has no second key on the wanted side, the search ends with
    // -2 and tries no other group.
    const ProzessPrmKnoten* gefunden = nullptr;
    for (const ProzessPrmKnoten* node = first; node; node = node->next) {
        if (!HatZweiSchluessel(node->block) || node->block.OPrm[0] != gruppe
            || !aufSeite(node->block.OPrm[1], b, zweiterOben))
            continue;
        if (!gefunden || naeher(node->block.OPrm[1], gefunden->block.OPrm[1], zweiterOben))
            gefunden = node;
    }
    if (!gefunden)
        return -2;
    out->SetzeAus(&gefunden->block);
    return 0;
}

int ProzessPrmListe2::SucheUntenUnten(std::int32_t a, std::int32_t b, ProzessPrm* out)
{
    return SucheEcke(a, b, false, false, out);
}

int ProzessPrmListe2::SucheUntenOben(std::int32_t a, std::int32_t b, ProzessPrm* out)
{
    return SucheEcke(a, b, false, true, out);
}

int ProzessPrmListe2::SucheObenUnten(std::int32_t a, std::int32_t b, ProzessPrm* out)
{
    return SucheEcke(a, b, true, false, out);
}

int ProzessPrmListe2::SucheObenOben(std::int32_t a, std::int32_t b, ProzessPrm* out)
{
    return SucheEcke(a, b, true, true, out);
}

int ProzessPrmListe2::InterpoliereZwischenBloecken(std::int32_t x, std::int32_t j, const ProzessPrm* a,
                                                   const ProzessPrm* b, ProzessPrm* out)
{
    if (a->OPrmLen != b->OPrmLen || a->OPrmLen < 1 || a->IPrmLen != b->IPrmLen || a->DPrmLen != b->DPrmLen)
        return -1;
    if (j < 0 || j >= a->OPrmLen)
        return -2;
    const std::int32_t e = a->OPrm[j];
    const std::int32_t f = b->OPrm[j];
    // Built in a local block, so a and b are still intact while values are read, even if out is
    // one of them.
    ProzessPrm ergebnis;
    // Equal keys would make the divisor below zero, so the two blocks are averaged instead. The
    // integer sum is formed in 64 bits and the half truncated: 3 and 4 give 3.
    if (e == f) {
        ergebnis.SetzeAus(a);
        for (std::int32_t k = 0; k < a->IPrmLen; ++k)
            ergebnis.IPrm[k] = static_cast<std::int32_t>((std::int64_t{a->IPrm[k]} + b->IPrm[k]) / 2);
        for (std::int32_t k = 0; k < a->DPrmLen; ++k)
            ergebnis.DPrm[k] = (a->DPrm[k] + b->DPrm[k]) / 2.0;
    } else if (x < std::min(e, f)) {
        // No extrapolation: outside the two keys the values of the nearer block are taken
        // unchanged.
        ergebnis.SetzeAus(e < f ? a : b);
    } else if (x > std::max(e, f)) {
        ergebnis.SetzeAus(e > f ? a : b);
    } else {
        // g is the weight of b. For keys 10 and 20 and x = 15 it is 0.5, so integers 100 and 201
        // give 150.5, stored as 150. The formula also holds when e is larger than f.
        const double g = (static_cast<double>(x) - e) / (static_cast<double>(f) - e);
        const double h = 1.0 - g;
        ergebnis.SetzeAus(a);
        for (std::int32_t k = 0; k < a->IPrmLen; ++k)
            ergebnis.IPrm[k] = static_cast<std::int32_t>(a->IPrm[k] * h + b->IPrm[k] * g);
        for (std::int32_t k = 0; k < a->DPrmLen; ++k)
            ergebnis.DPrm[k] = a->DPrm[k] * h + b->DPrm[k] * g;
    }
    // Key j becomes x in every case, also when the values came from one block; the other keys are
    // those of the block copied.
    ergebnis.OPrm[j] = x;
    out->SetzeAus(&ergebnis);
    return 0;
}

int ProzessPrmListe2::InterpoliereBlock(std::int32_t a, std::int32_t b, ProzessPrm* out)
{
    if (!first)
        return -1;
    // This reorders the list itself, so positions obtained earlier may now name other blocks.
    Sortiere();
    ProzessPrm uu;
    ProzessPrm uo;
    ProzessPrm ou;
    ProzessPrm oo;
    const bool hatUU = SucheUntenUnten(a, b, &uu) == 0;
    const bool hatUO = SucheUntenOben(a, b, &uo) == 0;
    const bool hatOU = SucheObenUnten(a, b, &ou) == 0;
    const bool hatOO = SucheObenOben(a, b, &oo) == 0;
    // A missing corner means a or b lies off the table, and one existing corner is used. With keys
    // 10 and 20 on both axes, (5, 15) has no lower group and takes block (10, 20), while (25, 15)
    // has no upper group and takes (20, 10).
    if (!hatUU) {
        out->SetzeAus(&oo);  // empty when that search found nothing either
    } else if (!hatOO || !hatUO) {
        out->SetzeAus(&uu);
    } else if (!hatOU) {
        out->SetzeAus(&oo);
    } else {
        ProzessPrm x;
        ProzessPrm y;
        // First along the second key within each group, then along the first key between the
        // results. For (15, 12) in that table, x is keyed (10, 12), y (20, 12) and out (15, 12).
        InterpoliereZwischenBloecken(b, 1, &uu, &uo, &x);
        InterpoliereZwischenBloecken(b, 1, &ou, &oo, &y);
        InterpoliereZwischenBloecken(a, 0, &x, &y, out);
    }
    return 0;
}
