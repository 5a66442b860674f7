#pragma once
// Adaptive neighbourhood noise filter (interpolation facade, noise version 6002): a gradient
// measure scaled by a weight of the pixel's own grey value decides what is flat; flat pixels
// take the mean of the flat pixels of their window, a flat pixel next to structure the mean
// of its connected flat patch, pixels on structure keep their value. Planes and Bayer mosaics
// (phase by phase). Kept by the facade between runs; one thread at a time.

#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <vector>

class RauschfilterAdaptiv
{
public:
    RauschfilterAdaptiv();
    ~RauschfilterAdaptiv();
    RauschfilterAdaptiv(const RauschfilterAdaptiv&) = delete;
    RauschfilterAdaptiv& operator=(const RauschfilterAdaptiv&) = delete;

    // Stores the settings and rebuilds the weight table. 0; 1 when the window cannot be used
    // by the mode (the runs then copy) or the maximum lies outside 0..65535 (0 is stored).
    int Init(int maximum, double staerke, int fenster, bool rampe, double schwelle);
    // Sets only the gain; the table keeps its values until the next Init.
    void SetzeStaerke(double staerke);
    void HoleParameter(int* maximum, double* staerke, int* fenster, std::uint8_t* rampe, double* schwelle) const;
    // The region of the input plane into an output of the region's size; nothing is written
    // for maximum 0, another output size, an empty input or a failed allocation.
    void FilterBereich(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus);
    // The same on a Bayer mosaic, phase by phase from the region's first row and column.
    void FilterBereichBayer(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus);

    // Settings that no operation of the system changes after construction.
    void SetzeVierRichtungen(bool an) { VierRichtungen = an; }
    // 2 sliding window with the patch fallback, 0 without it, other values region growing.
    void SetzeModus(int modus) { Modus = modus; }
    // Rows and columns inside the work images; a last row of 0 or less means all of them.
    void SetzeBearbeitungsbereich(const CBereich& bereich) { Bearbeitung.Kopiere(&bereich); }
    // Cell weights of the region-growing mode, row by row from the window's upper left.
    void SetzeGewichtsMaske(const std::int16_t maske[7][7]);
    double HoleVerstaerkung() const { return Verstaerkung; }
    const std::vector<double>& HoleGewichtstabelle() const { return Tabelle; }

private:
    void BaueGewichtstabelle(bool rampe, double schwelle);
    // Stores the work images and gives the owned images their size, cleared; false when an
    // allocation fails.
    bool BereiteArbeitsbilderVor(I2Matrix& ein, I2Matrix& aus);
    void FilterArbeitsbild();
    bool FensterPasst() const;
    // Work images of one plane or phase: fills the input work image through holePixel(i, j),
    // filters, and hands the output work image to schreibe(work row, work column, value).
    template <class Hole, class Schreibe>
    bool Arbeitslauf(int zeilen, int spalten, Hole hole, Schreibe schreibe);
    // Steps of FilterArbeitsbild.
    void Mass(int r0, int c0, int r1, int c1);
    void GlattesMass(int r0, int c0, int r1, int c1);
    void FensterMittel(int r0, int c0, int r1, int c1);
    void Regionenwachstum(int r0, int c0, int r1, int c1);
    // Mean of the 4-connected flat patch of (y, x) inside its window (maske: the flags read).
    int FlickenMittel(int y, int x, const I2Matrix& maske, bool flach);

    std::int32_t Maximum = 16383;
    I2Matrix EingabeArbeit;
    I2Matrix AusgabeArbeit;
    bool VierRichtungen = false;
    bool Rampe = false;
    double RampenSchwelle = 0.05;
    std::int32_t Fenster = 5;
    CBereich Bearbeitung;
    I2Matrix MassBild;
    I2Matrix GlattMassBild;
    I2Matrix FlachMaske;
    double Staerke = 0.01;
    std::int32_t Modus = 2;
    double Verstaerkung = 12.5;
    std::vector<double> Tabelle;
    // Running column sums of a row and the selection of the region-growing mode.
    std::vector<std::int64_t> SpaltenSumme;
    std::vector<std::int32_t> SpaltenAnzahl;
    std::int16_t GewichtsMaske[7][7];
};
