#pragma once
// Tone mapping of a developed image: each pixel's luminance L goes to M L / (L + k), k the mean
// luminance times a key factor, the colour samples follow with an exponent; the local form puts a
// window-mean term into the denominator. Formats (even 8-bit, odd 16-bit samples): 0/1 grey,
// 2/3 Bayer, 4/5 three planes, 6/7 interleaved R, G, B. One object serves one caller at a time.
#include "filters/tonemappingtabellen.h"

#include <cstdint>
#include <memory>

class IndexVektor;

class CToneMappingIF
{
public:
    virtual void init(int width, int height, int maximum, int format, int bayerPhase) = 0;
    virtual void setThreadCount(int count) = 0;
    // Argument order: key factor, exponent, radius.
    virtual void setParameters(double keyFactor, double exponent, int radius) = 0;
    virtual int getParameters(double* keyFactor, double* exponent, int* radius) const = 0;
    virtual int mapPlanar(const void* inR, const void* inG, const void* inB, void* outR, void* outG, void* outB) = 0;
    virtual int map(const void* in, void* out) = 0;
    virtual int mapLocalPlanar(const void* inR, const void* inG, const void* inB, void* outR, void* outG,
                               void* outB) = 0;
    virtual int mapLocal(const void* in, void* out) = 0;
    virtual ~CToneMappingIF() = default;
};

class CToneMapping : public CToneMappingIF
{
public:
    // Buffer sizes follow the format: (width/2)(height/2) for Bayer, else width x height samples;
    // reallocated only when that changes. Negative sizes count as 0.
    void init(int width, int height, int maximum, int format, int bayerPhase) override;
    void setThreadCount(int count) override;
    // Keeps the power table of the exponent, so a table is built only when the exponent changes.
    void setParameters(double keyFactor, double exponent, int radius) override;
    // Returns the radius.
    int getParameters(double* keyFactor, double* exponent, int* radius) const override;
    // Results are those of the row routines below; formats 4 and 5 go through the planar forms.
    int mapPlanar(const void* inR, const void* inG, const void* inB, void* outR, void* outG, void* outB) override;
    int map(const void* in, void* out) override;
    int mapLocalPlanar(const void* inR, const void* inG, const void* inB, void* outR, void* outG, void* outB) override;
    int mapLocal(const void* in, void* out) override;

    // The row routines: 0 after a run; 1 (nothing written, mean kept) for a format they do not
    // serve (mapRows: 4, 5 and outside 0..7; mapPlaneRows: all but 4 and 5). A radius below 1 runs
    // the global form, tested before the format.
    int mapRows(const IndexVektor& in, const IndexVektor& out);
    int mapLocalRows(const IndexVektor& in, const IndexVektor& out);
    int mapPlaneRows(const IndexVektor& in0, const IndexVektor& in1, const IndexVektor& in2, const IndexVektor& out0,
                     const IndexVektor& out1, const IndexVektor& out2);
    int mapLocalPlaneRows(const IndexVektor& in0, const IndexVektor& in1, const IndexVektor& in2,
                          const IndexVektor& out0, const IndexVektor& out1, const IndexVektor& out2);

    double meanLuminance() const { return mean_; }

private:
    void luminanceRgb(const IndexVektor& in);
    void luminanceBayer(const IndexVektor& in);
    void luminancePlanes(const IndexVektor& in0, const IndexVektor& in1, const IndexVektor& in2);
    void localMean(int side);
    // Window side 2r + 1, at most 31; 1 or less means the global form.
    int windowSide() const;
    // Size of the luminance image and the row tables over the two buffers.
    int lumWidth() const;
    int lumHeight() const;
    void bufferRows(IndexVektor& lum, IndexVektor& mean) const;
    // Row tables over the caller's image (or three planes), then the global or local routine.
    int mapImage(const void* in, void* out, bool local);
    int mapPlanes(const void* inR, const void* inG, const void* inB, void* outR, void* outG, void* outB, bool local);
    struct ToneMappingWerte values() const;

    std::unique_ptr<std::uint16_t[]> luminance_;
    std::int32_t luminanceCount_ = 0;
    std::unique_ptr<std::uint16_t[]> localMean_;
    std::int32_t localMeanCount_ = 0;
    double mean_ = 0.0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t sampleSize_ = 1;
    std::int32_t maximum_ = 0;
    std::int32_t format_ = 0;
    std::int32_t bayerPhase_ = 0;
    std::int32_t radius_ = 0;
    std::int32_t threads_ = 0;
    double exponent_ = 1.0;
    double keyFactor_ = 1.0;
    PotenzTabellenHandle power_;
};

// A new object: empty buffers, size 0, sample size 1, thread count 0.
std::unique_ptr<CToneMappingIF> CreateToneMapping();
