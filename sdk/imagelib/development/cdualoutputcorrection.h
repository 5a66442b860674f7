#pragma once
// Repairs the readout seams of a sensor with two outputs in a raw Bayer mosaic: a band around
// each seam is cut out, turned so that the seam runs down its middle column and handed to
// the seam kernel. RR00: two vertical seams (flag bit 0) and the horizontal seam (bit 1);
// RR01: the horizontal seam alone, with the other kernel.

#include <cstdint>

struct I2Matrix;

class CDualOutputCorrectionRR00
{
public:
    // Int part of the parameters: band size, window width, flags.
    struct Parameter
    {
        std::int32_t bandgroesse;
        std::int32_t fensterbreite;
        std::int32_t flags;
    };

    CDualOutputCorrectionRR00() = default;
    virtual ~CDualOutputCorrectionRR00() = default;

    // 0; 2 (image unchanged) when the band buffers cannot be had. Seams whose band does
    // not lie inside the image are skipped.
    virtual int Start(I2Matrix& bild);
    virtual int SetzeParameter(const Parameter& p, double faktor);
    virtual int HoleParameter(Parameter& p, double& faktor) const;

protected:
    using Kern = void (*)(int, int, std::uint16_t*, int, float);
    int Korrigiere(I2Matrix& bild, bool senkrecht, bool waagerecht, Kern kern) const;

    std::int32_t bandgroesse_ = 576;
    std::int32_t fensterbreite_ = 40;
    double faktor_ = 2.6;
    std::int32_t flags_ = 3;
};

class CDualOutputCorrectionRR01 : public CDualOutputCorrectionRR00
{
public:
    // The horizontal seam whatever the flags.
    int Start(I2Matrix& bild) override;
};
