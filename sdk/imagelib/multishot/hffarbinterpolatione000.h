#pragma once
// High-frame lines E (1x) and F (2x): a multi-shot image straight into packed 8-bit RGB
// through the 8-bit table. Facade: FuehreHighFrameAus (E001, development function 58) and
// FuehreHighFrameAus2 (versions 3009 F001, 3017 F003, 3018 F004, 3019 F005, any other F002;
// development function 59).

#include "hffarbinterpolation000.h"

class C3I1Matrix;

class HFFarbinterpolationE000 : public HFBasis
{
public:
    HFFarbinterpolationE000() : HFBasis(12, 2) {}
    virtual int InitGeometrie();
    virtual int HoleRandbreite() const { return 6; }
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const;
    void SetzeN(int schuesse) { n = schuesse; }

protected:
    // Stores the arguments; false when there is nothing to write into.
    bool Setze(const CBereich_Offset& b, const I2Matrix& ein, C3I1Matrix& aus, const std::uint16_t* tabelle);

    C3I1Matrix* ausgabe = nullptr;
    const std::uint16_t* tabelle = nullptr;
    // Cursors of the named operations: input row start and end, sample cursor and row end;
    // output row start and the top-left byte of the current block.
    const hf::Pixel* eingabeZeile = nullptr;
    const hf::Pixel* eingabeEnde = nullptr;
    const hf::Pixel* cursor = nullptr;
    const hf::Pixel* zeilenEnde = nullptr;
    std::uint8_t* ausgabeZeile = nullptr;
    std::uint8_t* block = nullptr;
    // Next pass margin, then the input row start and end (rows to process less
    // `wenigerZeilen`) and the output row start from the geometry.
    void Durchgang(int wenigerZeilen);
    // Cursor and byte pointer at the row pair's start, the row end `proben` samples on.
    void Zeilenpaar(int proben);
    // Cursor `proben` samples and the block two pixels on.
    void Schritt(int proben);
    // Input two rows and output `ausgabeZeilen` rows on.
    void Paarschritt(int ausgabeZeilen);

public:
    // Stores the run's arguments and builds the geometry, as a run starts; false when there is
    // nothing to write into. The named operations work from there.
    bool Vorbereiten(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                     const std::uint16_t* tabelle8);
    bool ZeilenpaarUebrig() const { return eingabeZeile < eingabeEnde; }
    bool BlockUebrig() const { return cursor < zeilenEnde; }
};

// 1x: every block of N samples of two input rows gives 2 x 2 pixels.
class HFFarbinterpolationE001 : public HFFarbinterpolationE000
{
public:
    int InitGeometrie() override;
    // Table lookups are held in 0..upper clip value. 0.
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8);
    // N/2 when odd, else N/2 + 1.
    int HoleH() const { return h; }

    // The run's steps, callable one by one after InitGeometrie (the run does their work
    // inline): cursors, then the values of the 2 x 2 block at the cursor. 1.
    virtual int NaechsterDurchgang();
    virtual int ZeilenpaarAnfang();
    virtual int NaechsterBlock();
    virtual int NaechstesZeilenpaar();
    virtual int DirekteWerte();
    virtual int GruenUntenRechts();
    virtual int GruenObenLinks();
    virtual int Farbe1ObenRechts();
    virtual int Farbe1UntenLinks();
    virtual int Farbe1UntenRechts();
    virtual int Farbe3ObenRechts();
    virtual int Farbe3UntenLinks();
    virtual int Farbe3ObenLinks();

private:
    int h = 0;
};

// 2x: green pass, colour pass, vertical pass; green at the colour sites edge-directed.
class HFFarbinterpolationF001 : public HFFarbinterpolationE000
{
public:
    int InitGeometrie() override;
    // 1.
    virtual int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                      const std::uint16_t* tabelle8);
    int HoleQ() const { return n / 4; }
    int HoleHStrich() const { return hStrich; }

    // The passes' steps, callable one by one after Vorbereiten (the runs do their work inline):
    // cursors of the green, colour and vertical pass, then the values at the cursor. 1.
    virtual int GruenDurchgang();
    virtual int GruenZeilenpaarAnfang();
    virtual int GruenNaechsterBlock();
    virtual int GruenNaechstesZeilenpaar();
    virtual int FarbDurchgang();
    virtual int FarbZeilenpaarAnfang();
    virtual int FarbNaechsterBlock();
    virtual int FarbNaechstesZeilenpaar();
    virtual int VertikalDurchgang();
    virtual int VertikalZeilenAnfang();
    virtual int VertikalNaechsterPunkt();
    virtual int VertikalNaechsteZeile();
    virtual int GruenDirekt();
    virtual int GruenFarbe3Platz();
    virtual int GruenFarbe1Platz();
    virtual int VertikalMittel();
    virtual int Farbe1Block();
    virtual int Farbe3Block();
    bool VertikalZeileUebrig() const { return vertikalZeile < vertikalEnde; }
    bool PunktUebrig() const { return punkt < punktEnde; }

protected:
    std::uint8_t* vertikalZeile = nullptr;
    std::uint8_t* vertikalEnde = nullptr;
    std::uint8_t* punkt = nullptr;
    std::uint8_t* punktEnde = nullptr;

    template <class Gruen, bool Glatt, bool Verschmolzen>
    int Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8);
    int hStrich = 0;
};

// Green at the colour sites as the mean of four.
class HFFarbinterpolationF002 : public HFFarbinterpolationF001
{
public:
    int GruenFarbe3Platz() override;
    int GruenFarbe1Platz() override;
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8) override;
};

// F002's passes in a run of its own (same result).
class HFFarbinterpolationF003 : public HFFarbinterpolationF002
{
};

// Green and colours in one pass over the colour pass's range, then the vertical pass.
class HFFarbinterpolationF004 : public HFFarbinterpolationF002
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8) override;
};

// F004 with the direct greens smoothed by their four diagonal greens.
class HFFarbinterpolationF005 : public HFFarbinterpolationF002
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8) override;
};
