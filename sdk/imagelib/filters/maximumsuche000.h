#pragma once
// Local maxima: pixels that are the selected maximum of their own (2n + 1) x (2n + 1)
// window. The window maxima are carried from the left neighbour and from the row above, so
// most centres examine only one new column, row or corner pixel. Ties go to the pixel
// examined later. Centres are found row-wise by value; only where a centre's maximum is tied is
// the carried selection worked out, back through the tied windows before it. Frames of many
// ties go to the carried rules whole: along a vector front where the instruction set has one.

#include "core/i2matrix.h"
#include "maximaliste.h"
#include "merktafel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MaximumSuche000
{
public:
    MaximumSuche000() = default;
    MaximumSuche000(const MaximumSuche000&) = delete;
    MaximumSuche000& operator=(const MaximumSuche000&) = delete;
    virtual ~MaximumSuche000();

    // 1. Throw the init's int (8 sizes differ, StartBild only; 7 n < 1 or 2n + 1 > columns
    // or > rows; 2 no memory) before writing anything.
    virtual int StartListe(int n, const I2Matrix& ein, MaximaListe& liste);
    virtual int StartBild(int n, const I2Matrix& ein, I2Matrix& aus);
    virtual int InitBild();
    virtual int InitListe();
    virtual int Freigabe();
    virtual int SucheFenster();
    virtual int NeueZeileUnten();
    virtual int NeueSpalteRechts();
    virtual int NeueEcke();
    virtual int MarkiereMaximum();
    virtual int SpeichereMaximum();
    virtual int NaechsteZeile();

protected:
    struct Eintrag
    {
        std::int32_t zeile;
        std::int32_t spalte;
        std::int32_t wert;
    };
    int Gemeinsam();
    // Marks or lists every centre that the carried route selects: a centre that equals its
    // window maximum and is its only occurrence there, and a tied one when its carried selection
    // (Aufgeloest) is the centre itself. False (list count restored) when the tied windows take
    // more work than the carried route over the whole frame would.
    bool EindeutigeMaxima(bool bild);
    // The carried steps as functions of the window at (zeile, spalte): the full search, the
    // left neighbour's selection with the new column, the upper one's with the new row, both
    // with the new corner.
    Eintrag Fenster(int zeile, int spalte) const;
    Eintrag MitSpalte(Eintrag e, int zeile, int spalte) const;
    Eintrag MitZeile(Eintrag e, int zeile, int spalte) const;
    Eintrag MitEcke(const Eintrag& links, const Eintrag& oben, int zeile, int spalte) const;
    // The carried selection of one window without the route over the frame: a window whose
    // maximum occurs once selects it whatever came before; a tied one follows its left and
    // upper neighbours' selections, worked out the same way and kept in `bekannt` while it has
    // room. False when `budget` windows worked out or a chain deeper than a set limit were not
    // enough.
    bool Aufgeloest(int zeile, int spalte, Eintrag& e, std::int64_t& budget, int tiefe = 0);
    void Lauf(bool bild);
    // Whether the image of this run can take the carried rules along the front of the active
    // instruction set (see maximumsuchkerne.h).
    bool Front() const;
    std::uint16_t Pixel(int zeile, int spalte) const
    {
        return eingabe->pixels[static_cast<std::size_t>(zeile) * spalten + spalte];
    }

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    const std::uint16_t* zentrum = nullptr;
    const std::uint16_t* zeilenAnfang = nullptr;
    std::uint16_t* ausgabeDaten = nullptr;
    MaximaListe* liste = nullptr;
    std::ptrdiff_t versatzObenLinks = 0;
    std::ptrdiff_t versatzObenRechts = 0;
    std::ptrdiff_t versatzUntenLinks = 0;
    std::ptrdiff_t versatzUntenRechts = 0;
    Eintrag* aktuelleZeile = nullptr;
    Eintrag* vorigeZeile = nullptr;
    std::int32_t n = 0;
    std::int32_t fensterLaenge = 0;
    // Kept between runs: the row maxima of the window's rows, the row's result bits and the
    // other rows of a centre's window.
    std::vector<std::uint16_t> ring;
    std::vector<std::uint64_t> bits;
    std::vector<const std::uint16_t*> andere;
    std::vector<std::uint16_t> welle;
    Merktafel<Eintrag> bekannt;
};
