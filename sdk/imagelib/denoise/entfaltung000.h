#pragma once
// Deconvolution sharpening (version 11102): the low pass F runs three times (F G, F^2 G,
// F^3 G) and d = 3G - 6FG + 4F^2G - F^3G, the first three Van Cittert corrections for undoing
// F, is damped in the noise-normalised way, scaled by the gain and added to green; the same
// correction desaturates the colour differences. The table objects are the caller's.

#include "daempfungstabellen.h"
#include "schaerfeparameter.h"

#include "core/ablaufueberwachung.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>

class Entfaltung000
{
public:
    Entfaltung000() = default;
    Entfaltung000(const Entfaltung000&) = delete;
    Entfaltung000& operator=(const Entfaltung000&) = delete;
    virtual ~Entfaltung000() = default;

    // Three planes; the outputs hold the low passes until the core step. 0; 8 for images of
    // different size and 7 without tables (nothing touched); a refused low pass gives the
    // outputs the input planes (colours restored) and returns its code (box 7, 8, 2, the
    // even box's code, 7 for Gauss). An int raised inside leaves the run.
    virtual int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                      I2Matrix* gruenAus, I2Matrix* blauAus);
    // Green only, with two work images of its own (2 when they cannot be allocated, green
    // out untouched; freed on every path). Codes as Start; a refused low pass copies green in
    // to green out.
    virtual int StartGruen(I2Matrix* gruenEin, I2Matrix* gruenAus);
    // Core steps; 7 without tables (nothing touched), else 0.
    virtual int EntfaltungPlusEntsaettigung();
    virtual int EntfaltungGruen();
    virtual int SetzeBereich();
    virtual int Erweiterung();
    virtual int SetzeDaempfungsLut(DaempfungsLut000* lut);
    virtual int AktualisiereDaempfungsLut();
    virtual int SetzeWurzelLuts(WurzelLuts000* luts);
    virtual int AktualisiereWurzelLuts();
    virtual int DaempfeWert(int v, int i);
    virtual int AnzahlSchritte();
    virtual int StartProtokoll(const char* label);
    virtual int SchrittProtokoll(const char* label);
    virtual int Protokoll(const char* label);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung);
    virtual int SetzeZeitTabelle(CTimeTable* tabelle);
    virtual int SetzeUeberwachung(AblaufUeberwachung* ueberwachung, CTimeTable* tabelle);
    // Positions 1, 8, 2, 3 (stored plus one: below 0 as 0, above 30 kept), 4, 5 (below 0 as
    // 0, above 30 kept) and 11 to 14 as the damped sharpeners take them. 1.
    virtual int SetzeParameter(const SchaerfeParameter* prm);
    virtual int HoleParameter(SchaerfeParameter* prm);
    virtual int SetzeGwMax(const int* wert);
    virtual int HoleGwMax(int* wert);
    virtual int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text);

protected:
    // F by FilterTyp (0 box, 2 even box, else Gauss): 0 or the refusal's code.
    int Tiefpass(const I2Matrix& ein, I2Matrix& aus) const;
    // F G, F^2 G, F^3 G into the three planes; 0 or the first refusal's code.
    int TiefpassKette(I2Matrix& a, I2Matrix& b, I2Matrix& c);
    void SchrittProtokollWert(const char* format, int a, int b = 0);
    // Every pixel: d = 3G + 4B - 6A - C damped at level A; regel(G, d, i).
    template <class Regel>
    bool Entfaltungslauf(Regel regel);

    I2Matrix* RotEin = nullptr;
    I2Matrix* GruenEin = nullptr;
    I2Matrix* BlauEin = nullptr;
    I2Matrix* RotAus = nullptr;
    I2Matrix* GruenAus = nullptr;
    I2Matrix* BlauAus = nullptr;
    CBereich Bereich;
    AblaufUeberwachung* Ueberwachung = nullptr;
    std::int32_t SchrittNummer = 0;
    CTimeTable* ZeitTabelle = nullptr;
    std::int32_t GwMax = 0x3fff;
    std::int32_t FilterLen = 1;
    std::int32_t FilterTyp = 1;
    std::int32_t Verstaerkung_Zaehler = 1;
    // Verstaerkung_Shift + 1.
    std::int32_t Verstaerkung_Shift = 2;
    std::int32_t Entsaettigung_Zaehler = 1;
    std::int32_t Entsaettigung_Shift = 0;
    DaempfungsTabellen Tabellen;
};
