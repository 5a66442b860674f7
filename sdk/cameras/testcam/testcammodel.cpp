/*
 * Computes synthetic raw sensor frames from a setup and a scene: light times exposure and gain,
 * dimmed towards the corners, plus black offset, dark current and seeded noise, rounded and
 * clipped last. The render entry points choose the sample type and share one template, which takes
 * its floor from the black offset and dark current functions. Summing to half size uses the same
 * black offset, so it must get the setup the frame was rendered with. Nothing is kept between
 * calls, so equal arguments give equal frames. Rendering does not validate the setup;
 * testcamCheckSetup does that separately.
 */
#include "testcammodel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kDefaultBlackAt12Bits = 64;
constexpr int32_t kMaxSide = 16384;

// A stateless hash: a pixel's noise follows from seed and index alone, not from the order in which
// pixels are drawn.
uint64_t mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A standard normal deviate, closely enough for test noise: four uniforms of one hash summed.
double normalOf(uint64_t hash)
{
    double sum = 0.0;
    for (int k = 0; k < 4; ++k)
        sum += static_cast<double>((hash >> (16 * k)) & 0xFFFF) / 65536.0;
    // Four uniforms have mean 2 and variance 4/12, so subtracting 2 and multiplying by the square
    // root of 3 gives mean 0 and variance 1. The result stays within about 3.46 either way.
    return (sum - 2.0) * 1.7320508075688772;
}

// Colour channel (0 red, 1 green, 2 blue) of the cell site (x & 1) + 2 (y & 1).
int32_t channelOfSite(const TestcamSetup& setup, int32_t site)
{
    if (!setup.colour)
        return 1;
    const int32_t red = setup.redOffset & 3;
    // Blue sits diagonally opposite red: with red at site 1, blue is at 2 and green at 0 and 3.
    return site == red ? 0 : site == 3 - red ? 2 : 1;
}

// Rounded half up and clipped to the sensor's range.
template <typename Sample>
Sample toSample(double v, double maximum)
{
    // The clamp has to precede the cast, because converting a double outside the integer type's
    // range is undefined.
    return static_cast<Sample>(std::clamp(std::floor(v + 0.5), 0.0, maximum));
}

template <typename Sample>
void render(const TestcamSetup& setup, const TestcamScene& scene, int32_t exposureUs, double gain, int32_t frameCounter,
            bool noise, double darkSeconds, Sample* out)
{
    const int32_t width = setup.width;
    const int32_t height = setup.height;
    const double ms = exposureUs / 1000.0;
    const double maximum = static_cast<double>((1 << setup.bits) - 1);
    // Dark signal grows with gain and exposure like light does, while the black offset added next
    // is independent of both.
    const double dark = gain * testcamDarkCurrent(setup, darkSeconds) * ms;
    const double floorLevel = testcamBlackOffset(setup) + dark;
    // The dark-current non-uniformity belongs to the sensor: it is there without noise too.
    const double darkSpread = dark * setup.darkNonUniformity;
    const uint64_t darkSeed = mix((static_cast<uint64_t>(setup.seed) << 32) ^ (0xD4ull << 48));
    double light[3], rectLight[3];
    for (int c = 0; c < 3; ++c) {
        // Signal in DN above the floor: level 100 at scale 1, gain 1 and 10000 us gives 1000.
        light[c] = gain * scene.levels[c] * scene.scale * ms;
        rectLight[c] = gain * scene.rectLevels[c] * scene.scale * ms;
    }
    const bool hasRect = scene.rect[2] > 0 && scene.rect[3] > 0;
    // The rectangle is cut to the frame, and each end is clamped to no less than its start. In a
    // 320 wide frame, x -10 with width 30 becomes columns 0 to 19; an absent or fully outside
    // rectangle becomes an empty range.
    const int32_t rx0 = std::clamp(scene.rect[0], 0, width);
    const int32_t rx1 = hasRect ? std::clamp(scene.rect[0] + scene.rect[2], rx0, width) : rx0;
    const int32_t ry0 = std::clamp(scene.rect[1], 0, height);
    const int32_t ry1 = hasRect ? std::clamp(scene.rect[1] + scene.rect[3], ry0, height) : ry0;
    // Vignetting falls with the squared distance from the centre, to 1 - k at the corner pixels.
    const double k = setup.vignetting;
    const double cx = width / 2.0, cy = height / 2.0;
    // Distances are taken between pixel centres, hence the half pixel. For 320 x 240 this is
    // 159.5² + 119.5² = 39720.5.
    const double cornerDistance = (cx - 0.5) * (cx - 0.5) + (cy - 0.5) * (cy - 0.5);
    const double falloff = cornerDistance > 0 ? k / cornerDistance : 0.0;
    const uint64_t fixedSeed = mix(static_cast<uint64_t>(setup.seed) << 32);
    // The frame counter enters this seed alone, so temporal noise changes from frame to frame
    // while the dark and fixed patterns stay put.
    const uint64_t frameSeed =
        mix((static_cast<uint64_t>(setup.seed) << 32) ^ static_cast<uint32_t>(frameCounter) ^ (0x5555ull << 48));
    const bool fixedPattern = noise && setup.fixedPatternSigma > 0;
    const bool temporal = noise && setup.noiseSigma > 0;

    for (int32_t y = 0; y < height; ++y) {
        const int32_t phase = 2 * (y & 1);
        const int32_t channels[2] = {channelOfSite(setup, phase), channelOfSite(setup, phase + 1)};
        const double open[2] = {light[channels[0]], light[channels[1]]};
        const double inside[2] = {rectLight[channels[0]], rectLight[channels[1]]};
        const bool rectRow = y >= ry0 && y < ry1;
        const double dy = y + 0.5 - cy;
        Sample* row = out + static_cast<std::size_t>(y) * width;
        // A shortcut that must give the same samples as the general loop below; any new per-pixel
        // term has to be added to this condition too.
        if (falloff == 0.0 && !fixedPattern && !temporal && darkSpread == 0.0) {
            // Without vignetting or noise a row holds at most four values.
            const Sample outer[2] = {toSample<Sample>(open[0] + floorLevel, maximum),
                                     toSample<Sample>(open[1] + floorLevel, maximum)};
            const Sample lit[2] = {toSample<Sample>(inside[0] + floorLevel, maximum),
                                   toSample<Sample>(inside[1] + floorLevel, maximum)};
            // Outside the rectangle's rows both bounds equal width, so the first loop fills the
            // whole row.
            const int32_t x0 = rectRow ? rx0 : width, x1 = rectRow ? rx1 : width;
            for (int32_t x = 0; x < x0; ++x)
                row[x] = outer[x & 1];
            for (int32_t x = x0; x < x1; ++x)
                row[x] = lit[x & 1];
            for (int32_t x = x1; x < width; ++x)
                row[x] = outer[x & 1];
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            const double s = rectRow && x >= rx0 && x < rx1 ? inside[x & 1] : open[x & 1];
            double v = s;
            if (falloff != 0.0) {
                const double dx = x + 0.5 - cx;
                // Only the light is dimmed; the floor is added afterwards because black offset and
                // dark current do not pass through the lens.
                v *= 1.0 - falloff * (dx * dx + dy * dy);
            }
            v += floorLevel;
            const uint64_t index = static_cast<uint64_t>(y) * static_cast<uint64_t>(width) + x;
            if (darkSpread != 0.0)
                v += darkSpread * normalOf(mix(darkSeed + index));
            if (fixedPattern || temporal) {
                if (fixedPattern)
                    v += setup.fixedPatternSigma * normalOf(mix(fixedSeed + index));
                if (temporal)
                    v += setup.noiseSigma * normalOf(mix(frameSeed + index));
            }
            row[x] = toSample<Sample>(v, maximum);
        }
    }
}

void copyText(char (&target)[64], const char* text)
{
    // Clearing first guarantees a terminator, since strncpy writes none when the text fills its 63
    // characters.
    std::memset(target, 0, sizeof target);
    std::strncpy(target, text, sizeof target - 1);
}

} // namespace

TestcamSetup testcamDefaultSetup()
{
    TestcamSetup setup{};
    copyText(setup.className, "TestCam");
    copyText(setup.model, "TestCam");
    setup.cameraCount = 1;
    setup.width = 320;
    setup.height = 240;
    setup.colour = 1;
    setup.redOffset = 0;
    setup.bits = 12;
    // Negative selects the offset derived from the bit depth; 0 would be a real offset of zero.
    setup.blackOffset = -1;
    setup.baseGain = 1.0;
    setup.seed = 1;
    setup.blackShading = 1;
    setup.whiteShading = 1;
    setup.warmUpSeconds = 600.0;
    return setup;
}

TestcamScene testcamDefaultScene()
{
    TestcamScene scene{};
    for (int c = 0; c < 3; ++c)
        scene.levels[c] = scene.rectLevels[c] = 100.0;
    scene.scale = 1.0;
    return scene;
}

int32_t testcamBlackOffset(const TestcamSetup& setup)
{
    if (setup.blackOffset >= 0)
        return setup.blackOffset;
    // 64 at 12 bits becomes 4 at 8 bits and 1024 at 16.
    return static_cast<int32_t>(std::ldexp(kDefaultBlackAt12Bits, setup.bits - 12));
}

double testcamDarkCurrent(const TestcamSetup& setup, double seconds)
{
    // Without a positive warm value and time constant the current is constant, which also keeps
    // the division below from meeting zero.
    if (!(setup.warmDarkCurrent > 0.0) || !(setup.warmUpSeconds > 0.0))
        return setup.darkCurrent;
    // Exponential approach: after 600 s with a 600 s constant about 63 % of the change is reached.
    // Negative times count as 0.
    const double reached = 1.0 - std::exp(-std::max(seconds, 0.0) / setup.warmUpSeconds);
    return setup.darkCurrent + (setup.warmDarkCurrent - setup.darkCurrent) * reached;
}

int32_t testcamCheckSetup(const TestcamSetup& setup)
{
    const bool valid = setup.width >= 2 && setup.height >= 2 && setup.width <= kMaxSide && setup.height <= kMaxSide
                       && setup.bits >= 8 && setup.bits <= 16
                       && setup.redOffset >= 0 && setup.redOffset <= 3 && setup.cameraCount >= 1
                       && setup.baseGain > 0 && (setup.blackSettingsCount == 0 || setup.blackSettingsCount == 2)
                       && setup.frameOverheadUs >= 0 && setup.manualPaceUs >= 0 && setup.blackLinesMaximum >= 0;
    return valid ? 0 : -1;
}

void renderTestcamFrame(const TestcamSetup& setup, const TestcamScene& scene, int32_t exposureUs, double gain,
                        int32_t frameCounter, bool noise, void* samples, double darkSeconds)
{
    if (setup.bits <= 8)
        render(setup, scene, exposureUs, gain, frameCounter, noise, darkSeconds, static_cast<uint8_t*>(samples));
    else
        render(setup, scene, exposureUs, gain, frameCounter, noise, darkSeconds, static_cast<uint16_t*>(samples));
}

void renderTestcamFrame16(const TestcamSetup& setup, const TestcamScene& scene, int32_t exposureUs, double gain,
                          uint16_t* samples, double darkSeconds)
{
    // Clipping still follows the setup's bits, so an 8-bit setup stops at 255 here. Dark
    // non-uniformity remains, as the noise flag does not govern it.
    render(setup, scene, exposureUs, gain, 0, false, darkSeconds, samples);
}

namespace {

template <typename Sample>
void sumFrame(const TestcamSetup& setup, const Sample* in, Sample* out)
{
    const int32_t width = setup.width / 2, height = setup.height / 2;
    const int64_t black = testcamBlackOffset(setup);
    const int64_t maximum = (int64_t{1} << setup.bits) - 1;
    for (int32_t y = 0; y < height; ++y) {
        // Rows y and y + 2 of the block keep the colour phase of output row y.
        const int32_t top = 4 * (y >> 1) + (y & 1);
        const Sample* row0 = in + static_cast<size_t>(top) * setup.width;
        const Sample* row1 = row0 + 2 * static_cast<size_t>(setup.width);
        Sample* o = out + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            const int32_t left = 4 * (x >> 1) + (x & 1);
            // The offset is removed four times and restored once: four samples of 164 over black
            // 64 give 400, stored as 464. Noise below black can make the sum negative, so it is
            // signed.
            const int64_t sum = int64_t{row0[left]} + row0[left + 2] + row1[left] + row1[left + 2] - 4 * black;
            o[x] = static_cast<Sample>(std::clamp(black + sum, int64_t{0}, maximum));
        }
    }
}

} // namespace

void sumTestcamFrame(const TestcamSetup& setup, const void* sensor, void* out)
{
    // The split matches renderTestcamFrame. Samples from renderTestcamFrame16 do not fit here for
    // an 8-bit setup, as they would be read as bytes.
    if (setup.bits > 8)
        sumFrame(setup, static_cast<const uint16_t*>(sensor), static_cast<uint16_t*>(out));
    else
        sumFrame(setup, static_cast<const uint8_t*>(sensor), static_cast<uint8_t*>(out));
}
