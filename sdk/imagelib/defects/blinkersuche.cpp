#include "blinkersuche.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"

#include <cstdio>
#include <cstdlib>

bool BlinkerArbeitsbilder::RegionGueltig(const CBereich* region, const I2Matrix* frame)
{
    return region && frame && frame->pixels && region->firstRow >= 0 && region->firstColumn >= 0 &&
           region->lastRow >= region->firstRow && region->lastColumn >= region->firstColumn &&
           region->lastRow < frame->rows && region->lastColumn < frame->columns;
}

bool BlinkerArbeitsbilder::Anlegen(const CBereich& region, const I2Matrix& frame, int n)
{
    Freigabe();
    const std::int32_t rows = region.lastRow - region.firstRow + 1;
    const std::int32_t columns = region.lastColumn - region.firstColumn + 1;
    const std::size_t bytes = sizeof(std::uint16_t) * static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    for (int i = 0; i < n; ++i)
    {
        bilder[i].pixels = static_cast<std::uint16_t*>(ArbeitsspeicherHolen(bytes));
        bilder[i].rows = rows, bilder[i].columns = columns;
        if (!bilder[i].pixels)
            return Freigabe(), false;
    }
    if (rows == frame.rows && columns == frame.columns)
    {
        eingabe = &frame;
        return true;
    }
    kopie.pixels = static_cast<std::uint16_t*>(ArbeitsspeicherHolen(bytes));
    kopie.rows = rows, kopie.columns = columns;
    if (!kopie.pixels)
        return Freigabe(), false;
    region.BereichCopyI2(frame, kopie);
    eingabe = &kopie;
    return true;
}

void BlinkerArbeitsbilder::Freigabe()
{
    for (I2Matrix* b : {&kopie, &bilder[0], &bilder[1]})
    {
        std::free(b->pixels);
        *b = I2Matrix{};
    }
    eingabe = nullptr;
}

void BlinkerProtokoll(CTimeTable& tabelle, std::int32_t tag, const char* format, std::int32_t rows,
                      std::int32_t columns, int a, int b, int c)
{
    char text[CTimeTable::kLabelLaenge * 2];
    // The format names its own parameters first; the unused trailing arguments are ignored.
    const int n = [&] {
        int k = 0;
        for (const char* p = format; *p; ++p)
            k += p[0] == '%' && p[1] == 'd';
        return k - 4;
    }();
    if (n == 3)
        std::snprintf(text, sizeof text, format, a, b, c, rows, columns, 0, 0);
    else if (n == 2)
        std::snprintf(text, sizeof text, format, a, b, rows, columns, 0, 0);
    else if (n == 1)
        std::snprintf(text, sizeof text, format, a, rows, columns, 0, 0);
    else
        std::snprintf(text, sizeof text, format, rows, columns, 0, 0);
    tabelle.AddEntry(tag, text);
}

void PunkteEintragen(const I2Matrix& marken, std::int32_t grenze, const CBereich& region, CBlemishPixel2& liste)
{
    liste.points.Leere();
    IsolierteMarken(marken, grenze,
                    [&](std::int32_t r, std::int32_t c) { liste.points.Add(r + region.firstRow, c + region.firstColumn); });
    liste.pointCount = liste.points.count;
}
