#include "entwicklungshilfen.h"

#include "core/beschreibung.h"
#include "core/ctimetable.h"
#include "core/dmatrix.h"

#include <cstring>
#include <new>

const char kBeschreibungsLinie[] =
    "------------------------------------------------------------------------------";

Schrittprotokoll::Schrittprotokoll(CTimeTable* log) : log_(log)
{
    log_->count = 0;
    log_->AddEntry(0, "Start");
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
    for (int i = 0; i < anzahl && i < kMaxZellen; ++i)
        std::strncpy(zeilen[i], texte[i], 79);
    BeschreibungZusammensetzen(capacity, length, buffer, zellen, 0, &zeilen[0][0]);
}

int ErzeugeLut8(const std::uint16_t* lut, std::int32_t maximum, std::unique_ptr<std::uint16_t[]>& lut8)
{
    if (!lut)
        return 1;
    if (maximum <= 0)
        return 0;
    lut8.reset();
    lut8.reset(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(maximum) + 1]);
    if (!lut8)
        return -2;
    const std::int64_t halb = maximum / 2;
    for (std::int32_t i = 0; i <= maximum; ++i)
        lut8[i] = static_cast<std::uint16_t>((static_cast<std::int64_t>(lut[i]) * 255 + halb) / maximum);
    return 0;
}

void SchwarzwertKoeffizienten(const DMatrix& matrix, std::int32_t maximum, std::int32_t schwarz,
                              std::int32_t koeffizienten[9])
{
    const double k = (maximum - schwarz > 0) ? 1024.0 * maximum / (maximum - schwarz) : 1024.0;
    for (int i = 0; i < 9; ++i)
        koeffizienten[i] = static_cast<std::int32_t>(k * matrix.elements[i]);
}
