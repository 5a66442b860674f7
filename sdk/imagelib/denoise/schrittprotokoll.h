#pragma once
// What the noise and sharpening filters share of their step log and description (internal).

#include "core/ablaufueberwachung.h"
#include "core/beschreibung.h"
#include "core/ctimetable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace schrittprotokoll
{

// Appends "label : n n 0 0 " with the tag and advances the tag; nothing without a table.
inline void Eintrag(CTimeTable* tabelle, std::int32_t& tag, const char* label, int n)
{
    if (!tabelle)
        return;
    char eintrag[256];
    std::snprintf(eintrag, sizeof eintrag, "%s : %d %d %d %d ", label, n, n, 0, 0);
    tabelle->AddEntry(tag, eintrag);
    ++tag;
}

// One logged step: the entry, then one progress step of 100 sub-steps (may throw the
// monitor's id).
inline void Schritt(CTimeTable* tabelle, AblaufUeberwachung* monitor, std::int32_t& tag, const char* label, int n)
{
    Eintrag(tabelle, tag, label, n);
    if (monitor)
        monitor->Weiter(100);
}

// One step of the noise filters: the label "text a b " logged with n, then one progress step.
inline void SchrittMitZahlen(CTimeTable* tabelle, AblaufUeberwachung* monitor, std::int32_t& tag, const char* text,
                             int a, int b, int n)
{
    char label[192];
    std::snprintf(label, sizeof label, "%s %d %d ", text, a, b);
    Schritt(tabelle, monitor, tag, label, n);
}

// Opens a run's log: tag 0 and an empty table, the monitor's divisor 100 sub-steps a step.
inline void Oeffne(CTimeTable* tabelle, AblaufUeberwachung* monitor, std::int32_t& tag)
{
    if (tabelle)
    {
        tag = 0;
        tabelle->Clear();
    }
    if (monitor)
        monitor->SetzeTeiler(100);
}

// One step whose label is the format filled with up to two numbers.
inline void SchrittWert(CTimeTable* tabelle, AblaufUeberwachung* monitor, std::int32_t& tag, const char* format,
                        int n, int a, int b = 0)
{
    char label[128];
    std::snprintf(label, sizeof label, format, a, b);
    Schritt(tabelle, monitor, tag, label, n);
}

// Joins up to twenty description lines (the rest empty) into the caller's buffer.
inline int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text,
                        std::initializer_list<const char*> zeilen)
{
    constexpr int kZeilen = 20;
    constexpr int kBreite = 80;
    char puffer[kZeilen][kBreite] = {};
    int i = 0;
    for (const char* zeile : zeilen)
    {
        if (i == kZeilen)
            break;
        std::strncpy(puffer[i++], zeile, kBreite - 1);
    }
    return BeschreibungZusammensetzen(kapazitaet, laenge, text, kZeilen, 0, &puffer[0][0]);
}

inline const char* Lineal()
{
    return "------------------------------------------------------------------------------";
}

// The formula lines of the sharpening descriptions.
inline const char* FormelSchaerfung()
{
    return " wSchaerfung     = (wGruenDiff*Verstaerkung_Zaehler)>>Verstaerkung_Shift ;";
}

inline const char* FormelEntsaettigung()
{
    return " wEntsaettigung  = abs(wGruenDiff*Entsaettigung_Zaehler)>>Entsaettigung_Shift ;";
}

}  // namespace schrittprotokoll
