#pragma once
// Run logging of the interpolation facade: the step log (the facade's own entries), the
// algorithm log (handed to the objects it runs), the third log, the inside mark that keeps a
// nested operation from writing a second "Start", and the progress monitor. The patterns
// are written once here; every run operation of the facade goes through them.
#include "core/ablaufueberwachung.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"

#include <memory>

class Laufprotokoll {
public:
    Laufprotokoll();

    // Appends a formatted entry to the step log.
    void Eintrag(int tag, const char* format, int a, int b, int c, int d);
    void Eintrag(int tag, const char* format, int v, int a, int b, int c, int d);

    // Region operation: "Start" (and cleared logs, mark set) unless the operation honours the
    // mark and it is set; the run; "Ende" with tag 1 after its own "Start", else 0; the mark
    // is cleared on every way out.
    template <class Lauf>
    int Bereich(const CBereich& bereich, bool beachtetMarke, Lauf&& lauf);

    // Whole-image operation: "Start", sizing (failure: result 2, the monitor told the run is
    // finished), copies and "CopyMatrix", the region variant, then the label entry (tag 2,
    // 1 after a failed sizing) with version, rows, columns, 0, 0.
    template <class Groesse, class Kopie, class Lauf>
    int GanzesBild(int rows, int columns, const char* label, int version, Groesse&& groesse, Kopie&& kopie,
                   Lauf&& lauf);

    // Monitor around one algorithm run: reset, total, run, and Fertig after a normal return.
    template <class Lauf>
    int Ueberwacht(int schritte, Lauf&& lauf);

    std::unique_ptr<CTimeTable> schritte;
    std::unique_ptr<CTimeTable> algorithmen;
    std::unique_ptr<CTimeTable> dritte;
    AblaufUeberwachung monitor;
    bool innen = false;   // inside mark
    bool kette = false;   // chain flag

private:
    bool BeginneBereich(const CBereich& b, bool beachtetMarke);
    void BeendeBereich(const CBereich& b, bool mitStart);

    struct MarkeLoeschen {
        bool& marke;
        ~MarkeLoeschen() { marke = false; }
    };
};

template <class Lauf>
int Laufprotokoll::Bereich(const CBereich& bereich, bool beachtetMarke, Lauf&& lauf)
{
    MarkeLoeschen raus{innen};
    const bool mitStart = BeginneBereich(bereich, beachtetMarke);
    const int ergebnis = lauf();
    BeendeBereich(bereich, mitStart);
    return ergebnis;
}

template <class Groesse, class Kopie, class Lauf>
int Laufprotokoll::GanzesBild(int rows, int columns, const char* label, int version, Groesse&& groesse,
                              Kopie&& kopie, Lauf&& lauf)
{
    MarkeLoeschen raus{innen};
    schritte->Clear();
    Eintrag(0, "Start : %d %d %d %d", rows, columns, 0, 0);
    innen = true;
    int ergebnis = 2;
    int tag = 1;
    if (groesse() != 0) {
        monitor.Fertig();
    } else {
        kopie();
        Eintrag(1, "CopyMatrix : %d %d %d %d", rows, columns, 0, 0);
        ergebnis = lauf();
        tag = 2;
    }
    Eintrag(tag, label, version, rows, columns, 0, 0);
    return ergebnis;
}

template <class Lauf>
int Laufprotokoll::Ueberwacht(int schritte, Lauf&& lauf)
{
    monitor.Reset();
    monitor.total = schritte;
    const int ergebnis = lauf();
    monitor.Fertig();
    return ergebnis;
}
