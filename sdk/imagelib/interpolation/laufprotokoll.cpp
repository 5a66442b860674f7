/*
 * Formats the entries of the step log and brackets a region run: the opening clears the logs and
 * raises the inside mark, the closing writes the extent again. An operation nested in another can
 * skip the opening, so the outer entries survive.
 */
#include "interpolation/laufprotokoll.h"

#include <cstdio>

namespace {

// The facade's monitor identifier: the int an aborted run throws.
constexpr int kMonitorId = 5;

} // namespace

Laufprotokoll::Laufprotokoll()
    : schritte(std::make_unique<CTimeTable>()),
      algorithmen(std::make_unique<CTimeTable>()),
      dritte(std::make_unique<CTimeTable>())
{
    monitor.id = kMonitorId;
}

void Laufprotokoll::Eintrag(int tag, const char* format, int a, int b, int c, int d)
{
    // snprintf cuts a longer text to the label length and still terminates it.
    char text[CTimeTable::kLabelLaenge];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    schritte->AddEntry(tag, text);
}

void Laufprotokoll::Eintrag(int tag, const char* format, int v, int a, int b, int c, int d)
{
    char text[CTimeTable::kLabelLaenge];
    std::snprintf(text, sizeof text, format, v, a, b, c, d);
    schritte->AddEntry(tag, text);
}

bool Laufprotokoll::BeginneBereich(const CBereich& b, bool beachtetMarke)
{
    // Returning before the two clears is what protects the outer entries; the false later gives
    // the end entry tag 0.
    if (beachtetMarke && innen)
        return false;
    schritte->Clear();
    algorithmen->Clear();
    // Rows 10 to 30 and columns 4 to 24 are logged as 20 20 10 4.
    Eintrag(0, "Start : %d %d %d %d", b.lastRow - b.firstRow, b.lastColumn - b.firstColumn, b.firstRow,
            b.firstColumn);
    innen = true;
    return true;
}

void Laufprotokoll::BeendeBereich(const CBereich& b, bool mitStart)
{
    Eintrag(mitStart ? 1 : 0, "Ende : %d %d %d %d", b.lastRow - b.firstRow, b.lastColumn - b.firstColumn,
            b.firstRow, b.firstColumn);
}
