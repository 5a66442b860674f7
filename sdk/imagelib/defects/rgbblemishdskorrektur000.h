#pragma once
// Double columns in three demosaiced planes: the pair rules of the Bayer double-column
// correction run on the reference (second) plane with both colour ratios fixed at 1; the
// first and third plane follow each written pixel by the colour ratio along the line with
// the largest weight, never reading the pair's other pixel. 003 smooths the estimate,
// rates squared and drops weak lines.

#include "blemishdskorrektur000.h"

class RGBBlemishDSKorrektur000 : public BlemishDSKorrektur000
{
public:
    // Every double column in list order. 1; 8 (nothing written) when the planes differ in
    // size.
    virtual int Start(I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3, CBlemishPixel2& liste);
    int VerhaeltnisNachbarn(const std::uint16_t* p, std::int64_t s) override;
    int VerhaeltnisMitte(const std::uint16_t* p, std::int64_t s) override;
    int PaarSchaetzung(const std::uint16_t* p, std::int64_t s) override;
    // (other[b] + other[-a]) / (ref[-a] + ref[b]) x ref[0], zero reference values counted as
    // 1, truncated and clipped.
    std::int32_t Verhaeltnisuebertragung(const std::uint16_t* ref, const std::uint16_t* andere, std::int64_t a,
                                         std::int64_t b) const;

    // Step of the line with the largest weight in the last mix.
    std::int64_t schritt = 1;

protected:
    void NachPixel(std::uint16_t* ziel, bool rechterPixel) override;

private:
    I2Matrix* ebenen_[3] = {nullptr, nullptr, nullptr};
};

class RGBBlemishDSKorrektur003 : public RGBBlemishDSKorrektur000
{
public:
    int PaarSchaetzung(const std::uint16_t* p, std::int64_t s) override;
    int PaarFehlermass(const std::uint16_t* p, std::int64_t s) override;
    std::int32_t Gewichtung() override;

    double glaettung = 0.25;
    double schwelle = 0.2;
};
