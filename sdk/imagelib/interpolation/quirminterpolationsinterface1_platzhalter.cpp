// Run operations whose families are not part of this build: each answers kNotAvailable at
// once, writes nothing and leaves the logs, the monitor and the flags as they were. The build
// of a family replaces its entries here with the real operations.
#include "interpolation/quirminterpolationsinterface1.h"

#include "core/ergebniscodes.h"

// The result planes keep their old content, so a caller has to check the code before reading them.
// The parameters have no names because none is read; null pointers give the same answer.
int QuirmInterpolationsInterface1::FuehreFarbGlaettungAus(int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreFarbentsaettigungAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRGBDynamikAus1(int, int, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

// Takes its second argument by pointer where FuehreRGBDynamikAus1 takes it by value. The pointer
// is not followed here.
int QuirmInterpolationsInterface1::FuehreRGBDynamikAus(int, int*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

// The one plane is both input and output by its signature. After kNotAvailable it still holds the
// unprocessed image.
int QuirmInterpolationsInterface1::FuehreEntschmierungAus(int, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreEntschmierungBAus(int, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreEntschmierung005Aus(int, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreEntschmierungCAus(int, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreDualOutputKorrekturAus(int, I2Matrix*)
{
    return kNotAvailable;
}

// A real definition of this member cannot stand beside this one: two definitions of the same
// function break the one definition rule, so the entry has to go when the operation arrives.
int QuirmInterpolationsInterface1::FuehreRGBAbtastungAus(int, int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRGBAbtastung2Aus(int, int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRGBTiefpassAus(int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRGBUnterabtastungAus(int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

// The three checkerboard entries differ in their output type alone: C3I1Matrix here, then
// C3I2Matrizen, then a single I2Matrix. A caller has to handle kNotAvailable for each form it
// uses.
int QuirmInterpolationsInterface1::FuehreSchachbrettInterpolationRGB8Aus(int, const I2Matrix*, const I2Matrix*, C3I1Matrix*, int)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSchachbrettInterpolationAus(int, const I2Matrix*, const I2Matrix*, C3I2Matrizen*, int)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSchachbrettInterpolationEbeneAus(int, const I2Matrix*, const I2Matrix*, I2Matrix*, int)
{
    return kNotAvailable;
}
