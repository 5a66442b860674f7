#pragma once
// What the iterated noise-filter families share: the images of a run, its region, the step
// log with its tag and the progress monitor, and the frame of a run (opening, steps, release,
// a raised int as result).

#include "core/ablaufueberwachung.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>

class RauschfilterLauf
{
public:
    RauschfilterLauf() = default;
    RauschfilterLauf(const RauschfilterLauf&) = delete;
    RauschfilterLauf& operator=(const RauschfilterLauf&) = delete;
    virtual ~RauschfilterLauf() = default;

    // Bereich = the whole first input.
    virtual void InitBereich();
    // Frees the work images of a run. 0.
    virtual int Freigabe() = 0;
    // Logs "text a b " and advances the monitor by one step. 0.
    virtual int ProtokolliereSchritt(const char* text, int a, int b);
    // Logs the text without touching the monitor. 1.
    virtual int Protokolliere(const char* text);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung);
    virtual int SetzeZeitTabelle(CTimeTable* tabelle);

protected:
    // Opening, the run's steps, Freigabe: 0, or the int raised inside.
    template <class Schritte>
    int Lauf(Schritte schritte)
    {
        try
        {
            Eroeffnung();
            schritte();
        }
        catch (int code)
        {
            Freigabe();
            return code;
        }
        Freigabe();
        return 0;
    }
    // Sets the monitor's divisor, resets the tag and logs "Start Filterung" (before the region
    // is set, so it shows the previous run's row count), then sets the region.
    void Eroeffnung();

    I2Matrix* Eingang1 = nullptr;
    I2Matrix* Eingang2 = nullptr;
    I2Matrix* Eingang3 = nullptr;
    I2Matrix* Ausgang1 = nullptr;
    I2Matrix* Ausgang2 = nullptr;
    I2Matrix* Ausgang3 = nullptr;
    CBereich Bereich;
    AblaufUeberwachung* Ueberwachung = nullptr;
    std::int32_t ProtokollZaehler = 0;
    CTimeTable* ZeitTabelle = nullptr;
    std::int32_t GwMax = 0x3fff;
};
