#pragma once

#include "vektormatrixalgorithmeninterface.h"

#include <memory>

// The vector facade of the plug-in library; it has no parameter blocks.
class VektorMatrixAlgorithmenInterface1 : public VektorMatrixAlgorithmenInterface
{
public:
    VektorMatrixAlgorithmenInterface1();
    ~VektorMatrixAlgorithmenInterface1() override;

    int HoleVersion(int* version, int* unterversion, int* revision) override;
    int Init() override;
    int SetzePrm(int id, const int* ints, const double* doubles) override;
    int HolePrm(int id, int* ints, double* doubles) override;
    int PrmGroesse(int id, int* ints, int* doubles) override;

    int ZeileGeradeWerte(const I2Matrix* bild, int zeile, int kapazitaet, int* positionen, int* werte) override;
    int ZeileUngeradeWerte(const I2Matrix* bild, int zeile, int kapazitaet, int* positionen, int* werte) override;
    int ZeileTrennen(const I2Matrix* bild, int zeile, int kapazitaet, int* gerade, int* ungerade) override;
    int ZeileZusammenfuegen(I2Matrix* bild, int zeile, int kapazitaet, const int* gerade,
                            const int* ungerade) override;
    int ZeileWerte(const I2Matrix* bild, int zeile, int kapazitaet, int* positionen, int* werte) override;
    int SpalteGeradeWerte(const I2Matrix* bild, int spalte, int kapazitaet, int* positionen, int* werte) override;
    int SpalteUngeradeWerte(const I2Matrix* bild, int spalte, int kapazitaet, int* positionen, int* werte) override;
    int SpalteWerte(const I2Matrix* bild, int spalte, int kapazitaet, int* positionen, int* werte) override;

    int ZeilenMittelwerteBayer(int bayer, const I2Matrix* bild, int ersteSpalte, int letzteSpalte, int zeilenGrenze,
                               int* const zeilen[4], int* const mittelwerte[4], int* anzahl) override;
    int ZeilenMittelwerte(const I2Matrix* bild, int ersteSpalte, int letzteSpalte, int zeilenGrenze,
                          int* const zeilen[4], int* const mittelwerte[4], int* anzahl) override;
    int SpaltenMittelwerte(const I2Matrix* bild, int ersteZeile, int letzteZeile, int spaltenGrenze,
                           int* const spalten[4], int* const mittelwerte[4], int* anzahl) override;
    int ZeilenStatistik(const I2Matrix* bild, int ersteSpalte, int letzteSpalte, int ersteZeile, int letzteZeile,
                        int zeilenKapazitaet, int* const zeilen[8], float* const werte[8], int* anzahl) override;
    int LinienKontrast(const I2Matrix* bild, int zeileZentrum, int spalteZentrum, int zeileEnde, int spalteEnde,
                       int kapazitaet, int* schritte, int* kontraste, int* anzahl) override;
    int KreisWerte(const I2Matrix* bild, int zeileZentrum, int spalteZentrum, int zeilePunkt, int spaltePunkt,
                   int kapazitaet, int* winkel, int* werte, int stuetzstellen, double ausduennung,
                   int* anzahl) override;
    int PhasenHistogramme(const CBereich_Offset* bereich, int klassen, const I2Matrix* bild,
                          int* const histogramme[4], int flag) override;
    int Histogramm(const CBereich* bereich, int klassen, const I2Matrix* bild, int* histogramm, int flag) override;

    int MedianFilter(int fenster, int anzahl, const int* ein, int* aus, int flag) override;
    int GaussFilter(int ordnung, int anzahl, const int* ein, int* aus, int flag) override;
    int KastenFilter(int halbeBreite, int anzahl, const int* ein, int* aus, int flag) override;
    int Autokorrelation(int anzahl, const int* ein, int* aus, int flag) override;
    int Ausgleichsgerade(int anzahl, const int* x, const int* y, double* steigung, double* offset,
                         int durchUrsprung) override;
    int Statistik(int anzahl, const int* werte, CBildInfo* info) override;

    int ShiftLinksBegrenzt(int shift, int maximum, int anzahl, int* werte) override;
    int ShiftLinks(int shift, int anzahl, int* werte) override;
    int ShiftRechts(int shift, int anzahl, int* werte) override;
    int AddiereBegrenzt(int summand, int maximum, int anzahl, int* werte) override;
    int AddiereNichtNegativ(int summand, int anzahl, int* werte) override;
    int MultipliziereNichtNegativ(double faktor, int anzahl, int* werte) override;
    int Rotiere(int shift, int anzahl, int* werte) override;
    CTimeTable* HoleTimeTable() override;

private:
    std::unique_ptr<CTimeTable> m_timeTable;
};
