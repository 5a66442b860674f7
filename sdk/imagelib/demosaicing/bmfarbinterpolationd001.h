#pragma once
// First complete D-line demosaicing and base of every later D class: green estimated along
// rows and columns, then worked in hue space (the red and blue planes carry the shares of red
// and blue in red + green + blue, scaled to 0x7fff) and turned back into colours last.
// Work planes W0..W2 live from InitGeometrie to Freigabe. Derived classes select their
// diagonal estimator and hue interpolation here and replace the run (Lauf).

#include "bmfarbinterpolationd000.h"

#include <cstdint>

class BMFarbinterpolationD001 : public BMFarbinterpolationD000
{
public:
    BMFarbinterpolationD001();
    ~BMFarbinterpolationD001() override;

    int Start(CBereich_Offset* region, I2Matrix* eingabe, I2Matrix* rot, I2Matrix* gruen, I2Matrix* blau) override;
    int InitGeometrie() override;
    int Freigabe() override;
    int GesamtRandbreite() override;
    int SetzeBilder(CBereich_Offset* region, I2Matrix* eingabe) override;
    int SetzeParameter(const int* ints, const double* doubles) override;
    int HoleParameter(int* ints, double* doubles) override;

    // Makes the green plane the input (D012 and later: the red plane); saves the input.
    virtual int GeometrieAufGruen();
    // Restores the saved input; the window keeps its plane position.
    virtual int GeometrieZurueck();

    I2Matrix arbeit[3] = {};
    std::int32_t anteilSkala = 0x7fff;
    std::int32_t summenGrenze = 2 * 0x3fff;
    std::int32_t runden = 2;
    std::int32_t versatz = 1;
    std::uint32_t knotenAnzahl = 0;
    std::uint32_t extremAnzahl = 0;
    std::uint32_t korrekturAnzahl = 0;
    const float* kehrwerte = nullptr;

protected:
    // Diagonal estimator of the share and hue steps: float (D001), integer (D004), table
    // ratios (D008), two reference or sample planes (D013).
    enum class Diagonale { Gleitkomma, Ganzzahl, Tabelle, ZweiReferenzen };
    // Hue interpolation at the green positions: green-weighted integer (D001), with the hue
    // plane's own activities in float (D008, D013) or in integers (D015).
    enum class Kreuz { Einfach, Gleitkomma, Ganzzahl };
    Diagonale diagonale = Diagonale::Gleitkomma;
    Kreuz kreuz = Kreuz::Einfach;
    // D015 and its successors: integer hue interpolation while the maximum is below 0x4000.
    bool kreuzNachMaximum = false;

    // The steps of the run; `Lauf` composes them.
    virtual void Lauf();
    // Iterations counted by GesamtRandbreite and SetzeBilder (parameters clamped first).
    virtual int Iterationsanzahl();
    // Columns the window moves beyond the border widths (extra green passes).
    virtual int ZusatzRand() { return 0; }
    virtual void ParameterKlemmen();

    std::uint16_t* W(int k) const { return arbeit[k].pixels; }
    void GeometrieAufEbene(const I2Matrix* ebene);
    void AnteilProtokoll();
    void KorrekturProtokoll();

    void SchrittGruenSchaetzung(int k);
    void SchrittFarbanteile(int k);
    void SchrittGruenWichtung(int k, std::uint16_t* ziel, bool kopien);
    void SchrittWertAnpassung(int k);
    void SchrittFarbton(int k);
    void SchrittGlaettung(int k);
    // At the green positions UR and LL, or (`probenPositionen`) at the next block's UL and LR.
    void SchrittFarbtonInterpolation(int k, bool probenPositionen = false);
    // The hue interpolation step with its log entry.
    void FarbtonInterpolationMitProtokoll(int k, bool probenPositionen = false);
    void SchrittFarbBerechnung(int k);

    // Share and hue steps with any diagonal estimator and mixing of the two diagonals.
    template <class Diag, int (*Mischen)(const float*, int, int, int, int)>
    void FarbanteileMit(int k);
    template <class Diag, int (*Mischen)(const float*, int, int, int, int)>
    void FarbtonMit(int k);

private:

    const std::uint16_t* gesichertEin = nullptr;
    std::int32_t gesichert[9] = {};
    // The work planes' pixels between runs: the next run of the same size takes them again
    // instead of allocating and faulting in three fresh planes per frame.
    std::uint16_t* vorrat[3] = {};
    std::size_t vorratAnzahl = 0;
};
