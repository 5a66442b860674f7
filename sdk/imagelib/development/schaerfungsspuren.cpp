#include "schaerfungsspuren.h"

#include "core/zeilenspuren.h"

#include <algorithm>
#include <cstdlib>

namespace
{

using spuren::IV;
using spuren::kSpuren;
typedef std::uint32_t UV __attribute__((vector_size(32)));

std::int64_t Groesstes(const std::uint16_t* tabelle, std::int64_t anzahl)
{
    std::uint16_t m = 0;
    for (std::int64_t i = 0; i < anzahl; ++i)
        m = std::max(m, tabelle[i]);
    return m;
}

// Limit of the root and gain tables' index: the brightness, at most the maximum and the tables' end.
std::int32_t HelligkeitsGrenze(const SchaerfungsQuelle& q)
{
    return q.maximum < 0 ? 0 : std::min(q.maximum, q.wurzelMaximum);
}

// Three lane passes with the table look-ups between them, while the block is in the first-level
// cache: the brightness index and the difference; the gain's product and the damping index;
// the damped difference and its effects. Gain and root come in one look-up of their pair.
// Planes, tables and factors are read into locals first: the lanes' stores could alias q's
// fields, which would make the compiler reload them for every group. The last group works on
// copies of its samples.
template <class Satz>
[[gnu::always_inline]] inline void Block(Satz satz, const SchaerfungsQuelle& q, std::size_t von, std::size_t anzahl)
{
    alignas(32) std::int32_t index[kSchaerfungsBlock], wert[kSchaerfungsBlock], wurzel[kSchaerfungsBlock];
    alignas(32) std::int32_t differenz[kSchaerfungsBlock], produkt[kSchaerfungsBlock];
    std::uint16_t* const gruen = q.gruen + von;
    std::uint16_t* const differenz1 = q.differenz1 + von;
    std::uint16_t* const differenz2 = q.differenz2 + von;
    const std::uint16_t* const mittel = q.mittel + von;
    const std::uint32_t* const paare = q.paare;
    const std::uint16_t* const daempfung = q.daempfung;
    const std::int32_t grenze = HelligkeitsGrenze(q), groesse = q.daempfungsGroesse, maximum = q.maximum;
    const std::int32_t entsaettigung = q.entsaettigung, schaerfung = q.schaerfung;
    const int s1 = q.wurzelShift1, s2 = q.wurzelShift2, es = q.entsaettigungsShift, ss = q.schaerfungsShift;
    const std::size_t ganz = anzahl / kSpuren * kSpuren, rest = anzahl - ganz;
    const std::size_t n = ganz + (rest > 0 ? kSpuren : 0);
    std::uint16_t kopie[3][kSpuren] = {};

    const auto erste = [&](const std::uint16_t* g, const std::uint16_t* m, std::size_t j) {
        const IV gv = spuren::Acht(satz, g), mv = spuren::Acht(satz, m);
        spuren::SpeichereAcht(index + j, mv < grenze ? mv : grenze);
        spuren::SpeichereAcht(differenz + j, gv - mv);
    };
    for (std::size_t j = 0; j < ganz; j += kSpuren)
        erste(gruen + j, mittel + j, j);
    if (rest > 0) {
        std::copy(gruen + ganz, gruen + anzahl, kopie[0]);
        std::copy(mittel + ganz, mittel + anzahl, kopie[1]);
        erste(kopie[0], kopie[1], ganz);
    }
#pragma GCC unroll 4
    for (std::size_t j = 0; j < n; ++j)
        wurzel[j] = static_cast<std::int32_t>(paare[index[j]]);
    for (std::size_t j = 0; j < n; j += kSpuren) {
        const IV paar = spuren::Acht(wurzel + j);
        const IV e = spuren::Acht(differenz + j), v = paar & 0xffff;
        const IV f = (e * v) >> s2;
        const IV betrag = spuren::Betrag(f);
        spuren::SpeichereAcht(produkt + j, f);
        spuren::SpeichereAcht(index + j, betrag < groesse ? betrag : 0);
        spuren::SpeichereAcht(wurzel + j, (paar >> 16) & 0xffff);
    }
#pragma GCC unroll 4
    for (std::size_t j = 0; j < n; ++j)
        wert[j] = daempfung[index[j]];
    const IV M = IV{} + maximum;
    const auto dritte = [&](std::uint16_t* d1, std::uint16_t* d2, std::uint16_t* g, std::size_t j) {
        const IV e = spuren::Acht(differenz + j), f = spuren::Acht(produkt + j);
        const IV t = spuren::Acht(wert + j), w = spuren::Acht(wurzel + j);
        const IV d = reinterpret_cast<IV>((reinterpret_cast<UV>(t) * reinterpret_cast<UV>(w)) >> s1);
        const IV gedaempft = spuren::Betrag(f) < groesse ? (f < 0 ? -d : d) : e;
        const IV a = spuren::Betrag(gedaempft * entsaettigung) >> es;
        const IV scharf = (gedaempft * schaerfung) >> ss;
        spuren::SpeichereAcht(d1, spuren::ZurMitte(spuren::Acht(satz, d1), a, M));
        spuren::SpeichereAcht(d2, spuren::ZurMitte(spuren::Acht(satz, d2), a, M));
        spuren::SpeichereAcht(g, spuren::Begrenzt(spuren::Acht(satz, g) + scharf, 0, maximum));
    };
    for (std::size_t j = 0; j < ganz; j += kSpuren)
        dritte(differenz1 + j, differenz2 + j, gruen + j, j);
    if (rest > 0) {
        std::uint16_t* const ebenen[3] = {differenz1 + ganz, differenz2 + ganz, gruen + ganz};
        for (int p = 0; p < 3; ++p) {
            std::fill(kopie[p], kopie[p] + kSpuren, 0);
            std::copy(ebenen[p], ebenen[p] + rest, kopie[p]);
        }
        dritte(kopie[0], kopie[1], kopie[2], ganz);
        for (int p = 0; p < 3; ++p)
            std::copy(kopie[p], kopie[p] + rest, ebenen[p]);
    }
}

}  // namespace

// The bounds that keep every lane value below 2^31: |green - mean| <= 65535, so the gain's product
// needs 65535 x the largest gain; the damped value d = table x root >> shift 1 lies below 2^31,
// and the damped difference (d or the difference itself) times either factor, with a 16-bit
// sample added, stays below 2^31 as well.
bool SchaerfungInSpuren(const SchaerfungsQuelle& q)
{
    if (!spuren::Aktiv() || !q.daempfung || !q.wurzel || !q.verstaerkung || !q.paare)
        return false;
    if (q.maximum < 0 || q.maximum > 65535 || q.wurzelMaximum < 0)
        return false;
    constexpr std::int64_t kGrenze = (std::int64_t{1} << 31) - 65536;
    const std::int64_t zeilen = std::int64_t{HelligkeitsGrenze(q)} + 1;
    if (65535 * Groesstes(q.verstaerkung, zeilen) >= kGrenze)
        return false;
    const std::int64_t d =
        (Groesstes(q.daempfung, std::max(q.daempfungsGroesse, 0)) * Groesstes(q.wurzel, zeilen)) >> q.wurzelShift1;
    const std::int64_t gedaempft = std::max<std::int64_t>(65535, d);
    return d < kGrenze && gedaempft * std::llabs(q.entsaettigung) < kGrenze && gedaempft * std::llabs(q.schaerfung) < kGrenze;
}

void SchaerfungsBlock(const SchaerfungsQuelle& q, std::size_t von, std::size_t anzahl)
{
    spuren::MitBefehlssatz([&](auto satz) __attribute__((always_inline)) { Block(satz, q, von, anzahl); });
}
