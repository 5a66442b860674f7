/*
 * Builds the step logs, description texts, 8-bit tables and fixed-point colour coefficients of a
 * chain. Both table forms run through one routine that differs only in the number of parts, and a
 * variant's description is put together as a list of texts before it is cut into fixed cells.
 */
#include "entwicklungshilfen.h"

#include "core/beschreibung.h"
#include "core/ctimetable.h"
#include "core/dmatrix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

const char kBeschreibungsLinie[] =
    "------------------------------------------------------------------------------";

void Schrittprotokoll::Beginne()
{
    log_->count = 0;
    log_->AddEntry(0, "Start");
    // Tag 0 belongs to "Start", so the first step gets 1 in every run.
    tag_ = 1;
}

void Schrittprotokoll::Schritt(const char* label)
{
    log_->AddEntry(tag_++, label);
}

void BeschreibungAusZellen(const char* const* texte, int anzahl, int zellen, std::int32_t capacity,
                           std::int32_t* length, char* buffer)
{
    constexpr int kMaxZellen = 20;
    char zeilen[kMaxZellen][80] = {};
    // Copying at most 79 bytes into zeroed cells keeps the terminator; longer texts are cut. The
    // caller's zellen has to stay within the 20 cells held here.
    for (int i = 0; i < anzahl && i < kMaxZellen; ++i)
        std::strncpy(zeilen[i], texte[i], 79);
    BeschreibungZusammensetzen(capacity, length, buffer, zellen, 0, &zeilen[0][0]);
}

namespace {

// Rebuilds the table with `teile` parts of maximum + 1 entries around the 8-bit values.
int Lut8(const std::uint16_t* lut, std::int32_t maximum, std::unique_ptr<std::uint16_t[]>& lut8, int teile)
{
    if (!lut)
        return 1;
    if (maximum <= 0)
        return 0;
    // The old table goes before the new one is requested, so a failed allocation leaves none.
    lut8.reset();
    const std::size_t n = static_cast<std::size_t>(maximum) + 1;
    lut8.reset(new (std::nothrow) std::uint16_t[teile * n]);
    if (!lut8)
        return -2;
    // Half the divisor rounds to nearest: for maximum 1023 and entry 512, (130560 + 511) / 1023 =
    // 128.
    const std::int64_t halb = maximum / 2;
    const auto acht = [&](std::int32_t i) {
        return static_cast<std::uint16_t>((static_cast<std::int64_t>(lut[i]) * 255 + halb) / maximum);
    };
    // For maximum 3 the three-part table has 12 entries, with the 8-bit values at 4..7.
    std::uint16_t* mitte = lut8.get() + (teile == 3 ? n : 0);
    for (std::int32_t i = 0; i <= maximum; ++i)
        mitte[i] = acht(i);
    if (teile == 3) {
        std::fill(lut8.get(), mitte, mitte[0]);
        std::fill(mitte + n, mitte + 2 * n, mitte[maximum]);
    }
    return 0;
}

}  // namespace

int ErzeugeLut8(const std::uint16_t* lut, std::int32_t maximum, std::unique_ptr<std::uint16_t[]>& lut8)
{
    return Lut8(lut, maximum, lut8, 1);
}

int ErzeugeLut8Dreiteilig(const std::uint16_t* lut, std::int32_t maximum, std::unique_ptr<std::uint16_t[]>& lut8)
{
    return Lut8(lut, maximum, lut8, 3);
}

void VariantenBeschreibung(const char* name, const char* titel, const char* const* schritte, int anzahl,
                           std::int32_t capacity, std::int32_t* length, char* text)
{
    char kopf[80];
    std::snprintf(kopf, sizeof kopf, "%s::", name);
    const char* zellen[20] = {kopf, titel, kBeschreibungsLinie};
    // Three cells are taken by the head, which leaves 17 of 20 for steps.
    for (int i = 0; i < anzahl && i < 17; ++i)
        zellen[3 + i] = schritte[i];
    BeschreibungAusZellen(zellen, 3 + std::min(anzahl, 17), 20, capacity, length, text);
}

void SchwarzwertKoeffizienten(const DMatrix& matrix, std::int32_t maximum, std::int32_t schwarz,
                              std::int32_t koeffizienten[9])
{
    // The factor stretches the range above black back to the full one: maximum 1000 and black 200
    // give 1280, and (1000 - 200) * 1280 >> 10 is 1000 again.
    const double k = (maximum - schwarz > 0) ? 1024.0 * maximum / (maximum - schwarz) : 1024.0;
    for (int i = 0; i < 9; ++i)
        koeffizienten[i] = static_cast<std::int32_t>(k * matrix.elements[i]);
}
