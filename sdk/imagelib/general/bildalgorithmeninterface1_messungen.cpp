// Region measures and colour statistics (slots 342 to 371): forwarding to the measuring
// functions, which clip the regions to the image. Slots 360 to 365 build their region from
// block 1800 at each call (entries columns first: first column, first row, last column,
// last row, Bayer offset); the block's mark is neither read nor cleared.
#include "bildalgorithmeninterface1.h"

#include "core/c3i2matrizen.h"
#include "core/cbereich.h"
#include "core/cbereich_offset.h"
#include "core/ckreisbereich.h"
#include "filters/farbstatistik.h"
#include "filters/wertbereich.h"

// Reads the block anew and returns the region by value, so a later change to the block affects the
// next call but not a region already built.
CBereich BildAlgorithmenInterface1::PrmRechteck() const
{
    const std::int32_t* e = prmBereich.IPrm;
    CBereich bereich;
    // The entries go in columns first. With 10, 20, 109, 69 the region runs from column 10 to 109
    // and from row 20 to 69, which is 100 columns by 50 rows before any clipping.
    bereich.Set(e[0], e[1], e[2], e[3]);
    return bereich;
}

CBereich_Offset BildAlgorithmenInterface1::PrmRechteckMitOffset() const
{
    const std::int32_t* e = prmBereich.IPrm;
    CBereich_Offset bereich;
    // The first four entries mean the same as in PrmRechteck. Of the three builders only this one
    // reads the fifth entry, so changing the Bayer offset leaves the plain rectangle and the
    // circle as they are.
    bereich.SetMitOffset(e[0], e[1], e[2], e[3], e[4]);
    return bereich;
}

// Centre (row entry 1, column entry 0), rim (row entry 3, column entry 2).
CKreisBereich BildAlgorithmenInterface1::PrmKreis() const
{
    const std::int32_t* e = prmBereich.IPrm;
    CKreisBereich kreis;
    // The same four entries that give a rectangle's corners elsewhere are read as two points here.
    // With 50, 40, 50, 60 the centre is column 50, row 40, and the rim point lies 20 rows below
    // it. Which shape the block describes is decided by the slot called, not by the block.
    kreis.Set(e[0], e[1], e[2], e[3]);
    return kreis;
}

int BildAlgorithmenInterface1::KreisMomente(const CKreisBereich* kreis, const I2Matrix* bild, CBildInfoMomente* ergebnis)
{
    // The region does the measuring and the slot only forwards. All three pointers are used at
    // once, so they must point to existing objects; the result object is supplied by the caller.
    return kreis->Momente(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::KreisStatistik(const CKreisBereich* kreis, const I2Matrix* bild, CBildInfo* ergebnis)
{
    return kreis->Statistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichGradientenrichtungBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                                           CBildInfoGradient* ergebnis)
{
    // The BM slots differ from their plain partners only in the region type: CBereich_Offset
    // carries the Bayer offset, CBereich does not. The method name is the same, so the type of the
    // pointer decides which measurement runs.
    return bereich->Gradientenstatistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichGradientenrichtung(const CBereich* bereich, const I2Matrix* bild,
                                                         CBildInfoGradient* ergebnis)
{
    return bereich->Gradientenstatistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichPotenzmittelBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                                     CBildInfoPotenzmittel* ergebnis)
{
    return bereich->Potenzmittel(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichPotenzmittel(const CBereich* bereich, const I2Matrix* bild,
                                                   CBildInfoPotenzmittel* ergebnis)
{
    return bereich->Potenzmittel(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichGradientenenergieBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                                          CBildInfoSumme* ergebnis)
{
    // Fills a CBildInfoSumme, while the gradient direction slots above fill a CBildInfoGradient;
    // the result types are not interchangeable between these measures.
    return bereich->Gradientenenergie(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichGradientenenergie(const CBereich* bereich, const I2Matrix* bild,
                                                        CBildInfoSumme* ergebnis)
{
    return bereich->Gradientenenergie(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichMomenteBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                                CBildInfoMomente* ergebnis)
{
    return bereich->Momente(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichMomente(const CBereich* bereich, const I2Matrix* bild, CBildInfoMomente* ergebnis)
{
    return bereich->Momente(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichStatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                                  CBildInfo* ergebnis)
{
    return bereich->Statistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichStatistik(const CBereich* bereich, const I2Matrix* bild, CBildInfo* ergebnis)
{
    return bereich->Statistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichLogStatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                                     CBildInfo* ergebnis)
{
    // Takes the same arguments and the same result type as BereichStatistikBM, so only the slot
    // tells whether a CBildInfo holds logarithmic or plain statistics.
    return bereich->LogStatistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichLogStatistik(const CBereich* bereich, const I2Matrix* bild, CBildInfo* ergebnis)
{
    return bereich->LogStatistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::BereichDifferenzstatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                                           const I2Matrix* zweites, CBildInfo* ergebnis)
{
    // The order of the two images is kept: the first one given is the first operand of the
    // difference statistics.
    return bereich->DifferenzStatistik(*bild, *zweites, *ergebnis);
}

int BildAlgorithmenInterface1::BereichDifferenzstatistik(const CBereich* bereich, const I2Matrix* bild,
                                                         const I2Matrix* zweites, CBildInfo* ergebnis)
{
    return bereich->DifferenzStatistik(*bild, *zweites, *ergebnis);
}

// Here the region is the output: the search writes the frame it finds for the label value into the
// caller's object, while the measuring slots above only read theirs.
int BildAlgorithmenInterface1::LabelRahmenSuche(int wert, const I2Matrix* labels, CBereich* bereich)
{
    return BereichMitWert(wert, *labels, *bereich);
}

int BildAlgorithmenInterface1::LabelMomenteBild(int wert, const I2Matrix* labels, CBildInfoMomente* ergebnis)
{
    // Selects pixels by their label value instead of by a region, so no frame has to be determined
    // with LabelRahmenSuche first.
    return MomenteMitWert(wert, *labels, *ergebnis);
}

int BildAlgorithmenInterface1::PrmBereichMomente(const I2Matrix* bild, CBildInfoMomente* ergebnis)
{
    // The region is a temporary that lasts until the measurement has returned. Since it is built
    // from the block on each call, the block has to be set before calling.
    return PrmRechteck().Momente(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::PrmBereichStatistik(const I2Matrix* bild, CBildInfo* ergebnis)
{
    return PrmRechteck().Statistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::PrmBereichMomenteBM(const I2Matrix* bild, CBildInfoMomente* ergebnis)
{
    // Uses the builder with the Bayer offset, so the fifth block entry counts here, unlike in
    // PrmBereichMomente.
    return PrmRechteckMitOffset().Momente(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::PrmBereichStatistikBM(const I2Matrix* bild, CBildInfo* ergebnis)
{
    return PrmRechteckMitOffset().Statistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::PrmKreisMomente(const I2Matrix* bild, CBildInfoMomente* ergebnis)
{
    // The block must hold centre and rim point when this is called; the corners of a rectangle
    // would be accepted just the same and read as a circle.
    return PrmKreis().Momente(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::PrmKreisStatistik(const I2Matrix* bild, CBildInfo* ergebnis)
{
    return PrmKreis().Statistik(*bild, *ergebnis);
}

int BildAlgorithmenInterface1::FarbPegel(int maximum, const C3I2Matrizen* bild, double* pegel, int art)
{
    // Kind 1 takes the weighted mean and kind 2 the one over differences. Kind 0 and every other
    // value fall through to the geometric mean, so no kind is refused here.
    if (art == 1)
        return MittlereFarbeGewichtet(maximum, *bild, pegel);
    if (art == 2)
        return MittlereFarbeUeberDifferenzen(maximum, *bild, pegel);
    return MittlereFarbeGeometrisch(maximum, *bild, pegel);
}

int BildAlgorithmenInterface1::HistogrammBild(int maximum, const I2Matrix* bild, int klassen, int* anzahlen)
{
    // The matrix method takes the class count right after the maximum. The array for the counts
    // belongs to the caller and is neither allocated nor checked in this slot.
    return bild->Histogramm(maximum, klassen, anzahlen);
}

int BildAlgorithmenInterface1::PerzentilBild(int maximum, double perzentil, const I2Matrix* bild, int* pegel)
{
    return bild->Perzentil(maximum, perzentil, pegel);
}

int BildAlgorithmenInterface1::PerzentilBM(int maximum, double perzentil, const I2Matrix* bild, int* pegel)
{
    // Has the same parameters as PerzentilBild but calls the Bayer version. How many values the
    // level array must hold is determined by that method, so do not assume that a buffer sized for
    // PerzentilBild will do.
    return bild->BayerPerzentile(maximum, perzentil, pegel);
}

int BildAlgorithmenInterface1::FarbHistogramme(int maximum, const C3I2Matrizen* ein, C3I2Matrizen* aus)
{
    return FarbpaarHistogramme(maximum, *ein, *aus);
}

// The histogram function takes the maximum first, then the black level.
int BildAlgorithmenInterface1::FarbortHistogrammBild(int schwarz, int maximum, const C3I2Matrizen* bild, I2Matrix* aus)
{
    // Both numbers are int, so passing them in the slot's order would compile and silently
    // exchange them. A call with black level 64 and maximum 4095 has to arrive as 4095, 64.
    return LogFarbwertHistogramm(maximum, schwarz, *bild, *aus);
}
