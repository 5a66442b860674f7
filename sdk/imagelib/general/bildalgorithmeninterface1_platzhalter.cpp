// Operations of the slot families that are not part of this build: each answers
// kNotAvailable at once, writes nothing and leaves the step log as it was. The build of a
// family replaces its entries here with the real operations.
#include "bildalgorithmeninterface1.h"

#include "core/ergebniscodes.h"

// No parameter has a name because none is read: a call with null pointers, an empty region or a
// wrong image size gets the same answer as a valid one. The CBildInfoMomente a caller passes keeps
// its old contents, so the return code has to be checked before the result is read.
int BildAlgorithmenInterface1::KreisMomente(const CKreisBereich*, const I2Matrix*, CBildInfoMomente*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::KreisStatistik(const CKreisBereich*, const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

// This entry takes a CBereich_Offset where its partner without the BM suffix takes a CBereich.
// They are separate members with separate definitions, so the real version of one does not replace
// the other.
int BildAlgorithmenInterface1::BereichGradientenrichtungBM(const CBereich_Offset*, const I2Matrix*, CBildInfoGradient*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichGradientenrichtung(const CBereich*, const I2Matrix*, CBildInfoGradient*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichPotenzmittelBM(const CBereich_Offset*, const I2Matrix*, CBildInfoPotenzmittel*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichPotenzmittel(const CBereich*, const I2Matrix*, CBildInfoPotenzmittel*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichGradientenenergieBM(const CBereich_Offset*, const I2Matrix*, CBildInfoSumme*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichGradientenenergie(const CBereich*, const I2Matrix*, CBildInfoSumme*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichMomenteBM(const CBereich_Offset*, const I2Matrix*, CBildInfoMomente*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichMomente(const CBereich*, const I2Matrix*, CBildInfoMomente*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichStatistikBM(const CBereich_Offset*, const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichStatistik(const CBereich*, const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichLogStatistikBM(const CBereich_Offset*, const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichLogStatistik(const CBereich*, const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

// Two images are passed here, and their sizes are not compared: mismatched images are answered
// just like matching ones.
int BildAlgorithmenInterface1::BereichDifferenzstatistikBM(const CBereich_Offset*, const I2Matrix*, const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::BereichDifferenzstatistik(const CBereich*, const I2Matrix*, const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::LabelRahmenSuche(int, const I2Matrix*, CBereich*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::LabelMomenteBild(int, const I2Matrix*, CBildInfoMomente*)
{
    return kNotAvailable;
}

// The Prm entries from here to PrmKreisStatistik take no region argument. They do not look at the
// parameter blocks of the facade either, so setting or loading parameters beforehand does not
// change the answer.
int BildAlgorithmenInterface1::PrmBereichMomente(const I2Matrix*, CBildInfoMomente*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::PrmBereichStatistik(const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::PrmBereichMomenteBM(const I2Matrix*, CBildInfoMomente*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::PrmBereichStatistikBM(const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::PrmKreisMomente(const I2Matrix*, CBildInfoMomente*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::PrmKreisStatistik(const I2Matrix*, CBildInfo*)
{
    return kNotAvailable;
}

// The leading int is not checked in this entry or in the ones below it, so an out-of-range value
// cannot be told from a good one by the result.
int BildAlgorithmenInterface1::FarbPegel(int, const C3I2Matrizen*, double*, int)
{
    return kNotAvailable;
}

// The int array is left as the caller had it. A caller that adds up the bins without checking the
// code would add up its own initial values.
int BildAlgorithmenInterface1::HistogrammBild(int, const I2Matrix*, int, int*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::PerzentilBild(int, double, const I2Matrix*, int*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::PerzentilBM(int, double, const I2Matrix*, int*)
{
    return kNotAvailable;
}

int BildAlgorithmenInterface1::FarbHistogramme(int, const C3I2Matrizen*, C3I2Matrizen*)
{
    return kNotAvailable;
}

// When the real operation is linked in, this definition has to go in the same step: two
// definitions of one member function break the one-definition rule and normally fail at link time.
int BildAlgorithmenInterface1::FarbortHistogrammBild(int, int, const C3I2Matrizen*, I2Matrix*)
{
    return kNotAvailable;
}
