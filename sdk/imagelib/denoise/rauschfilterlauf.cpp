/*
 * Opens a filter run, sets its region from the first input and passes its steps to the log and
 * progress monitor.
 */
#include "rauschfilterlauf.h"

#include "schrittprotokoll.h"

void RauschfilterLauf::Eroeffnung()
{
    if (Ueberwachung)
        Ueberwachung->SetzeTeiler(100);
    ProtokollZaehler = 0;
    Protokolliere("Start Filterung");
    InitBereich();
}

// Last indices are inclusive, column before row: 480 rows by 640 columns give 639 and 479.
void RauschfilterLauf::InitBereich()
{
    Bereich.Set(0, 0, Eingang1->columns - 1, Eingang1->rows - 1);
}

int RauschfilterLauf::ProtokolliereSchritt(const char* text, int a, int b)
{
    schrittprotokoll::SchrittMitZahlen(ZeitTabelle, Ueberwachung, ProtokollZaehler, text, a, b, Bereich.lastRow + 1);
    return 0;
}

int RauschfilterLauf::Protokolliere(const char* text)
{
    schrittprotokoll::Eintrag(ZeitTabelle, ProtokollZaehler, text, Bereich.lastRow + 1);
    return 1;
}

// Only the pointer is kept, so the monitor must outlive the runs.
int RauschfilterLauf::SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung)
{
    Ueberwachung = ueberwachung;
    return 1;
}

int RauschfilterLauf::SetzeZeitTabelle(CTimeTable* tabelle)
{
    ZeitTabelle = tabelle;
    return 1;
}
