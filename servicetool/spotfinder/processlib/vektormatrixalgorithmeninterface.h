/*
 * Declares the abstract facade through which callers run 1-D operations on image lines and plain
 * int arrays. The image methods fill buffers supplied by the caller, the filters read one array
 * and write another, and the arithmetic near the end changes an array in place. The caller has to
 * size its arrays from the capacity, limit or count it passes. Return values differ by group: a
 * count for extractions and means, 0 for the filters, 0 or 1 for the arithmetic.
 */
#pragma once

struct I2Matrix;
class CBereich;
class CBereich_Offset;
class CBildInfo;
class CTimeTable;

// One-dimensional work on image rows and columns: extraction, row and column means, 1-D
// filters, fits and statistics. Extraction operations return the values written, 0 on an empty
// image, an index outside it or too small a capacity. Arrays of four or eight come as arrays of
// pointers, one per output.
class VektorMatrixAlgorithmenInterface
{
public:
    virtual ~VektorMatrixAlgorithmenInterface() = default;

    virtual int HoleVersion(int* version, int* unterversion, int* revision) = 0;
    virtual int Init() = 0;
    virtual int SetzePrm(int id, const int* ints, const double* doubles) = 0;
    virtual int HolePrm(int id, int* ints, double* doubles) = 0;
    virtual int PrmGroesse(int id, int* ints, int* doubles) = 0;

    virtual int ZeileGeradeWerte(const I2Matrix* bild, int zeile, int kapazitaet, int* positionen, int* werte) = 0;
    virtual int ZeileUngeradeWerte(const I2Matrix* bild, int zeile, int kapazitaet, int* positionen, int* werte) = 0;
    // Per array: the number of samples written to each.
    virtual int ZeileTrennen(const I2Matrix* bild, int zeile, int kapazitaet, int* gerade, int* ungerade) = 0;
    virtual int ZeileZusammenfuegen(I2Matrix* bild, int zeile, int kapazitaet, const int* gerade,
                                    const int* ungerade) = 0;
    virtual int ZeileWerte(const I2Matrix* bild, int zeile, int kapazitaet, int* positionen, int* werte) = 0;
    virtual int SpalteGeradeWerte(const I2Matrix* bild, int spalte, int kapazitaet, int* positionen, int* werte) = 0;
    virtual int SpalteUngeradeWerte(const I2Matrix* bild, int spalte, int kapazitaet, int* positionen,
                                    int* werte) = 0;
    virtual int SpalteWerte(const I2Matrix* bild, int spalte, int kapazitaet, int* positionen, int* werte) = 0;

    // bayer is a two-bit offset: bit 0 swaps the column phases among the outputs, bit 1 the row
    // phases.
    virtual int ZeilenMittelwerteBayer(int bayer, const I2Matrix* bild, int ersteSpalte, int letzteSpalte,
                                       int zeilenGrenze, int* const zeilen[4], int* const mittelwerte[4],
                                       int* anzahl) = 0;
    // Output p takes row r + p / 2 and every second column, starting p % 2 after the first. Each
    // output array needs room for half of zeilenGrenze.
    virtual int ZeilenMittelwerte(const I2Matrix* bild, int ersteSpalte, int letzteSpalte, int zeilenGrenze,
                                  int* const zeilen[4], int* const mittelwerte[4], int* anzahl) = 0;
    virtual int SpaltenMittelwerte(const I2Matrix* bild, int ersteZeile, int letzteZeile, int spaltenGrenze,
                                   int* const spalten[4], int* const mittelwerte[4], int* anzahl) = 0;
    // Outputs 0 to 7: mean and deviation of row r at the first columns, of row r one column
    // further, then the same for row r + 1.
    virtual int ZeilenStatistik(const I2Matrix* bild, int ersteSpalte, int letzteSpalte, int ersteZeile,
                                int letzteZeile, int zeilenKapazitaet, int* const zeilen[8], float* const werte[8],
                                int* anzahl) = 0;
    // The end point sets only the radii of the rings around the centre; each ring yields one
    // contrast in per mille.
    virtual int LinienKontrast(const I2Matrix* bild, int zeileZentrum, int spalteZentrum, int zeileEnde,
                               int spalteEnde, int kapazitaet, int* schritte, int* kontraste, int* anzahl) = 0;
    // Angles come in thousandths of a radian, and a sample outside the image reads -1.
    virtual int KreisWerte(const I2Matrix* bild, int zeileZentrum, int spalteZentrum, int zeilePunkt, int spaltePunkt,
                           int kapazitaet, int* winkel, int* werte, int stuetzstellen, double ausduennung,
                           int* anzahl) = 0;
    // Each histogram needs klassen + 1 entries, because the last one also collects all larger
    // values. The return value is 0, not a count.
    virtual int PhasenHistogramme(const CBereich_Offset* bereich, int klassen, const I2Matrix* bild,
                                  int* const histogramme[4], int flag) = 0;
    virtual int Histogramm(const CBereich* bereich, int klassen, const I2Matrix* bild, int* histogramm,
                           int flag) = 0;

    // A length the median cannot handle still returns 0 and leaves aus as it was, so a caller who
    // needs to know has to check the lengths itself.
    virtual int MedianFilter(int fenster, int anzahl, const int* ein, int* aus, int flag) = 0;
    virtual int GaussFilter(int ordnung, int anzahl, const int* ein, int* aus, int flag) = 0;
    // Unlike the other filters, this one answers a bad length with an exception of type int.
    virtual int KastenFilter(int halbeBreite, int anzahl, const int* ein, int* aus, int flag) = 0;
    virtual int Autokorrelation(int anzahl, const int* ein, int* aus, int flag) = 0;
    // Only the value 1 forces the line through the origin, and the offset is then 0.
    virtual int Ausgleichsgerade(int anzahl, const int* x, const int* y, double* steigung, double* offset,
                                 int durchUrsprung) = 0;
    virtual int Statistik(int anzahl, const int* werte, CBildInfo* info) = 0;

    // The methods from here to Rotiere return 1 and change nothing for an empty array or a shift
    // they do not accept.
    virtual int ShiftLinksBegrenzt(int shift, int maximum, int anzahl, int* werte) = 0;
    virtual int ShiftLinks(int shift, int anzahl, int* werte) = 0;
    virtual int ShiftRechts(int shift, int anzahl, int* werte) = 0;
    virtual int AddiereBegrenzt(int summand, int maximum, int anzahl, int* werte) = 0;
    virtual int AddiereNichtNegativ(int summand, int anzahl, int* werte) = 0;
    virtual int MultipliziereNichtNegativ(double faktor, int anzahl, int* werte) = 0;
    virtual int Rotiere(int shift, int anzahl, int* werte) = 0;
    // The table remains the property of the facade; the caller must not delete it.
    virtual CTimeTable* HoleTimeTable() = 0;
};
