#pragma once
// Edge smoothing of the colour differences (version 11006), the root of its family: each
// difference is blended between itself and its low pass with weights from its own structure
// (|D - F|) and green's (|G - LG|), so fringes along green edges are smoothed while the
// difference's own edges stay. Green passes unchanged. The outputs serve as work planes.

#include "schaerfeparameter.h"

#include "core/ablaufueberwachung.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>

class KantenGlaettung000
{
public:
    KantenGlaettung000() = default;
    KantenGlaettung000(const KantenGlaettung000&) = delete;
    KantenGlaettung000& operator=(const KantenGlaettung000&) = delete;
    virtual ~KantenGlaettung000() = default;

    // 0; 8 when an image differs in size from red in (nothing written); a refused low pass
    // (box 7, 8, 2; Gauss 7) gives the outputs the input planes with the colours restored and
    // returns its code. Red and blue in end as colour differences. An int raised inside (the
    // monitor's cancel, 2 from the Gauss filter) leaves the run.
    virtual int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                      I2Matrix* gruenAus, I2Matrix* blauAus);
    // Per pixel of d: f = rule(D, G, F, LG), written into f (the low pass on entry). 0.
    virtual int Glaettung(const I2Matrix* d, const I2Matrix* g, I2Matrix* f, const I2Matrix* lg);
    virtual int SetzeBereich();
    virtual int Erweiterung();
    virtual int AnzahlSchritte();
    virtual int StartProtokoll(const char* label);
    virtual int SchrittProtokoll(const char* label);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung);
    virtual int SetzeZeitTabelle(CTimeTable* tabelle);
    // FilterLen (at least 1) and FilterTyp. 1.
    virtual int SetzeParameter(const SchaerfeParameter* prm);
    virtual int HoleParameter(SchaerfeParameter* prm);
    virtual int SetzeGwMax(const int* wert);
    virtual int HoleGwMax(int* wert);

protected:
    // Size check (8), remembers the images, opens the log and sets the region; with
    // differenzen also the colour differences (logged).
    int Eroeffnung(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus, I2Matrix* gruenAus,
                   I2Matrix* blauAus, bool differenzen);
    // Low pass by FilterTyp, logged: 0 or the refusal's code.
    int Tiefpass(const I2Matrix& ein, I2Matrix& aus);
    // The three low passes (a refusal ends in Abbruch), Glaettung of red and blue and the
    // green copy, logged. 0 or the refusal's code.
    int TiefpaesseUndGlaettung(bool farben);
    // A refusal: outputs = inputs (colours restored when farben). Returns the code.
    int Abbruch(int code, bool farben);
    // The fast gradient with its first and last rows cleared, so they weigh nothing.
    static void Gradient(const I2Matrix& ein, I2Matrix& aus);
    // Copies green in into green out and logs the label.
    void GruenKopie(const char* label);
    void FarbSummen();
    void SchrittProtokollWert(const char* format, int wert);
    static std::int64_t Anzahl(const I2Matrix* bild);
    // d shrunk towards the neutral m by g / h (d itself when h is 0), 64-bit, truncating.
    static std::int64_t Schrumpfe(std::int64_t d, std::int64_t m, std::int64_t g, std::int64_t h)
    {
        return h == 0 ? d : (d - m) * g / h + m;
    }
    // (a x ga + b x gb) / (ga + gb), or b when both weights are 0.
    static std::int64_t Mische(std::int64_t a, std::int64_t ga, std::int64_t b, std::int64_t gb)
    {
        return ga + gb == 0 ? b : (a * ga + b * gb) / (ga + gb);
    }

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
};
