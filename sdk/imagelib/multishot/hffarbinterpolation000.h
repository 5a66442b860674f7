#pragma once
// Roots of the high-frame (multi-shot) interpolation members: geometry from the region,
// pass margins, mirror filling around the written block and the description text.
// HFFarbinterpolation000 serves the 12-shot members, HFFarbinterpolationA000 the members
// with a settable shot count. Facade: the high-frame runners of the interpolation facade.

#include "core/i2matrix.h"
#include "hfblocklauf2x.h"

#include <cstdint>

class CBereich_Offset;


// Working geometry of one run; every run rebuilds it from its arguments.
struct HFGeometrie
{
    std::int32_t eingabeZeilen = 0;
    std::int32_t eingabeSpalten = 0;
    std::int32_t eingabeZeilen2 = 0;
    std::int32_t eingabeSpalten2 = 0;
    std::int32_t eingabeSpaltenMinus1 = 0;
    std::int32_t eingabeSpaltenPlus1 = 0;
    std::int32_t ersteZeile = 0;
    std::int32_t ersteSpalte = 0;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t ausgabeZeilen = 0;
    std::int32_t ausgabeSpalten = 0;
    std::int32_t ausgabeZeilen2 = 0;
    std::int32_t ausgabeSpalten2 = 0;
    std::int32_t ersteAusgabeZeile = 0;
    std::int32_t ersteAusgabeSpalte = 0;
    std::int32_t ausgabeZeilenAnzahl = 0;
    std::int32_t ausgabeSpaltenAnzahl = 0;
};

// Geometry, pass margins, shot count and clip values that every high-frame root keeps.
class HFBasis
{
public:
    virtual ~HFBasis() = default;

    virtual int NaechsteIteration();

    void SetzeMaximum(int maximum) { obereGrenze = maximum; }
    int HoleMaximum() const { return obereGrenze; }
    int HoleN() const { return n; }
    const HFGeometrie& HoleGeometrie() const { return geo; }

protected:
    HFBasis(int schuesse, int spaltenGrenze) : n(schuesse), spaltenGrenze(spaltenGrenze) {}

    // Input part of the geometry (first row and column, counts to process).
    void InitEingang();
    // Output part for results at the sensor's resolution.
    void InitAusgabe1x(std::int32_t ausZeilen, std::int32_t ausSpalten);
    // Output part for results at twice the sensor's resolution, teiler input columns per
    // output column.
    void InitAusgabe2x(int teiler, std::int32_t ausZeilen, std::int32_t ausSpalten);
    // The same with blocks of `proben` input samples that give `spaltenJeBlock` output columns.
    void InitAusgabe2xBloecke(int spaltenJeBlock, int proben, std::int32_t ausZeilen, std::int32_t ausSpalten);

    const CBereich_Offset* bereich = nullptr;
    const I2Matrix* eingabe = nullptr;
    int randAnzahl = 0;
    int durchgang = 0;
    int rand[50] = {};
    HFGeometrie geo;
    int n;
    int untereGrenze = 1;
    int obereGrenze = 0x3fff;

private:
    int spaltenGrenze;
};

// Shared body of both roots; they differ in the shot count, the start limit of the first
// column and the description's first line.
class HFRahmen : public HFBasis
{
public:
    virtual int InitGeometrie();
    virtual int RandFuellen(I2Matrix& ebene);
    virtual int RandKorrektur(int oben, int links, int unten, int rechts);
    virtual int HoleRandbreite() const { return 8; }
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const;

protected:
    HFRahmen(int schuesse, int spaltenGrenze, const char* name) : HFBasis(schuesse, spaltenGrenze), name(name) {}

    // Stores the run's arguments.
    void Setze(const CBereich_Offset* b, const I2Matrix* ein, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);
    void InitAusgabe1x() { HFBasis::InitAusgabe1x(ebene1->rows, ebene1->columns); }
    void InitAusgabe2x(int teiler) { HFBasis::InitAusgabe2x(teiler, ebene1->rows, ebene1->columns); }
    void InitAusgabe2xBloecke(int spaltenJeBlock, int proben)
    {
        HFBasis::InitAusgabe2xBloecke(spaltenJeBlock, proben, ebene1->rows, ebene1->columns);
    }
    // Stores the arguments, builds the geometry and starts the pass; false when the three
    // planes differ in size (nothing may be written then).
    bool Beginne(const CBereich_Offset& b, const I2Matrix& ein, I2Matrix& e1, I2Matrix& e2, I2Matrix& e3);
    // The 1x block walk over the current geometry.
    template <class Gruen, class Farbe>
    void Laufe1x(int versatz, int abstand)
    {
        hf::Lauf1x l{eingabe->pixels, eingabe->columns, geo.ersteZeile, geo.ersteSpalte,
                     ebene1->pixels, ebene2->pixels, ebene3->pixels, ebene1->columns,
                     geo.ersteAusgabeZeile, geo.ersteAusgabeSpalte, geo.ausgabeZeilenAnzahl / 2,
                     geo.ausgabeSpaltenAnzahl / 2, versatz, abstand, n, untereGrenze, obereGrenze};
        hf::Laufe1x<Gruen, Farbe>(l);
    }
    // The run description of the 2x passes over the current geometry.
    hf::Lauf2x Lauf2x(int bStrich, const int* tabelle) const
    {
        return hf::Lauf2x{eingabe->pixels, eingabe->columns, geo.ersteZeile, geo.ersteSpalte,
                          ebene1->pixels, ebene2->pixels, ebene3->pixels, ebene1->columns, ebene1->rows,
                          ebene1->columns, geo.ersteAusgabeZeile, geo.ersteAusgabeSpalte, geo.ausgabeZeilenAnzahl,
                          geo.ausgabeSpaltenAnzahl, geo.spalten, bStrich, n / 2, untereGrenze, obereGrenze, tabelle};
    }

    I2Matrix* ebene1 = nullptr;
    I2Matrix* ebene2 = nullptr;
    I2Matrix* ebene3 = nullptr;

private:
    const char* name;
};

class HFFarbinterpolation000 : public HFRahmen
{
public:
    HFFarbinterpolation000();
};

class HFFarbinterpolationA000 : public HFRahmen
{
public:
    explicit HFFarbinterpolationA000(int schuesse = 12);
    void SetzeN(int schuesse) { n = schuesse; }
};
