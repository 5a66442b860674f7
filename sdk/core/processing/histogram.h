#pragma once

#include <cstdint>
#include <memory>

// The histogram of a result image: 256 bins per channel, counted lazily on the first read over a
// grid of about 100 x 100 positions inside a rectangle given as fractions of the image. No lock:
// whoever holds the result image uses it.
class Histogram
{
public:
    // Channels in the order of their parameter ids (0x20000223 .. 0x20000227).
    enum Channel : int32_t
    {
        Red,
        Green,
        Green2,
        Blue,
        Grey,
        ChannelCount
    };
    // Modes by output format: 0 RGB (2, 3, 7, 8), 1 raw colour (1), 2 grey (4, 5, 6).
    enum Mode : int32_t
    {
        ModeRgb = 0,
        ModeRawColour = 1,
        ModeGrey = 2,
    };

    static constexpr int32_t kBins = 256;

    // pixels are borrowed; the rectangle starts as the default fractions 0.1 x 4 give it.
    Histogram(const void* pixels, uint32_t width, uint32_t height, int32_t format, int32_t redOffset);
    ~Histogram();
    Histogram(const Histogram&) = delete;
    Histogram& operator=(const Histogram&) = delete;

    void freeHistogramMemory();
    int32_t allocHistogramMemory(Channel channel);
    int32_t calcAllHistograms(int32_t mode);
    int32_t calcHistogram(uint32_t targetId);
    int32_t getHistogram(uint32_t id, int32_t* out, int32_t first, int32_t count, int32_t mode);
    int32_t getHistogramRoi(double* out, int32_t first, int32_t count) const;
    int32_t setHistogramRoi(const double* values, int32_t first, int32_t count);
    static int32_t checkHistogramId(uint32_t id, int32_t mode);

    void setCutBorder(uint8_t cutBorder) { m_cutBorder = cutBorder; }
    uint8_t cutBorder() const { return m_cutBorder; }
    bool computed() const { return m_computed; }
    // The counting rectangle x, y, width, height in pixels.
    const uint32_t* roiPixels() const { return m_roiPixels; }

private:
    struct Bins
    {
        uint64_t counts[kBins];
    };

    void countRawColour();
    template <typename Sample>
    void countRgb(int32_t bitsShift);
    template <typename Sample>
    void countGrey(int32_t bitsShift);
    int32_t deriveRoiPixels();

    std::unique_ptr<Bins> m_channels[ChannelCount];
    double m_roiFractions[4] = {0.1, 0.1, 0.1, 0.1};
    uint32_t m_roiPixels[4] = {0, 0, 2, 2};
    bool m_computed = false;
    const void* m_pixels;
    uint32_t m_width;
    uint32_t m_height;
    int32_t m_format;
    int32_t m_redOffset;
    uint8_t m_cutBorder = 0;
    uint32_t m_stepX = 1;
    uint32_t m_stepY = 1;
};
