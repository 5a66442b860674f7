/*
 * Supplies the frame the checkerboard runs share: a size check that also restarts the step log,
 * guarded calls to an optional progress monitor, neutral defaults for the virtual queries and a
 * builder for description texts. A derived run calls Beginne before anything else, since it stores
 * the size that the log entries carry.
 */
#include "bmfarbinterpolationg000.h"

#include "beschreibungstext.h"
#include "core/ablaufueberwachung.h"
#include "core/beschreibung.h"
#include "core/i2matrix.h"
#include "schrittprotokoll.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

BMFarbinterpolationG000::BMFarbinterpolationG000() : timeTable(std::make_unique<CTimeTable>()) {}

BMFarbinterpolationG000::~BMFarbinterpolationG000() = default;

int BMFarbinterpolationG000::SchrittProtokoll(const char* label)
{
    SchrittEintrag(*timeTable, stepNumber, label, rows, columns);
    return 1;
}

int BMFarbinterpolationG000::SetzeAblaufUeberwachung(AblaufUeberwachung* m)
{
    // The pointer is only stored, not owned, so the monitor must outlive the runs that use it;
    // null switches reporting off.
    monitor = m;
    return 1;
}

int BMFarbinterpolationG000::SchrittAnzahl() { return 6; }
int BMFarbinterpolationG000::Randbreite() { return 0; }
int BMFarbinterpolationG000::SetzeParameter(const int*, const double*) { return 1; }
int BMFarbinterpolationG000::HoleParameter(int*, double*) { return 1; }

int BMFarbinterpolationG000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    BeschreibungOhneText("BMFarbinterpolationG000::", capacity, length, text);
    return 0;
}

bool BMFarbinterpolationG000::Beginne(const I2Matrix* m, const I2Matrix* a, const I2Matrix* g, const I2Matrix* b)
{
    for (const I2Matrix* e : {a, g, b})
        if (e->rows != m->rows || e->columns != m->columns)
            return false;
    if (m->rows < 8 || m->columns < 8)
        return false;
    // A refused call has returned above, so the size and log of the previous run stay as they
    // were.
    rows = static_cast<std::uint32_t>(m->rows);
    columns = static_cast<std::uint32_t>(m->columns);
    timeTable->Clear();
    SchrittProtokoll("Start");
    return true;
}

void BMFarbinterpolationG000::Teiler()
{
    if (monitor)
        monitor->SetzeTeiler(1);
}

void BMFarbinterpolationG000::Weiter()
{
    if (monitor)
        monitor->Weiter(1);
}

int GBeschreibung(const char* titel, const char* summe, const char* const* schritte, int anzahl,
                  std::int32_t capacity, std::int32_t* length, char* text)
{
    constexpr int kZeilen = 20, kBreite = 80;
    // Zero filling terminates the 78 dashes set below and leaves unused rows as empty strings.
    char z[kZeilen][kBreite] = {};
    std::snprintf(z[0], kBreite, "%s", titel);
    std::snprintf(z[1], kBreite, "%s", summe);
    std::memset(z[2], '-', 78);
    // Steps start at row 3, so at most 17 fit; snprintf cuts longer text to 79 characters.
    for (int i = 0; i < anzahl && i + 3 < kZeilen; ++i)
        std::snprintf(z[i + 3], kBreite, "%s", schritte[i]);
    return BeschreibungZusammensetzen(capacity, length, text, kZeilen, 0, &z[0][0]);
}
