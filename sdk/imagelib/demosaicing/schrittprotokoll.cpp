/*
 * Formats a step's label and size into a bounded buffer, adds it to the time table and advances
 * the caller's step number.
 */
#include "schrittprotokoll.h"

#include "core/ctimetable.h"

#include <cstdio>

void SchrittEintrag(CTimeTable& tabelle, std::int32_t& schritt, const char* label, std::int64_t rows,
                    std::int64_t columns)
{
    char text[CTimeTable::kLabelLaenge + 64];
    std::snprintf(text, sizeof text, "%s : %d %d %d %d ", label, static_cast<int>(rows), static_cast<int>(columns), 0,
                  0);
    tabelle.AddEntry(schritt++, text);
}
