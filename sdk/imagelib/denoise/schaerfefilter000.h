#pragma once
// Unsharp-mask sharpening of green with desaturation of the colour differences along green
// edges, on three 16-bit planes (red, green, blue). The root of the sharpening family; the
// variants replace the run, the low pass and the core step.

#include "core/ablaufueberwachung.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include "entsaettigung.h"
#include "schaerfeparameter.h"

#include <cstdint>

class SchaerfeFilter000
{
public:
    SchaerfeFilter000() = default;
    SchaerfeFilter000(const SchaerfeFilter000&) = delete;
    SchaerfeFilter000& operator=(const SchaerfeFilter000&) = delete;
    virtual ~SchaerfeFilter000() = default;

    // Sharpens the planes: 0; 8 when an image differs in size from the red input (nothing
    // touched); the low pass's refusal (box 7, 8 or 2, Gauss 7) with the outputs holding the
    // unsharpened planes. The red and blue inputs end as colour differences. An int raised
    // inside (the monitor's cancel, 2 from the Gauss filter) leaves the run.
    virtual int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                      I2Matrix* gruenAus, I2Matrix* blauAus);
    // Per pixel: green out = clip(G + S); the offset colour differences pulled towards GwMax
    // by E (green out holds the low pass on entry). 0.
    virtual int SchaerfungPlusEntsaettigung();
    virtual int SetzeBereich();
    virtual int Erweiterung();
    virtual int AnzahlSchritte();
    // Empties the table, resets the tag and logs the label; sets the monitor's divisor. 0.
    virtual int StartProtokoll(const char* label);
    // Logs one step and advances the monitor by one step. 1.
    virtual int SchrittProtokoll(const char* label);
    // Logs one step without touching the monitor. 0.
    virtual int Protokoll(const char* label);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung);
    virtual int SetzeZeitTabelle(CTimeTable* tabelle);
    virtual int SetzeUeberwachung(AblaufUeberwachung* ueberwachung, CTimeTable* tabelle);
    // FilterLen (at least 1), the gains (shifts 0..30) and FilterTyp. 1.
    virtual int SetzeParameter(const SchaerfeParameter* prm);
    virtual int HoleParameter(SchaerfeParameter* prm);
    virtual int SetzeGwMax(const int* wert);
    virtual int HoleGwMax(int* wert);
    virtual int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text);

protected:
    // Remembers the images, checks their sizes (8), opens the log and sets the region.
    int Eroeffnung(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                   I2Matrix* gruenAus, I2Matrix* blauAus);
    // The one-plane runs' opening: size check (8), the two images, log and region.
    int EroeffnungGruen(I2Matrix* gruenEin, I2Matrix* gruenAus);
    // Eroeffnung plus the colour differences of the red and blue inputs.
    int EroeffnungMitDifferenzen(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                                 I2Matrix* gruenAus, I2Matrix* blauAus);
    // Box (gauss false) or Gauss low pass; 0, or the box filter's code, or 7 for a refused
    // Gauss length.
    static int Tiefpass(bool gauss, int laenge, const I2Matrix& ein, I2Matrix& aus);
    // Prefilter of type 0 (box) or 1 (Gauss); -1 for any other type (nothing run).
    static int Vorfilter(int typ, int laenge, const I2Matrix& ein, I2Matrix& aus);
    // The low pass of green (logged), the core step and the colour sums; 0 or the code of
    // Abbruch.
    int Hauptschritte(bool gauss);
    // A failed filter: the outputs get the input planes, turned back into colours. Returns
    // the code.
    int Abbruch(int code);
    // Logs a label formatted with one or four numbers.
    void SchrittProtokollWert(const char* format, int wert);
    // The gains as "S z/2^s E z/2^s" behind the label of the format.
    void SchrittProtokollSchaerfung(const char* format = "SchaerfungPlusEntsaettigung S %d/%d E %d/%d ");
    // Every pixel of the red output's size: with G = green in, d = G - green out (the low
    // pass), S = (d x gain) >> shift and E = |d x desaturation| >> shift, calls
    // regel(G, S, E, red in, blue in, green out, red out, blue out) with ints of type Zahl.
    // Gains up to 32767 keep every product of a 16-bit difference in 32 bits, where the loop
    // vectorises; larger ones compute in 64 bits.
    template <class Regel>
    void Schaerfungslauf(Regel regel)
    {
        auto klein = [](std::int64_t z) { return z >= -32767 && z <= 32767; };
        if (klein(Verstaerkung_Zaehler) && klein(Entsaettigung_Zaehler))
            SchaerfungslaufMit<std::int32_t>(regel);
        else
            SchaerfungslaufMit<std::int64_t>(regel);
    }
    // The identity where the difference is used undamped.
    struct OhneDaempfung
    {
        template <class Zahl>
        Zahl operator()(Zahl d, Zahl) const
        {
            return d;
        }
    };
    // As above with the difference first replaced by daempfe(d, green out).
    template <class Zahl, class Regel, class Daempfung = OhneDaempfung>
    void SchaerfungslaufMit(Regel regel, Daempfung daempfe = {})
    {
        const std::int64_t anzahl =
            RotAus->rows > 0 && RotAus->columns > 0 ? static_cast<std::int64_t>(RotAus->rows) * RotAus->columns : 0;
        const std::uint16_t* g = GruenEin->pixels;
        const std::uint16_t* r = RotEin->pixels;
        const std::uint16_t* b = BlauEin->pixels;
        std::uint16_t* gAus = GruenAus->pixels;
        std::uint16_t* rAus = RotAus->pixels;
        std::uint16_t* bAus = BlauAus->pixels;
        const Zahl vz = static_cast<Zahl>(Verstaerkung_Zaehler), ez = static_cast<Zahl>(Entsaettigung_Zaehler);
        const int vs = Verstaerkung_Shift, es = Entsaettigung_Shift;
        for (std::int64_t i = 0; i < anzahl; ++i)
        {
            const Zahl gi = g[i];
            const Zahl d = daempfe(static_cast<Zahl>(gi - gAus[i]), static_cast<Zahl>(gAus[i]));
            const Zahl de = d * ez;
            regel(gi, (d * vz) >> vs, (de < 0 ? -de : de) >> es, r[i], b[i], gAus[i], rAus[i], bAus[i]);
        }
    }
    // Checked after the opening entry, before any pixel changes: 0, or the code the run
    // returns (the damping variants' missing tables).
    virtual int TabellenPruefung() { return 0; }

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
    std::int32_t Verstaerkung_Shift = 0;
    std::int32_t Entsaettigung_Zaehler = 1;
    std::int32_t Entsaettigung_Shift = 0;
};
