#pragma once
// The legacy block demosaicing line (version 1015 and its sibling): geometry with fixed margins,
// no iterations, no progress, no step log. BMFarbinterpolation14 runs 014's five passes on the
// caller's two work planes; BMFarbinterpolation17 runs 017's block work with truncated quotients.

#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <memory>

class BMFarbinterpolation
{
public:
    BMFarbinterpolation() = default;
    virtual ~BMFarbinterpolation() = default;

    // Geometry with mosaic margins a, b and plane margins c, d. 0.
    virtual int InitGeometrie(int a, int b, int c, int d);
    virtual int BildAnfang();
    virtual int ZeilenAnfang();
    virtual int NaechsterBlock();
    virtual int NaechsteZeile();
    virtual int RandSpiegelung(I2Matrix* ebene);
    virtual int RandReduktion(int oben, int links, int unten, int rechts);

    CBereich_Offset* region = nullptr;
    I2Matrix* mosaik = nullptr;
    I2Matrix* ausgabe1 = nullptr;
    I2Matrix* ausgabe2 = nullptr;
    I2Matrix* ausgabe3 = nullptr;
    const std::uint16_t* mosaikZeile = nullptr;
    const std::uint16_t* mosaikEnde = nullptr;
    const std::uint16_t* block = nullptr;
    const std::uint16_t* blockZeilenEnde = nullptr;
    std::uint16_t* ebenenZeile[3] = {};
    std::uint16_t* ebenenBlock[3] = {};
    std::int32_t mosaikZeilen = 0, mosaikSpalten = 0, mosaikZeilen2 = 0, mosaikSpalten2 = 0;
    std::int32_t ersteZeile = 0, ersteSpalte = 0, zeilen = 0, spalten = 0;
    std::int32_t ebenenZeilen = 0, ebenenSpalten = 0, ebenenZeilen2 = 0, ebenenSpalten2 = 0;
    std::int32_t gueltigOben = 0, gueltigLinks = 0, gueltigZeilen = 0, gueltigSpalten = 0;
    std::int32_t randMosaikZeile = 0, randMosaikSpalte = 0, randEbeneZeile = 0, randEbeneSpalte = 0;
    std::int32_t geometrie[14] = {};
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;

protected:
    // Size check of a run (8 on a mismatch): the given planes have output 1's columns and at
    // least its rows, and without the flag the area left for the mirroring is as wide as every
    // margin it fills.
    int Pruefen(const I2Matrix* const* ebenen, int anzahl) const;
    void SatzKopieren(int* satz) const;
};

class BMFarbinterpolation14 : public BMFarbinterpolation
{
public:
    BMFarbinterpolation14();
    ~BMFarbinterpolation14() override;

    int InitGeometrie(int a, int b, int c, int d) override;
    // 1 after a complete run; 8 (nothing written) on a size mismatch. Work plane 2 holds the
    // horizontal, work plane 1 the vertical activity.
    int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3,
              I2Matrix* arbeit1, I2Matrix* arbeit2, int* geometrieSatz);

    std::int32_t pikSchwelle = 2000;

private:
    class Kerne;
    std::unique_ptr<Kerne> kerne;
};

class BMFarbinterpolation17 : public BMFarbinterpolation
{
public:
    BMFarbinterpolation17() = default;

    int InitGeometrie(int a, int b, int c, int d) override;
    // 1 after a complete run; 8 (nothing written) on a size mismatch.
    int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3,
              int* geometrieSatz);
    int BlockInterpolation();

    std::int32_t mosaikOffsets[4] = {};
    std::int32_t ebenenOffsets[4] = {};
};
