#pragma once
// Binomial smoothing of 2n + 1 taps along every row or column as a cascade of 2n truncating
// pairwise averages, the line ends mirrored. The result lies up to n below the exact binomial
// mean; the stage-by-stage halving is the filter's definition.
//
// Callers may drive the steps themselves: Init, then per line PufferZuruecksetzen (or set the
// sets), the read cursor, Anlauf, Vorwaertslauf, Rueckwaertslauf; Freigabe once.

#include "core/i2matrix.h"

#include <cstdint>

class GaussZeilenFilter000
{
public:
    GaussZeilenFilter000() = default;
    GaussZeilenFilter000(const GaussZeilenFilter000&) = delete;
    GaussZeilenFilter000& operator=(const GaussZeilenFilter000&) = delete;
    virtual ~GaussZeilenFilter000();

    // Every row of ein into aus. 1; Init's negative code (nothing filtered) when it refuses.
    virtual int StartZeilen(int n, const I2Matrix* ein, I2Matrix* aus);
    // Every column; also -3 when n exceeds rows - 2 (the column lines are rows long).
    virtual int StartSpalten(int n, const I2Matrix* ein, I2Matrix* aus);
    // -1 sizes differ or the images share their pixels, -2 n < 1, -3 n > columns - 2 (nothing
    // allocated); else allocates the stage buffer (throws the int 2 when that fails) and sets
    // the cursors. 0.
    virtual int Init();
    // Releases the stage buffer. 1.
    virtual int Freigabe();
    // One row (column) at the row (column) start, which then advances. 1.
    virtual int FilterZeile();
    virtual int FilterSpalte();
    // Current set = first, previous = second. 1.
    virtual int PufferZuruecksetzen();
    // Start-up over samples 0..n of the line under the read cursor; writes nothing. 1.
    virtual int Anlauf();
    // Writes outputs 0..L-n-1 while reading samples n+1..L-1. 1.
    virtual int Vorwaertslauf();
    // The mirrored tail: samples L-2 down to L-1-n give outputs L-n..L-1. 1.
    virtual int Rueckwaertslauf();
    virtual int AnlaufSpalte();
    virtual int VorwaertslaufSpalte();
    virtual int RueckwaertslaufSpalte();
    // Exchanges the roles of the two sets. 1.
    virtual int PufferTauschen();

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    const std::uint16_t* lese = nullptr;
    std::uint16_t* schreib = nullptr;
    std::uint16_t* ausgabeEnde = nullptr;
    const std::uint16_t* zeilenStart = nullptr;
    const std::uint16_t* eingabeEnde = nullptr;
    std::uint16_t* ausgabeStart = nullptr;
    const std::uint16_t* spalteEin = nullptr;
    const std::uint16_t* spaltenGrenze = nullptr;
    std::uint16_t* spalteAus = nullptr;
    std::int32_t fensterLaenge = 0;
    // Two stage sets of 2n + 1 entries in one allocation.
    std::int32_t* puffer = nullptr;
    std::int32_t* vorher = nullptr;
    std::int32_t* aktuell = nullptr;
    std::int32_t vorherigerWert = 0;
    std::int32_t n = 0;
    std::int32_t kaskadenSchritte = 0;

private:
    // `anzahl` cascade steps with the samples from the read cursor on (leseSchritt apart),
    // each writing its filtered value (the write cursor moves by schreibSchritt) and
    // exchanging the sets.
    void Schritte(int anzahl, std::int64_t leseSchritt, std::int64_t schreibSchritt);
    void AnlaufMit(std::int64_t schritt);
    void VorwaertsMit(std::int64_t schritt, int laenge);
    void RueckwaertsMit(std::int64_t schritt);
    // Result of the last Init (0 or its refusal).
    int initErgebnis = -1;
};
