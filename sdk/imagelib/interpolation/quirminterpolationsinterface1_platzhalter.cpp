// Run operations whose families are not part of this build: each answers kNotAvailable at
// once, writes nothing and leaves the logs, the monitor and the flags as they were. The build
// of a family replaces its entries here with the real operations.
#include "interpolation/quirminterpolationsinterface1.h"

#include "core/ergebniscodes.h"

int QuirmInterpolationsInterface1::FuehreClusterSuche2bAus(int, const I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreClusterSuche2aAus(int, const I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BlemishSuchen(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBlemishSucheAus(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBlemishPunktSucheAus(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBlinkerSucheB001Aus(int, const CBereich*, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBlinkerSucheB001AusBild(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBlinkerSucheAus(int, const CBereich*, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBlinkerSucheAusBild(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BlinkerNachbarKorrigieren(int, const I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BlinkerSucheUndKorrektur(int, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::SammleHellePixel(int, const I2Matrix*, CBlemishPixel2*, int, int)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::VierfachBlinkerSuche(int, const CBereich*, const I2Matrix*, const I2Matrix*, const I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::VierfachBlinkerSucheBild(int, const I2Matrix*, const I2Matrix*, const I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::VierfachBlinkerSuche2(int, const CBereich*, const I2Matrix*, const I2Matrix*, const I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::VierfachBlinkerSuche2Bild(int, const I2Matrix*, const I2Matrix*, const I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::RauschBlinkerMarkieren(int, I2Matrix*, const I2Matrix*, I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::RauschBlinkerMarkierenEinfach(int, I2Matrix*, I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::RauschBlinkerKorrigieren(int, I2Matrix*, I1Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreNLPSucheAus(int, std::int32_t, const I2Matrix* const*, const std::int32_t*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::BlemishSpaltenSuche(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreBlemishKorrekturAus(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::KorrigiereDefekteEinfach(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::KorrigiereDefekte2(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::Spaltenkorrektur(int, int, int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::SpaltenkorrekturMitVersatz(int, int, int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRGBBlemishKorrekturMitPhaseAus(int, int, I2Matrix*, I2Matrix*, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRGBBlemishKorrekturAus(int, I2Matrix*, I2Matrix*, I2Matrix*, CBlemishPixel2*)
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

int QuirmInterpolationsInterface1::FuehreFarbGlaettungAus(int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreVerzeichnungBildAus(int, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreVerzeichnungAus(int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRauschfilterBMAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRauschfilterBildAus(int, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRauschfilterAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRauschfilterKanalBildAus(int, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreRauschfilterKanalAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HoleRauschfilterBeschreibung(int, int, int*, char*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterBildAus(int, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterBereichAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HoleSchaerfefilterBeschreibung(int, int, int*, char*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterKanalBildAus(int, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterKanalBereichAus(int, CBereich_Offset*, I2Matrix*, I2Matrix*)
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

int QuirmInterpolationsInterface1::LNCFilterI2(int, I2Matrix*, int*, int, double)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::LNCFilterI1(int, I1Matrix*, int*, int, double)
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

int QuirmInterpolationsInterface1::BlemishClusterSuchen(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::KorrigiereKernbereich(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::KorrigiereMitRaendern(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::KorrigiereRand(int, int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterAus(int, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::FuehreSchaerfefilterKanalAus(int, I2Matrix*, I2Matrix*)
{
    return kNotAvailable;
}

int QuirmInterpolationsInterface1::HoleBlemishSuchSchritte(int, I2Matrix*, CBlemishPixel2*)
{
    return kNotAvailable;
}
