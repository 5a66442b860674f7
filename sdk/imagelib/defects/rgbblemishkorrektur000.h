#pragma once
// Known defects corrected after demosaicing, in three 16-bit planes with the second as the
// reference: 000 estimates the reference by directional 4-tap interpolations weighted by
// their measures and carries the correction into the other planes by the local colour
// ratio; 001 takes the single best estimate for column pixels; 002 corrects the 2 x 2 block
// at the defect in the plane of the sensor's own colour from extrapolated colour ratios.

#include <cstddef>
#include <cstdint>

class CBlemishPixel;
struct I2Matrix;

class RGBBlemishKorrektur000
{
public:
    RGBBlemishKorrektur000() = default;
    RGBBlemishKorrektur000(const RGBBlemishKorrektur000&) = delete;
    RGBBlemishKorrektur000& operator=(const RGBBlemishKorrektur000&) = delete;
    virtual ~RGBBlemishKorrektur000() = default;

    // Points, column runs, row runs in list order; entries too near an edge are skipped.
    // 1; 8 (nothing written) when the planes differ in size.
    virtual int Start(I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3, const CBlemishPixel& liste);
    virtual int KorrigierePunkt(std::int32_t i);
    virtual int KorrigiereZeile(std::int32_t i);
    virtual int KorrigiereSpalte(std::int32_t i);
    // e = (4 (p[s] + p[-s]) - p[2s] - p[-2s]) / 6 with its measure (1 instead of 0).
    static std::int32_t RichtungsSchaetzung(const std::uint16_t* p, std::ptrdiff_t s, std::int64_t& mass);
    // (other[s] + other[-s]) / (ref[-s] + ref[s]) x ref[0], zero reference neighbours counted
    // as 1, truncated and clipped.
    std::int32_t Verhaeltnisuebertragung(const std::uint16_t* ref, const std::uint16_t* andere, std::ptrdiff_t s) const;
    // ints[0] row offset, ints[1] column offset. 1.
    virtual int SetzeParameter(const std::int32_t* ints);
    virtual int HoleParameter(std::int32_t* ints) const;

    std::int32_t rowOffset = 0, columnOffset = 0;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;

protected:
    virtual void SpaltenPixel(std::int64_t r, std::int64_t c);
    virtual void ZeilenPixel(std::int64_t r, std::int64_t c);
    // A run {line, first, last} in image coordinates: its line and the range along it,
    // clipped; false when nothing is left.
    bool Lauf(std::int32_t i, bool spalte, std::int64_t& linie, std::int64_t& von, std::int64_t& bis) const;
    std::uint16_t* Pixel(int ebene, std::int64_t r, std::int64_t c) const;
    std::uint16_t Begrenzt(std::int64_t v) const;
    // Writes the reference value at (r, c) and carries it into planes 1 and 3 along s.
    void Setze(std::int64_t r, std::int64_t c, std::int64_t wert, std::ptrdiff_t s);

    I2Matrix* ebenen_[3] = {nullptr, nullptr, nullptr};
    const CBlemishPixel* liste_ = nullptr;
    std::int64_t rows_ = 0, columns_ = 0;
};

class RGBBlemishKorrektur001 : public RGBBlemishKorrektur000
{
public:
    int KorrigiereSpalte(std::int32_t i) override;

protected:
    void SpaltenPixel(std::int64_t r, std::int64_t c) override;
};

class RGBBlemishKorrektur002 : public RGBBlemishKorrektur000
{
public:
    int KorrigierePunkt(std::int32_t i) override;
    // Ratio extrapolation of the corrected plane p at positions 0 and s from the reference q;
    // returns the measure.
    std::int64_t PaarVerhaeltnisSchaetzung(const std::uint16_t* q, const std::uint16_t* p, std::ptrdiff_t s,
                                           std::int64_t& p0, std::int64_t& p1) const;
    // The 2 x 2 block at (r, c) in plane `ebene` from the reference plane.
    void BlockPunkt(int ebene, int referenz, std::int64_t r, std::int64_t c);
    void BlockSpalte(int ebene, int referenz, std::int64_t r, std::int64_t c);
    void BlockZeile(int ebene, int referenz, std::int64_t r, std::int64_t c);

    std::int32_t phase = 0;

protected:
    void SpaltenPixel(std::int64_t r, std::int64_t c) override;
    void ZeilenPixel(std::int64_t r, std::int64_t c) override;
    // Plane index 0, 1 or 2 of the colour position of (r, c).
    int FarbEbene(std::int64_t r, std::int64_t c) const;

private:
    enum class Paare { Punkt, Spalte, Zeile };
    void Block(Paare art, int ebene, int referenz, std::int64_t r, std::int64_t c);
};
