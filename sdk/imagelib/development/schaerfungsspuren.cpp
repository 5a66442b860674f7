#include "schaerfungsspuren.h"

#include "general/zeilenspuren.h"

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

// A difference d (offset by m) pulled toward m by a >= 0, never across it: d less its distance
// from m limited to a.
[[gnu::always_inline]] inline IV ZuM(IV d, IV a, IV m)
{
    return d - spuren::Begrenzt(d - m, -a, a);
}

// Three lane passes with the table look-ups between them, while the block is in the first-level
// cache: the brightness index and the difference; the gain's product and the damping index;
// the damped difference and its effects. Gain and root come in one look-up of their pair.
template <class Satz>
[[gnu::always_inline]] inline void Block(Satz satz, const SchaerfungsQuelle& q, std::size_t von, std::size_t anzahl)
{
    alignas(32) std::int32_t index[kSchaerfungsBlock], wert[kSchaerfungsBlock], wurzel[kSchaerfungsBlock];
    alignas(32) std::int32_t differenz[kSchaerfungsBlock], produkt[kSchaerfungsBlock];
    const std::size_t n = (anzahl + kSpuren - 1) / kSpuren * kSpuren;  // whole groups, the tail read from copies
    std::uint16_t gRest[kSpuren] = {}, mRest[kSpuren] = {};
    const auto lade = [&](const std::uint16_t* ebene, std::uint16_t* rest, std::size_t j) {
        if (j + kSpuren <= anzahl)
            return spuren::Acht(satz, ebene + von + j);
        std::copy(ebene + von + j, ebene + von + anzahl, rest);
        return spuren::Acht(satz, rest);
    };
    const std::int32_t grenze = HelligkeitsGrenze(q);
    for (std::size_t j = 0; j < n; j += kSpuren) {
        const IV g = lade(q.gruen, gRest, j), m = lade(q.mittel, mRest, j);
        spuren::SpeichereAcht(index + j, m < grenze ? m : grenze);
        spuren::SpeichereAcht(differenz + j, g - m);
    }
#pragma GCC unroll 4
    for (std::size_t j = 0; j < n; ++j)
        wurzel[j] = static_cast<std::int32_t>(q.paare[index[j]]);
    const int s2 = q.wurzelShift2;
    for (std::size_t j = 0; j < n; j += kSpuren) {
        const IV paar = spuren::Acht(wurzel + j);
        const IV e = spuren::Acht(differenz + j), v = paar & 0xffff;
        const IV f = (e * v) >> s2;
        const IV betrag = spuren::Betrag(f);
        spuren::SpeichereAcht(produkt + j, f);
        spuren::SpeichereAcht(index + j, betrag < q.daempfungsGroesse ? betrag : 0);
        spuren::SpeichereAcht(wurzel + j, (paar >> 16) & 0xffff);
    }
#pragma GCC unroll 4
    for (std::size_t j = 0; j < n; ++j)
        wert[j] = q.daempfung[index[j]];
    const IV M = IV{} + q.maximum;
    const int s1 = q.wurzelShift1;
    for (std::size_t j = 0; j < anzahl; j += kSpuren) {
        const IV e = spuren::Acht(differenz + j), f = spuren::Acht(produkt + j);
        const IV t = spuren::Acht(wert + j), w = spuren::Acht(wurzel + j);
        const IV d = reinterpret_cast<IV>((reinterpret_cast<UV>(t) * reinterpret_cast<UV>(w)) >> s1);
        const IV gedaempft = spuren::Betrag(f) < q.daempfungsGroesse ? (f < 0 ? -d : d) : e;
        const IV a = spuren::Betrag(gedaempft * q.entsaettigung) >> q.entsaettigungsShift;
        const IV schaerfung = (gedaempft * q.schaerfung) >> q.schaerfungsShift;
        // The last group works on copies of its samples.
        const std::size_t k = std::min<std::size_t>(kSpuren, anzahl - j);
        std::uint16_t* ebenen[3] = {q.differenz1 + von + j, q.differenz2 + von + j, q.gruen + von + j};
        std::uint16_t rest[3][kSpuren];
        if (k < kSpuren)
            for (int p = 0; p < 3; ++p) {
                std::fill(rest[p], rest[p] + kSpuren, 0);
                std::copy(ebenen[p], ebenen[p] + k, rest[p]);
                ebenen[p] = rest[p];
            }
        spuren::SpeichereAcht(ebenen[0], ZuM(spuren::Acht(satz, ebenen[0]), a, M));
        spuren::SpeichereAcht(ebenen[1], ZuM(spuren::Acht(satz, ebenen[1]), a, M));
        spuren::SpeichereAcht(ebenen[2], spuren::Begrenzt(spuren::Acht(satz, ebenen[2]) + schaerfung, 0, q.maximum));
        if (k < kSpuren) {
            std::copy(rest[0], rest[0] + k, q.differenz1 + von + j);
            std::copy(rest[1], rest[1] + k, q.differenz2 + von + j);
            std::copy(rest[2], rest[2] + k, q.gruen + von + j);
        }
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
