#pragma once
// The older edition of the block framework (versions 2019 to 2021): the geometry, traversal
// and mirroring of BMFarbinterpolation000 with a single two-argument progress function and
// without a description, and three single-pass classes whose block work is 017's with the fixed
// clamp [1, 16383] (ZBS03), the green direction of (0,0) carried to (1,1) (ZBS02), and plain
// unclamped green means (ZBS01). Built for one run each.

#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>

class BMFarbinterpolation000_ZBS01
{
public:
    using Fortschrittsfunktion = int (*)(int counter, int total);
    static constexpr int kMaxIterationen = 20;

    BMFarbinterpolation000_ZBS01();
    virtual ~BMFarbinterpolation000_ZBS01();
    BMFarbinterpolation000_ZBS01(const BMFarbinterpolation000_ZBS01&) = delete;
    BMFarbinterpolation000_ZBS01& operator=(const BMFarbinterpolation000_ZBS01&) = delete;

    virtual int InitGeometrie();
    virtual int Freigabe();
    virtual int NaechsteIteration();
    // Also sets the block pointers for the first row pair.
    virtual int NaechsteIterationZeiger();
    virtual int ZeilenAnfang();
    virtual int NaechsterBlock();
    // Also sets the block pointers for the new row pair.
    virtual int NaechsteZeile();
    virtual int RandSpiegelung(I2Matrix* ebene);
    virtual int RandReduktion(int oben, int links, int unten, int rechts);
    virtual int GesamtRandbreite();
    // Throws int 3 when the progress function asks to stop.
    virtual int Fortschritt();
    virtual int SetzeBilder(CBereich_Offset* region, I2Matrix* mosaik);
    virtual int SetzeParameter(const int* ints, const double* doubles);
    virtual int HoleParameter(int* ints, double* doubles);

    CBereich_Offset* region = nullptr;
    I2Matrix* mosaik = nullptr;
    I2Matrix* ausgabe1 = nullptr;
    I2Matrix* ausgabe2 = nullptr;
    I2Matrix* ausgabe3 = nullptr;
    std::int32_t iterationen = 0;
    std::int32_t aktuelleIteration = 0;
    std::int32_t randbreite[kMaxIterationen] = {};
    std::int32_t fortschrittRest = 0;
    std::int32_t fortschrittRestStart = 0;
    std::int32_t teiler[kMaxIterationen] = {};
    std::int32_t aktuellerTeiler = 1000;
    std::int32_t fortschrittZaehler = 0;
    std::int32_t fortschrittGesamt = 0;
    std::int32_t meldeIntervall = 1;
    const std::uint16_t* mosaikZeile = nullptr;
    const std::uint16_t* mosaikEnde = nullptr;
    const std::uint16_t* block = nullptr;
    const std::uint16_t* blockZeilenEnde = nullptr;
    I2Matrix* ebene[3] = {};
    std::uint16_t* ebenenZeile[3] = {};
    std::uint16_t* ebenenBlock[3] = {};
    std::int32_t mosaikSpalten = 0;
    std::int32_t ersteZeile = 0;
    std::int32_t ersteSpalte = 0;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t ebenenSpalten = 0;
    std::int32_t gueltigOben = 0;
    std::int32_t gueltigLinks = 0;
    std::int32_t gueltigZeilen = 0;
    std::int32_t gueltigSpalten = 0;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;
    CTimeTable* zeitTabelle = nullptr;
    Fortschrittsfunktion fortschritt = nullptr;

protected:
    // Store, geometry (refused with 1 when the planes do not hold the processed area), the single
    // pass with `blockArbeit` per block, the final shrink and mirroring. 0 on success.
    template <class F>
    int Lauf(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3, F blockArbeit);
};

// Green work of the three classes (the colour work is 017's with the fixed clamp).
enum class ZbsGruen { Mittel, Richtung00, Eigen };

template <ZbsGruen Art>
class BMFarbinterpolation017_ZBS : public BMFarbinterpolation000_ZBS01
{
public:
    BMFarbinterpolation017_ZBS();
    int InitGeometrie() override;
    int GesamtRandbreite() override { return 6; }
    int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3);

    std::int32_t mosaikOffsets[4] = {}; // columns - 1, + 1, 2 columns - 2, + 2
    std::int32_t ebenenOffsets[4] = {};
};

using BMFarbinterpolation017_ZBS01 = BMFarbinterpolation017_ZBS<ZbsGruen::Mittel>;
using BMFarbinterpolation017_ZBS02 = BMFarbinterpolation017_ZBS<ZbsGruen::Richtung00>;
using BMFarbinterpolation017_ZBS03 = BMFarbinterpolation017_ZBS<ZbsGruen::Eigen>;
