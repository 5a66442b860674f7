#pragma once
// Sigma anti-moire filters: smooth the colour shares of a three-plane image wherever the
// summed local strength (the variation of the local deviation) lies below a threshold.
// 000 classifies in five steps, 003 and 004 in four with a relative gradient.

#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>

class SigmaMoireFilter000
{
public:
    SigmaMoireFilter000();
    SigmaMoireFilter000(const SigmaMoireFilter000&) = delete;
    SigmaMoireFilter000& operator=(const SigmaMoireFilter000&) = delete;
    virtual ~SigmaMoireFilter000();

    // P := box mean of P where S < Swl. 1.
    virtual int Korrektur(I2Matrix& p, I2Matrix& a, I2Matrix& s);
    // Full run. 0; 8 when a plane differs in size from the first input (nothing written);
    // 2 when the work images cannot be allocated; a refusing box filter's code (the run
    // ends there, work images freed). A monitor's cancel leaves as its id.
    virtual int Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                      I2Matrix* gruenAus, I2Matrix* blauAus);
    // The summed strength into `ergebnis`; codes as Start.
    virtual int StartStaerke(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* ergebnis);
    // Each plane's strength into the matching result; codes as Start.
    virtual int StartKlassifikation(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotErg,
                                    I2Matrix* gruenErg, I2Matrix* blauErg);
    // Sizes from the first input, work images A, S, T. 0, or 2.
    virtual int Init();
    virtual int Freigabe();
    // Strength of one plane into s (a is scratch). 1, or a refusing filter's code.
    virtual int Klassifizierung(const I2Matrix& x, I2Matrix& a, I2Matrix& s);
    virtual int Schrittzahl();
    virtual int Protokoll(const char* text);
    virtual int SetzeUeberwachung(AblaufUeberwachung* ueberwachung);
    virtual int SetzeParameter(const std::int32_t* record);
    virtual int HoleParameter(std::int32_t* record);

    CTimeTable* TimeTable() const { return zeitTabelle; }

protected:
    // Logs one step and advances the monitor by one step.
    void Schritt(const char* text);
    // Logs a step whose label carries a number.
    void Schritt(const char* format, int wert);
    // Local energy of length n (the second box filter).
    int Kasten2(const I2Matrix& ein, I2Matrix& aus);
    // s = min(GwMax, s + t) when GwMax > 1, then the step line.
    void BildSumme(I2Matrix& s, const I2Matrix& t);
    // Opening of every run: inputs stored, monitor divisor, opening line, the size check of
    // every plane against the first (8) and Init (2).
    int Eroeffnung(I2Matrix* const* ebenen, int anzahl);
    // The four-step classification of 003 and 004: box, difference, local energy and the
    // relative gradient at distance 2n (relative only below 100 when `nurUnten100`).
    int KlassifizierungGradient(const I2Matrix& x, I2Matrix& a, I2Matrix& s, bool nurUnten100);

private:
    // Box mean, absolute deviation and its local energy into a (the first three steps of
    // every classification).
    void Abweichungsenergie(const I2Matrix& x, I2Matrix& a, I2Matrix& s);
    // The two classifications; a refusing filter leaves them as a thrown failure.
    void KlassifizierungKasten(const I2Matrix& x, I2Matrix& a, I2Matrix& s);
    void KlassifizierungGradientLauf(const I2Matrix& x, I2Matrix& a, I2Matrix& s, bool nurUnten100);

protected:

    I2Matrix* eingabe[3] = {};
    I2Matrix* ausgabe[3] = {};
    AblaufUeberwachung* ueberwachung = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    ArbeitsEbenen arbeit;
    std::int32_t schritt = 0;
    CTimeTable* zeitTabelle = nullptr;
    std::int32_t gwMax = 0x3fff;
    std::int32_t n = 10;
    std::int32_t swl = 20;
};

// Classification with the relative gradient at distance 2n.
class SigmaMoireFilter003 : public SigmaMoireFilter000
{
public:
    int Klassifizierung(const I2Matrix& x, I2Matrix& a, I2Matrix& s) override;
    int Schrittzahl() override;
};

// As 003 with the gradient that is relative only below the value 100.
class SigmaMoireFilter004 : public SigmaMoireFilter000
{
public:
    int Klassifizierung(const I2Matrix& x, I2Matrix& a, I2Matrix& s) override;
    int Schrittzahl() override;
};
