#pragma once
// Versions 2036 to 2041. 035: 034's run with colours from colour differences scaled by sums of
// greens and a ratio estimate that takes the ratio of sums. 036: 034's green passes, then six
// passes over colour tones and chromaticities scaled back by green, with progress after every
// row pair. 037: 036 with a directional green estimate offset by 128 and the centre pair
// weighted twice. 040: 037 that always takes that estimate in the first green pass.

#include "bmfarbinterpolation034.h"

class BMFarbinterpolation035 : public BMFarbinterpolation034
{
public:
    BMFarbinterpolation035() = default;

    // Difference M - G: the ratio rows hold differences.
    float Verhaeltnis(int m, int g) override;
    int Ebene1IP01() override;
    int Ebene1IP10() override;
    int Ebene1IP11() override;
    int Ebene3IP01() override;
    int Ebene3IP10() override;
    int Ebene3IP00() override;
    float VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f) override;
    // clamp(trunc(((d1 + d2)/S + 1) * G(t))), S = G(t - s) + G(t + s) (1 when 0), t a plane index.
    virtual int RotBlauAusDifferenz(std::ptrdiff_t t, std::ptrdiff_t s, float d1, float d2);
};

class BMFarbinterpolation036 : public BMFarbinterpolation035
{
public:
    BMFarbinterpolation036();

    // 0; 1 or 2 as 034; throws int 3 when a progress function asks to stop.
    int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2,
              I2Matrix* ebene3) override;

    std::int32_t tonSkala = 0x3fff;
    std::int32_t richtungsMittel[4] = {};
    std::int32_t richtungsGradient[4] = {};
    std::int32_t intensitaet = 0;

protected:
    // Entry with the label format filled with valid rows, valid columns, carry and counter.
    void FormatEintrag(int tag, const char* format);
    // Direction-weighted smoothing of the tones at green positions around plane index i.
    int Glaetten(const std::uint16_t* e, std::ptrdiff_t i);
    // A plane's value at index i from its four direct neighbours, the flatter pair weighted more.
    int AusNachbarn(const std::uint16_t* e, std::ptrdiff_t i) const;
    void Chromatizitaet(std::ptrdiff_t i, int a, int b);
};

class BMFarbinterpolation037 : public BMFarbinterpolation036
{
public:
    BMFarbinterpolation037() = default;

    int KruemmungsSchaetzung(const std::uint16_t* stelle, std::ptrdiff_t schritt) override;
};

class BMFarbinterpolation040 : public BMFarbinterpolation037
{
public:
    BMFarbinterpolation040() = default;

    int KruemmungsIP11() override;
    int KruemmungsIP00() override;
};
