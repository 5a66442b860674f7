// Run operations whose families are not part of this build: each answers kNotAvailable at
// once, writes nothing and leaves the logs, the monitor and the flags as they were. The build
// of a family replaces its entries here with the real operations.
#include "interpolation/quirminterpolationsinterface1.h"

#include "core/ergebniscodes.h"

int QuirmInterpolationsInterface1::FuehreFarbinterpolationAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, int*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBayerInterpolationMitSiebmoireAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBildEntwicklungAus(int, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBildEntwicklungAus2(int, I2Matrix*, C3I2Matrizen*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBayerInterpolationEinkanalAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HoleEntwicklungsRandbreite(int)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HoleEntwicklungsBeschreibung(int, int, int*, char*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate000Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate001Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate002Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate005Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate007Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate006Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate007Aus2(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate007Aus3(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate003Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHFCreate008Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameA12Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameA16Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameAus(int, CBereich_Offset*, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameA4Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameA8Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameA10Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameC000Aus1(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameC000Aus3(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameB12Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameB16Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameAus2(int, CBereich_Offset*, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameB4Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameB8Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameD10Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameC000Aus2(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameC000Aus4(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreHighFrameB001Aus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBinningInterpolationAus(int, int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBinningMitKorrekturAus(int, int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBinningBMAus(int, int, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBinningAus(int, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreAbtastungAus(int, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::SetzeBinningDefekte(CBlemishPixel2*, int, int)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSiebmoireFilterAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBPMoireFilterAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSigmaMoireFilterAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreFarbGlaettungAus(int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreToneMappingRGB8BildAus(int, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreToneMappingRGB8Aus(int, CBereich_Offset*, C3I1Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreToneMappingBildAus(int, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreToneMappingAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreToneMappingKanalBildAus(int, I2Matrix*, int)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreToneMappingKanalAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, int)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreToneMappingI1BildAus(int, I1Matrix*, int)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreToneMappingI1Aus(int, CBereich_Offset*, I1Matrix*, I1Matrix*, int)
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

int QuirmInterpolationsInterface1::FuehreRGBDynamikAus(int, int*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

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

int QuirmInterpolationsInterface1::FuehreBayerInterpolationAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BayerInterpolationMitRand(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BayerInterpolationRandstueck(int, int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BayerInterpolationEinkanal(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BayerInterpolationEinkanalMitRand(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BayerInterpolationEinkanalRandstueck(int, int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameEKernbereich(int, CBereich_Offset*, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameAKernbereich(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameEMitRand(int, CBereich_Offset*, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameAMitRand(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameERandstueck(int, int, CBereich_Offset*, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameARandstueck(int, int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameFKernbereich(int, CBereich_Offset*, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameBKernbereich(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameFMitRand(int, CBereich_Offset*, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameBMitRand(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameFRandstueck(int, int, CBereich_Offset*, I2Matrix*, C3I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameBRandstueck(int, int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameDKernbereich(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameDMitRand(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameDRandstueck(int, int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameB001Kernbereich(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameB001MitRand(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HighFrameB001Randstueck(int, int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

