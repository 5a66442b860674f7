#pragma once
// Frame of the RGB (sieve) anti-moire filters: region geometry aligned to the Bayer phase,
// the 2 x 2 block traversal over iterations with shrinking margins, progress with two
// callback kinds, and the copy of the inputs into the outputs.

#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstddef>
#include <cstdint>

class RGBMoireFilter000
{
public:
    using Fortschrittsfunktion = std::int32_t (*)(std::int32_t zaehler, std::int32_t gesamt, std::int32_t null);
    using Fortschrittsfunktion2 = std::int32_t (*)(std::int32_t zaehler, std::int32_t gesamt, void* daten);

    RGBMoireFilter000();
    RGBMoireFilter000(const RGBMoireFilter000&) = delete;
    RGBMoireFilter000& operator=(const RGBMoireFilter000&) = delete;
    virtual ~RGBMoireFilter000();

    // Stores the arguments, runs the geometry and walks the area once without touching a
    // pixel. 0, or the geometry's code.
    virtual int Start(CBereich_Offset* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                      I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
    // 0; 8 when the inputs or the outputs differ in size among themselves or the outputs
    // cannot hold the output area.
    virtual int InitGeometrie();
    virtual int Freigabe();
    virtual int NaechsteIterationZeiger();
    virtual int ZeilenAnfang();
    virtual int NaechsterBlock();
    virtual int NaechsteZeile();
    virtual int NaechsteIteration();
    // Output rows x columns from the input at the region origin into the output at (0, 0),
    // as far as they lie inside the input. 1.
    virtual int BildCopy(const I2Matrix& ein, I2Matrix& aus);
    // Progress after one row pair; throws 3 when the callback answers nonzero. 1.
    virtual int Fortschritt();
    virtual int SetzeFortschrittsFunktion(Fortschrittsfunktion f);
    virtual int SetzeFortschrittsFunktion2(Fortschrittsfunktion2 f);
    // Progress units a run over this region will report.
    virtual int Fortschrittseinheiten(CBereich_Offset* bereich, I2Matrix* rotEin);

    // Settings of the facade.
    void SetzeMaxWert(std::int32_t wert) { maxErgebnis = wert; }
    std::int32_t HoleMaxWert() const { return maxErgebnis; }
    void SetzeMeldePeriode(std::int32_t periode) { meldePeriode = periode < 1 ? 1 : periode; }
    void SetzeFortschrittsDaten(void* daten) { benutzerDaten = daten; }
    // Remainder, initial remainder, counter and total.
    void SetzeFortschrittsStand(std::int32_t rest, std::int32_t startRest, std::int32_t zaehler, std::int32_t gesamt);
    void HoleFortschrittsStand(std::int32_t* rest, std::int32_t* startRest, std::int32_t* zaehler,
                               std::int32_t* gesamt) const;
    CTimeTable* TimeTable() const { return zeitTabelle; }

protected:
    // Planes of the cursors: inputs, outputs, mark plane.
    enum Ebene
    {
        kRotEin,
        kGruenEin,
        kBlauEin,
        kRotAus,
        kGruenAus,
        kBlauAus,
        kMarke,
        kEbenen
    };

    // Working counts of the geometry (steps without the size check and the origins).
    void Arbeitsbereich();
    // One pass: the next iteration, then `block` on every 2 x 2 block and `zeile` after every
    // row pair.
    template <class Block, class Zeile>
    void Durchlauf(Block&& block, Zeile&& zeile)
    {
        NaechsteIterationIntern(true);
        if (arbeitsZeilen <= 0 || arbeitsSpalten <= 0)
            return;
        for (; zeile_[kRotEin] < flaechenEnde; NaechsteZeileIntern())
        {
            ZeilenAnfangIntern();
            for (; block_[kRotEin] < zeilenEnde; NaechsterBlockIntern())
                block();
            zeile();
        }
    }
    void NaechsteIterationIntern(bool zeiger);
    void ZeilenAnfangIntern()
    {
        for (int i = 0; i < kEbenen; ++i)
            block_[i] = zeile_[i];
        zeilenEnde = zeile_[kRotEin] + arbeitsSpalten;
    }
    void NaechsterBlockIntern()
    {
        for (int i = 0; i < kEbenen; ++i)
            block_[i] += 2;
    }
    void NaechsteZeileIntern()
    {
        for (int i = 0; i < kEbenen; ++i)
            zeile_[i] += 2 * schritt_[i];
    }
    // Step-log line with the logged counts, remainder and counter.
    void ProtokollMitZahlen(std::int32_t tag, const char* text);

    CBereich_Offset* bereich = nullptr;
    I2Matrix* ebene[6] = {};
    std::int32_t y0 = 0, x0 = 0, bereichZeilen = 0, bereichSpalten = 0;
    std::int32_t iteration = 0;
    std::int32_t iterationen = 0;
    std::int32_t raender[20] = {};
    std::int32_t rest = 0;
    std::int32_t startRest = 0;
    std::int32_t gewichte[20] = {};
    std::int32_t gewicht = 0;
    std::int32_t zaehler = 0;
    std::int32_t gesamt = 0;
    std::int32_t meldePeriode = 1;
    std::int32_t eingabeZeilen = 0, eingabeSpalten = 0;
    std::int32_t ersteZeile = 0, ersteSpalte = 0;
    std::int32_t arbeitsZeilen = 0, arbeitsSpalten = 0;
    std::int32_t ausgabeZeilen = 0, ausgabeSpalten = 0;
    std::int32_t ausgabeZeile0 = 0, ausgabeSpalte0 = 0;
    std::int32_t protokollZeilen = 0, protokollSpalten = 0;
    std::int32_t maxErgebnis = 0x3fff;
    // Mark plane (owned by the correcting variants; null in the others).
    std::uint16_t* marken = nullptr;
    // Cursors: row starts and block pointers per plane, and each plane's row stride.
    std::uint16_t* zeile_[kEbenen] = {};
    std::uint16_t* block_[kEbenen] = {};
    std::ptrdiff_t schritt_[kEbenen] = {};
    const std::uint16_t* flaechenEnde = nullptr;
    const std::uint16_t* zeilenEnde = nullptr;
    CTimeTable* zeitTabelle = nullptr;
    void* benutzerDaten = nullptr;
    std::int32_t rueckrufModus = 0;
    Fortschrittsfunktion rueckruf1 = nullptr;
    Fortschrittsfunktion2 rueckruf2 = nullptr;
};
