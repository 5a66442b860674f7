#pragma once
// Correction with a directional estimator that also gives a measure; directions are chosen or
// weighted by their measures. Results clip to the object's minimum and maximum.

#include "blemishkorrektur000.h"

class BlemishKorrektur003 : public BlemishKorrektur000
{
public:
    int KorrigierePunkt(std::int32_t i) override;
    int KorrigiereZeile(std::int32_t i) override;
    int KorrigiereSpalte(std::int32_t i) override;
    // The point rule at image coordinates (offsets ignored); 0 outside the image.
    virtual int KorrigierePixel(std::int32_t row, std::int32_t column);
    // Estimate along step s at buffer index i; leaves estimate and measure in the fields.
    virtual std::int32_t RichtungsSchaetzung(std::int64_t i, std::int64_t s);

    std::int32_t schaetzung = 0;
    double mass = 0.0;

protected:
    // The windows are tested only against the buffer ends.
    bool Vor(std::int64_t i, std::int64_t k) const { return i - k < 0; }
    bool Hinter(std::int64_t i, std::int64_t k) const { return i + k > static_cast<std::int64_t>(ende - pixel) - 1; }
    std::int32_t Begrenzt(std::int64_t v) const;
    void Punkt(std::int64_t i);
    // Mean of three directions weighted by their reciprocal measures.
    void Lauf3(std::int64_t i, std::int64_t s1);
};
