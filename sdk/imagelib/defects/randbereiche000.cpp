#include "randbereiche000.h"

#include "core/c3i1matrix.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstring>

RandBereiche000::RandBereiche000(std::int32_t rows, std::int32_t columns, const CBereich_Offset& bereich)
    : imageRows(rows), imageColumns(columns), region(bereich),
      height(bereich.lastRow - bereich.firstRow + 1), width(bereich.lastColumn - bereich.firstColumn + 1)
{
}

int RandBereiche000::SetzeRandbreite(std::int32_t w)
{
    borderWidth = std::max(w, 2);
    return 1;
}

RandBereiche000::Raender RandBereiche000::Tabelle() const
{
    const std::int32_t m = Rand(borderWidth), w = borderWidth;
    return {m, m, w, w, w, w, m, m};
}

int RandBereiche000::RandbereichLinks(CBereich_Offset& work, CBereich& target)
{
    const Raender t = Tabelle();
    work.Set(region.firstColumn - t.columnMargin, region.firstRow - t.rowMargin,
             region.firstColumn + t.stripColumns + t.columnMargin - 1, region.lastRow + t.rowMargin);
    target.Set(0, 0, t.targetColumns - 1, height - 1);
    return SetzeBayerPhase(work);
}

int RandBereiche000::RandbereichRechts(CBereich_Offset& work, CBereich& target)
{
    const Raender t = Tabelle();
    const std::int32_t w = Ausgabebreite();
    work.Set(region.lastColumn - t.stripColumns - t.columnMargin + 1, region.firstRow - t.rowMargin,
             region.lastColumn + t.columnMargin, region.lastRow + t.rowMargin);
    target.Set(w - t.targetColumns, 0, w - 1, height - 1);
    return SetzeBayerPhase(work);
}

int RandBereiche000::RandbereichOben(CBereich_Offset& work, CBereich& target)
{
    const Raender t = Tabelle();
    work.Set(region.firstColumn - t.columnMargin, region.firstRow - t.rowMargin, region.lastColumn + t.columnMargin,
             region.firstRow + t.stripRows + t.rowMargin - 1);
    target.Set(0, 0, Ausgabebreite() - 1, t.targetRows - 1);
    return SetzeBayerPhase(work);
}

int RandBereiche000::RandbereichUnten(CBereich_Offset& work, CBereich& target)
{
    const Raender t = Tabelle();
    work.Set(region.firstColumn - t.columnMargin, region.lastRow - t.stripRows - t.rowMargin + 1,
             region.lastColumn + t.columnMargin, region.lastRow + t.rowMargin);
    target.Set(0, height - t.targetRows, Ausgabebreite() - 1, height - 1);
    return SetzeBayerPhase(work);
}

int RandBereiche000::SetzeBayerPhase(CBereich_Offset& bereich) const
{
    // Low bits keep negative odd coordinates odd.
    const std::int32_t p = region.offset;
    bereich.offset = (((bereich.firstRow & 1) ^ ((p >> 1) & 1)) << 1) | ((bereich.firstColumn & 1) ^ (p & 1));
    return 1;
}

void RandBereiche000::ZeilenBegrenzen()
{
    region.firstRow = std::clamp(region.firstRow, 0, std::max(imageRows - 1, 0));
    region.lastRow = std::clamp(region.lastRow, 0, std::max(imageRows - 1, 0));
    region.lastRow = std::max(region.lastRow, region.firstRow);
    region.lastColumn = std::max(region.lastColumn, region.firstColumn);
}

int RandBereiche000::BereichBegrenzen()
{
    const std::int32_t maxColumn = std::max(imageColumns - 1, 0);
    region.firstColumn = std::clamp(region.firstColumn, 0, maxColumn);
    region.lastColumn = std::clamp(region.lastColumn, 0, maxColumn);
    ZeilenBegrenzen();
    return 1;
}

int RandBereiche000::RandCopy(const CBereich_Offset& r, const I2Matrix& s, I2Matrix& t) const
{
    const std::int64_t rRows = std::int64_t{r.lastRow} - r.firstRow + 1;
    const std::int64_t rColumns = std::int64_t{r.lastColumn} - r.firstColumn + 1;
    if (rRows < 1 || rColumns < 1 || t.rows < rRows || t.columns < rColumns || !s.pixels || !t.pixels)
        return 1;
    const std::int64_t links = std::max<std::int64_t>(0, -std::int64_t{r.firstColumn});
    const std::int64_t rechts = std::max<std::int64_t>(0, std::int64_t{r.lastColumn} - (s.columns - 1));
    const std::int64_t oben = std::max<std::int64_t>(0, -std::int64_t{r.firstRow});
    const std::int64_t unten = std::max<std::int64_t>(0, std::int64_t{r.lastRow} - (s.rows - 1));
    if (links >= s.columns || rechts >= s.columns || oben >= s.rows || unten >= s.rows)
        return 1;
    const std::int64_t x0 = std::max<std::int64_t>(r.firstColumn, 0), x1 = std::min<std::int64_t>(r.lastColumn, s.columns - 1);
    const std::int64_t y0 = std::max<std::int64_t>(r.firstRow, 0), y1 = std::min<std::int64_t>(r.lastRow, s.rows - 1);
    const std::int64_t breite = x1 - x0 + 1, zeilen = y1 - y0 + 1;
    // The corner fill mirrors T's own rows: an overhang must stay below the inside rows.
    if (breite < 1 || zeilen < 1 || oben >= zeilen || unten >= zeilen)
        return 1;

    const auto sZeile = [&](std::int64_t y) { return s.pixels + y * s.columns; };
    const auto tZeile = [&](std::int64_t y) { return t.pixels + y * t.columns; };
    const auto seitlich = [&](std::uint16_t* ziel, const std::uint16_t* quelle) {
        std::memcpy(ziel + links, quelle + x0, static_cast<std::size_t>(breite) * 2);
        for (std::int64_t k = 0; k < links; ++k)
            ziel[links - 1 - k] = quelle[x0 + 1 + k];
        for (std::int64_t k = 0; k < rechts; ++k)
            ziel[links + breite + k] = quelle[x1 - 1 - k];
    };
    for (std::int64_t y = y0; y <= y1; ++y)
        seitlich(tZeile(oben + y - y0), sZeile(y));
    // Overhang rows over the inside columns; the side columns come from T's own rows, which
    // hold exactly the sideways mirror of those source rows.
    for (std::int64_t k = 0; k < oben; ++k)
        std::memcpy(tZeile(oben - 1 - k), tZeile(oben + 1 + k), static_cast<std::size_t>(rColumns) * 2);
    for (std::int64_t k = 0; k < unten; ++k)
        std::memcpy(tZeile(oben + zeilen + k), tZeile(oben + zeilen - 2 - k), static_cast<std::size_t>(rColumns) * 2);
    return 0;
}

int RandBereiche000::Copy(const CBereich& t, const std::uint8_t* e, std::int32_t eRows, std::int32_t eColumns,
                          std::uint8_t* a, std::int32_t aRows, std::int32_t aColumns, int bytes) const
{
    const Raender rand = Tabelle();
    // Output row y takes result row resultRows + y - t.firstRow; both images bound the range.
    const std::int64_t dy = std::int64_t{rand.resultRows} - t.firstRow;
    const std::int64_t dx = std::int64_t{rand.resultColumns} - t.firstColumn;
    const std::int64_t y0 = std::max<std::int64_t>({t.firstRow, 0, -dy});
    const std::int64_t y1 = std::min<std::int64_t>({t.lastRow, aRows - 1, eRows - 1 - dy});
    const std::int64_t x0 = std::max<std::int64_t>({t.firstColumn, 0, -dx});
    const std::int64_t x1 = std::min<std::int64_t>({t.lastColumn, aColumns - 1, eColumns - 1 - dx});
    const bool begrenzt = y0 != t.firstRow || y1 != t.lastRow || x0 != t.firstColumn || x1 != t.lastColumn;
    if (!e || !a)
        return 1;
    for (std::int64_t y = y0; y <= y1 && x0 <= x1; ++y)
        std::memcpy(a + (y * aColumns + x0) * bytes, e + ((y + dy) * eColumns + x0 + dx) * bytes,
                    static_cast<std::size_t>(x1 - x0 + 1) * bytes);
    return begrenzt ? 1 : 0;
}

int RandBereiche000::KernbereichCopy(const CBereich& target, const I2Matrix& ergebnis, I2Matrix& ausgabe) const
{
    return Copy(target, reinterpret_cast<const std::uint8_t*>(ergebnis.pixels), ergebnis.rows, ergebnis.columns,
                reinterpret_cast<std::uint8_t*>(ausgabe.pixels), ausgabe.rows, ausgabe.columns, 2);
}

int RandBereiche000::KernbereichCopyRGB(const CBereich& target, const C3I1Matrix& ergebnis, C3I1Matrix& ausgabe) const
{
    return Copy(target, ergebnis.pixels, ergebnis.rows, ergebnis.columns, ausgabe.pixels, ausgabe.rows,
                ausgabe.columns, 3);
}

int RandBereiche000::Kernbereich(CBereich& aus) const
{
    const Raender t = Tabelle();
    aus.Set(t.targetColumns, t.targetRows, Ausgabebreite() - t.targetColumns - 1, height - t.targetRows - 1);
    return 0;
}
