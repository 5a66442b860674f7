/*
 * Translates frame settings such as exposure, ROI, binning and triggers into property words of the
 * camera's rows, and rows back into settings. initFrameListFromCamera works out the limits, sets
 * up the frame list and has readFramesFromCamera write a default frame to the rows and load the
 * edited frames from them. writeFrameToRow runs the single write methods for one frame and stops
 * at the first error. Several settings share a word, so those are written through bit masks. Gain
 * goes another way: by command for the whole camera, cached in m_current.
 */
#include "framefeaturest27.h"

#include "Vexcam.h"
#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "firewirecommand.h"
#include "firewirecompanyids.h"
#include "t27base.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int32_t kUnsupportedValue = kFireWireUnsupportedValue;
constexpr int32_t kFineOutOfRange = fireCamVCode(39);
constexpr int32_t kOutsideWritableBits = kFireWireOutsideWritableBits;
constexpr int32_t kBelowMinimum = fireCamVCode(43);
constexpr int32_t kRoiNotAligned = -2403;
constexpr int32_t kRoiNull = -2406;

// The position is the clock code stored in bits 5-7 of word 0, so the order must not change. Code
// 2, for example, is 24576000 Hz.
constexpr int32_t kClocks[6] = {12288000, 18432000, 24576000, 16384000, 36864000, 32768000};
// Exposure in clock ticks is coarse * 1791 + 2303 - fine, with coarse in words 48 (low) and 49
// (high) and fine in word 53. Without property 53 the fine part counts as 0.
constexpr double kTicksPerCoarse = 1791;
constexpr double kTickOffset = 2303;
// Shortest exposure at coarse count 0. It matches the limit of 1503 on the fine word in
// writeExposure: 2303 - 1503 = 800.
constexpr double kCoarseZeroTicks = 800;
// Change of log10(gain) per raw step, so one step multiplies the gain by about 1.004.
constexpr double kGainStep = 0.001795;
constexpr double kGainPerDecade = 557.1030640668523; // 1 / kGainStep
constexpr int32_t kRawGainLimit = 1024;
// Smallest ROI width and height; it also holds the largest ROI start this far below the start
// property's maximum.
constexpr int32_t kMinimumRoi = 64;
constexpr uint8_t kGainRead = 'R';
constexpr uint8_t kGainWrite = 'Q';

// Trigger input codes of modes 0..5 (property 82 bits 0-6).
constexpr uint32_t kTriggerInputCodes[6] = {0x00, 0x20, 0x10, 0x60, 0x50, 0x70};
// Trigger output codes of modes 0..3 (bits 0-5 of the output's property).
constexpr uint32_t kTriggerOutputCodes[4] = {0x01, 0x21, 0x11, 0x31};
// T1, T2, T3: the code's property, the enable bit's property and the bit.
constexpr struct
{
    // The code goes to property; enableBit in enableProperty switches the output on. Two outputs
    // share property 28 with the trigger input and the scanner, so these words are changed only
    // through masks.
    uint8_t property;
    uint8_t enableProperty;
    uint32_t enableBit;
} kTriggerOutputs[3] = {{89, 28, 1u << 9}, {92, 28, 1u << 12}, {99, 29, 1u << 3}};

// The sensor's dead time taken off the exposure, in µs.
int32_t deadTimeCorrected(int32_t us, int32_t index, bool streaming, int32_t binning)
{
    if (binning == 2) {
        if (streaming)
            return index == 1 ? (us <= 62 ? 68 : us + 6) : (us <= 128 ? 136 : us + 8);
        const int32_t d = index == 0 ? 15 : 5;
        return us > d ? us - d : 0;
    }
    if (streaming)
        return index == 1 ? (us <= 171 ? 50 : us - 121) : (us <= 362 ? 117 : us - 245);
    const int32_t d = index == 0 ? 20 : 6;
    return us > d ? us - d : 0;
}

// The ROI words: start x, start y, end x, end y of image-mode or sensor-area modes.
constexpr uint8_t kRoiNumbers[2][4] = {{64, 66, 65, 67}, {68, 70, 69, 71}};

// Rounds to the nearest microsecond. writeExposure and readExposure both use it, so limits and
// read values are rounded alike.
int64_t roundedUs(double ticks, int32_t hz) { return int64_t(std::floor(ticks * 1e6 / hz + 0.5)); }

} // namespace

CFrameFeaturesT27::CFrameFeaturesT27(const uint64_t* deviceGuid, T27base* camera)
    : CFrameFeaturesFireCamV(deviceGuid, camera), m_camera(camera)
{}

// Gives -1 for a clock outside the table, which writeSensorFrequency turns into an error.
int32_t CFrameFeaturesT27::clockCode(int32_t hz)
{
    const auto it = std::find(std::begin(kClocks), std::end(kClocks), hz);
    return it == std::end(kClocks) ? -1 : int32_t(it - std::begin(kClocks));
}

// The three-bit field can also hold 6 and 7; these fall back to the clock of code 0, so a caller
// never divides by zero.
int32_t CFrameFeaturesT27::clockOfCode(int32_t code) { return code >= 0 && code < 6 ? kClocks[code] : kClocks[0]; }

// The index counts the sensor's own frequency list, not the clock codes of kClocks. On failure hz
// is left untouched.
int32_t CFrameFeaturesT27::frequency(int32_t index, int32_t* hz) const
{
    const SensorData& sensor = m_camera->sensorData();
    if (index < 0 || index >= std::min(sensor.frequencyCount, SensorData::kMaxFrequencies))
        return kUnsupportedValue;
    *hz = sensor.frequencies[index];
    return E_OK;
}

int32_t CFrameFeaturesT27::rowClock(int32_t row, int32_t* hz) const
{
    uint32_t word = 0;
    const int32_t result = readWord(row, 0, &word);
    if (result >= 0)
        *hz = clockOfCode(int32_t((word >> 5) & 7));
    return result;
}

// Combines the limits of words 48, 49 and 53 into the shortest and longest exposure in ticks. The
// outputs are set only when all four coarse limits could be read.
int32_t CFrameFeaturesT27::tickLimits(double* ticksMin, double* ticksMax)
{
    uint32_t min48 = 0, min49 = 0, max48 = 0, max49 = 0;
    int32_t result = getMinimum(48, &min48);
    if (result >= 0)
        result = getMinimum(49, &min49);
    if (result >= 0)
        result = getMaximum(48, &max48);
    if (result >= 0)
        result = getMaximum(49, &max49);
    if (result < 0)
        return result;
    const double coarseMin = double(min49) * 65536 + min48;
    const double coarseMax = double(max49) * 65536 + max48;
    double cMin = kTickOffset, cMax = kTickOffset;
    if (hasProperty(53)) {
        uint32_t min53 = 0, max53 = 0;
        getMinimum(53, &min53);
        getMaximum(53, &max53);
        // The fine word is subtracted, so its maximum belongs to the shortest exposure and its
        // minimum to the longest. A coarse count of 0 has the fixed limit of 800 ticks instead.
        cMin = coarseMin != 0 ? kTickOffset - max53 : kCoarseZeroTicks;
        cMax = coarseMax != 0 ? kTickOffset - min53 : kCoarseZeroTicks;
    }
    *ticksMin = coarseMin * kTicksPerCoarse + cMin;
    *ticksMax = coarseMax * kTicksPerCoarse + cMax;
    return E_OK;
}

// Takes off the dead time, checks the range and splits the ticks into words. For 2000 µs at index
// 0, 12288000 Hz, no streaming and binning 1: 1980 µs remain, x is 24330.24, coarse is 13 and fine
// is 13 * 1791 + 2303 - 24330 = 1256. Streaming and binning have to be settled by the caller
// first, as both change the dead time.
int32_t CFrameFeaturesT27::writeExposure(int32_t row, int32_t exposureUs, int32_t frequencyIndex, bool streaming,
                                         int32_t binning)
{
    int32_t hz = 0;
    if (frequency(frequencyIndex, &hz) < 0)
        return CLASS_FAIL(kUnsupportedValue);
    const int32_t us = deadTimeCorrected(exposureUs, frequencyIndex, streaming, binning);
    double ticksMin = 0, ticksMax = 0;
    int32_t result = tickLimits(&ticksMin, &ticksMax);
    if (!CLASS_CHECK(result))
        return result;
    if (us < roundedUs(ticksMin, hz))
        return CLASS_FAIL(kBelowMinimum);
    if (us > roundedUs(ticksMax, hz))
        return CLASS_FAIL(kOutsideWritableBits);
    const double x = double(us) * hz / 1e6;
    int64_t coarse = 0;
    if (hasProperty(53)) {
        // 513 is 2303 - 1790. With this shift the remainder always yields a fine value from 0 to
        // 1790.
        coarse = int64_t(std::floor((x - 513) / kTicksPerCoarse));
        const int64_t fine = coarse * 1791 + 2303 - int64_t(std::floor(x));
        // Coarse 0 with fine above 1503 would mean fewer than 800 ticks.
        if (coarse < 0 || (coarse == 0 && fine > 1503))
            return CLASS_FAIL(kBelowMinimum);
        if (coarse != 0 && fine > 1790)
            return CLASS_FAIL(kFineOutOfRange);
        result = writeWord(row, 53, uint32_t(fine) & 0xFFFF);
    } else {
        // With no fine word the nearest coarse step is taken: 1408 is 2303 less about half a step
        // of 1791. Short times are clamped to coarse 0.
        coarse = std::max<int64_t>(0, int64_t(std::floor((x - 1408) / kTicksPerCoarse)));
    }
    if (result >= 0)
        result = writeWord(row, 48, uint32_t(coarse) & 0xFFFF);
    if (result >= 0)
        result = writeWord(row, 49, uint32_t(coarse >> 16) & 0xFFFF);
    CLASS_CHECK(result);
    return result;
}

// Reverses the tick formula with the clock stored in the same row. Coarse 13 and fine 1256 at
// 12288000 Hz give 24330 ticks, hence 1980 µs: the time as the row holds it, after the dead time
// was taken off.
int32_t CFrameFeaturesT27::readExposure(int32_t row, int32_t* exposureUs)
{
    uint32_t w48 = 0, w49 = 0, w53 = 0;
    int32_t hz = 0;
    int32_t result = readWord(row, 48, &w48);
    if (result >= 0)
        result = readWord(row, 49, &w49);
    if (result >= 0 && hasProperty(53))
        result = readWord(row, 53, &w53);
    if (result >= 0)
        result = rowClock(row, &hz);
    if (result < 0)
        return result;
    // A row of coarse count 0 holds 2303 - word 53 ticks as well.
    const double coarse = double(w49) * 65536 + w48;
    const double ticks = coarse * kTicksPerCoarse + kTickOffset - (hasProperty(53) ? w53 : 0);
    *exposureUs = int32_t(std::min<int64_t>(roundedUs(ticks, hz), INT32_MAX));
    return E_OK;
}

// Exchanges two 16-bit values with the camera, low byte first, in bytes 4-7 of command and answer.
// Both values are inputs and outputs: on success they are replaced by what the camera answered, on
// failure they keep their content. The caller chooses the error, so reads and writes report
// different codes.
int32_t CFrameFeaturesT27::gainCommand(uint8_t code, int32_t channel, uint16_t* value1, uint16_t* value2,
                                       int32_t error)
{
    if (channel != 1 && channel != 2)
        return CLASS_FAIL(E_FIRECAMV_INVALID_GAIN_DESTINATION);
    uint8_t command[8] = {code, uint8_t(channel), 0, 0, uint8_t(*value1), uint8_t(*value1 >> 8), uint8_t(*value2),
                          uint8_t(*value2 >> 8)};
    uint8_t answer[128] = {};
    const int32_t result = operateFireWireCommand(deviceGuid(), {command, sizeof command, 1000, false}, answer);
    // The answer counts only if it echoes the command code and carries status 0.
    if (result < 0 || answer[0] != code || answer[1] != 0)
        return CLASS_FAIL(error);
    *value1 = uint16_t(answer[4] | answer[5] << 8);
    *value2 = uint16_t(answer[6] | answer[7] << 8);
    return E_OK;
}

// Splits value 1 into the raw gain (low 10 bits) and the high bits above it: 0x04C8 gives raw 200
// and high bits 1.
int32_t CFrameFeaturesT27::readGainSetting(int32_t channel, GainSetting* setting)
{
    uint16_t value1 = 0, value2 = 0;
    const int32_t result = gainCommand(kGainRead, channel, &value1, &value2, E_FIRECAMV_READ_GAIN_FAILED);
    if (result < 0)
        return result;
    *setting = {value1 & 0x3FF, value1 >> 10, value2};
    return E_OK;
}

// Channel 2 holds the setting for factor 1.0, against which all gains are computed. It has to be
// read before maximumGain, writeGain or readGain is used.
int32_t CFrameFeaturesT27::readGainReference() { return readGainSetting(2, &m_reference); }

// Gain at raw 1023, capped by the camera's own limit. With a reference of 200 this is about 30.02.
// The extra 0.1 step keeps the maximum itself valid in writeGain, where it still rounds to 1023.
double CFrameFeaturesT27::maximumGain() const
{
    return std::min(std::pow(10.0, (1023 - m_reference.raw + 0.1) * kGainStep), m_camera->getMaxGain());
}

// The row is ignored because the gain command addresses the camera, not a row; the last frame
// written decides. With reference raw 200 and second value 100, gain 2.0 gives raw 368 and second
// value 200.
int32_t CFrameFeaturesT27::writeGain(int32_t, double gain)
{
    if (m_reference.raw < 0)
        return CLASS_FAIL(E_FIRECAMV_READ_GAIN_FAILED);
    // Written as a negation so that NaN is refused too.
    if (!(gain > 0))
        return CLASS_FAIL(E_FIRECAMV_GAIN_PARAM_MIN);
    const double raw = std::floor(std::log10(gain) * kGainPerDecade + m_reference.raw + 0.5);
    if (raw >= kRawGainLimit)
        return CLASS_FAIL(E_FIRECAMV_GAIN_PARAM_MAX);
    if (raw < m_reference.raw)
        return CLASS_FAIL(E_FIRECAMV_GAIN_PARAM_MIN);
    // An unchanged raw value saves the command. This relies on m_current matching the camera, so
    // it is updated only after a successful write.
    if (int32_t(raw) == m_current.raw)
        return E_OK;
    const int32_t second = int32_t(std::min(std::floor(m_reference.second * gain + 0.5), 1023.0));
    // Puts the reference's high bits back above the 10-bit raw value, as readGainSetting took them
    // apart.
    uint16_t value1 = uint16_t(int32_t(raw) + m_reference.highBits * 1024);
    uint16_t value2 = uint16_t(second);
    const int32_t result = gainCommand(kGainWrite, 1, &value1, &value2, E_FIRECAMV_WRITE_GAIN_FAILED);
    if (result < 0)
        return result;
    m_current.raw = int32_t(raw);
    m_current.second = second;
    m_camera->setOffsetValue(second);
    return E_OK;
}

// Asks the camera only while no current gain is known; afterwards the cached value answers. Raw
// 368 over a reference of 200 gives about 2.002, the gain as rounded to a raw step.
int32_t CFrameFeaturesT27::readGain(double* gain)
{
    if (m_current.raw < 0) {
        const int32_t result = readGainSetting(1, &m_current);
        if (result < 0)
            return result;
        m_camera->setOffsetValue(m_current.second);
    }
    *gain = std::pow(10.0, (m_current.raw - m_reference.raw) * kGainStep);
    return E_OK;
}

// Converts a ROI of the mode into start and end words. Image modes scale both axes by the summing
// factors; sensor-area modes multiply x but divide y by their factors. x is first rounded down and
// width up to even numbers.
int32_t CFrameFeaturesT27::writeRoi(int32_t row, const SImageModeParameter* mode, const Roi& roi)
{
    const SImageModeParameterT27* t27 = T27base::t27Mode(mode);
    if (!t27)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER_2);
    int32_t x = roi.x & ~1, y = roi.y, width = (roi.width + 1) & ~1, height = roi.height;
    const bool sensorArea = t27->useSensorArea != 0;
    if (sensorArea) {
        // Multiples of 4 keep the lines even after the division by 2: y 50 and height 100 become
        // 48 and 100, then 24 and 50, so the end word is 74.
        if (t27->furtherValues[1] == 2) {
            y &= ~3;
            height = (height + 3) & ~3;
        }
        const int32_t fx = std::max(t27->furtherValues[0], 1), fy = std::max(t27->furtherValues[1], 1);
        x *= fx;
        width *= fx;
        y /= fy;
        height /= fy;
    } else {
        x *= mode->summingX.value;
        width *= mode->summingX.value;
        y *= mode->summingY.value;
        height *= mode->summingY.value;
    }
    const int32_t words[4] = {x, y, x + width, y + height};
    // Remembered before the writes, so m_lastRoi holds the requested words even if one of them
    // fails.
    std::copy(words, words + 4, m_lastRoi);
    const uint8_t(&numbers)[4] = kRoiNumbers[sensorArea ? 1 : 0];
    int32_t result = E_OK;
    for (int i = 0; i < 4 && result >= 0; ++i)
        result = writeWord(row, numbers[i], uint32_t(words[i]));
    // Bit 0 of word 18 tells which of the two ROI word sets is in force. It is switched last, once
    // the chosen set is complete.
    if (result >= 0)
        result = writeBits(row, 18, sensorArea ? 1 : 0, 1);
    CLASS_CHECK(result);
    return result;
}

// Undoes the scaling of writeRoi, using the set that word 18 selects rather than the mode's
// useSensorArea. Start 24 and end 74 at a y factor of 2 give y 48 and height 100. Factors below 1
// count as 1 to keep the divisions valid, and roi is set only on success.
int32_t CFrameFeaturesT27::readRoi(int32_t row, const SImageModeParameter* mode, Roi* roi)
{
    const SImageModeParameterT27* t27 = T27base::t27Mode(mode);
    if (!t27 || !roi)
        return E_FIRECAMV_NULLPOINTER;
    uint32_t select = 0;
    int32_t result = readBits(row, 18, 1, &select);
    if (result < 0)
        return result;
    if (select > 1)
        return kOutsideWritableBits;
    const bool sensorArea = select == 1;
    const uint8_t(&numbers)[4] = kRoiNumbers[sensorArea ? 1 : 0];
    uint32_t words[4] = {};
    for (int i = 0; i < 4 && result >= 0; ++i)
        result = readWord(row, numbers[i], &words[i]);
    if (result < 0)
        return result;
    Roi r{int32_t(words[0]), int32_t(words[1]), int32_t(words[2]) - int32_t(words[0]),
          int32_t(words[3]) - int32_t(words[1])};
    if (sensorArea) {
        const int32_t fx = std::max(t27->furtherValues[0], 1), fy = std::max(t27->furtherValues[1], 1);
        r = {r.x / fx, r.y * fy, r.width / fx, r.height * fy};
    } else {
        const int32_t sx = std::max(mode->summingX.value, 1), sy = std::max(mode->summingY.value, 1);
        r = {r.x / sx, r.y / sy, r.width / sx, r.height / sy};
    }
    *roi = r;
    return E_OK;
}

// Mode 0 clears the enable bit 2 of word 28, any other mode sets it. Mode 2 writes code 0x10 to
// word 82.
int32_t CFrameFeaturesT27::writeTriggerInput(int32_t row, int32_t mode)
{
    if (mode < 0 || mode >= int32_t(std::size(kTriggerInputCodes)))
        return CLASS_FAIL(kUnsupportedValue);
    int32_t result = writeBits(row, 82, kTriggerInputCodes[mode], 0x7F);
    if (result >= 0)
        result = writeBits(row, 28, mode != 0 ? 0x4 : 0, 0x4);
    CLASS_CHECK(result);
    return result;
}

// Output 0 to 2 selects an entry of kTriggerOutputs. Output 1 in mode 3 writes 0x31 to word 92 and
// sets bit 12 of word 28; mode 0 still writes its code 0x01 but clears the enable bit.
int32_t CFrameFeaturesT27::writeTriggerOutput(int32_t row, int32_t output, int32_t mode)
{
    if (output < 0 || output > 2 || mode < 0 || mode >= int32_t(std::size(kTriggerOutputCodes)))
        return CLASS_FAIL(kUnsupportedValue);
    const auto& o = kTriggerOutputs[output];
    int32_t result = writeBits(row, o.property, kTriggerOutputCodes[mode], 0x3F);
    if (result >= 0)
        result = writeBits(row, o.enableProperty, mode != 0 ? o.enableBit : 0, o.enableBit);
    CLASS_CHECK(result);
    return result;
}

// The pattern occupies bits 3-4 of word 0, between the bits set up by readFramesFromCamera and the
// clock code.
int32_t CFrameFeaturesT27::writeTestPattern(int32_t row, int32_t value)
{
    if (value < 0 || value > 3)
        return CLASS_FAIL(kOutsideWritableBits);
    const int32_t result = writeBits(row, 0, uint32_t(value) << 3, 0x18);
    CLASS_CHECK(result);
    return result;
}

// Goes from list index to Hz to clock code, since the sensor's order may differ from kClocks. An
// entry of 24576000 Hz is code 2 and writes 0x40.
int32_t CFrameFeaturesT27::writeSensorFrequency(int32_t row, int32_t index)
{
    int32_t hz = 0;
    const int32_t code = frequency(index, &hz) < 0 ? -1 : clockCode(hz);
    if (code < 0)
        return CLASS_FAIL(kUnsupportedValue);
    const int32_t result = writeBits(row, 0, uint32_t(code) << 5, 0xE0);
    CLASS_CHECK(result);
    return result;
}

// The position is written before the three enable bits, so the scanner is not switched on with an
// old one. Disabling clears only those bits and keeps the position words.
int32_t CFrameFeaturesT27::writeScanner(int32_t row, int32_t x, int32_t y, bool enable)
{
    int32_t result = E_OK;
    if (enable) {
        result = writeWord(row, 50, uint32_t(x));
        if (result >= 0)
            result = writeWord(row, 51, uint32_t(y));
        if (result >= 0)
            result = writeWord(row, 60, 10000);
    }
    if (result >= 0)
        result = writeBits(row, 28, enable ? 0x38 : 0, 0x38);
    CLASS_CHECK(result);
    return result;
}

int32_t CFrameFeaturesT27::writeTransferWidth(int32_t row, int32_t bits)
{
    if (bits != 8 && bits != 16)
        return CLASS_FAIL(kUnsupportedValue);
    // Bits 14 and 15 are cleared along with the width bit for either width.
    const int32_t result = writeBits(row, 0, bits == 16 ? 0x100 : 0, 0xC100);
    CLASS_CHECK(result);
    return result;
}

// Accepts pure summing with equal factors, or vertical summing alone. The code is horizontal
// factor in the upper nibble and vertical in the lower, moved to the high byte: 2 x 2 gives 0x2200
// on model 0x17 and 0x1200 elsewhere. The caller must pass a valid mode.
int32_t CFrameFeaturesT27::writeBinning(int32_t row, const SImageModeParameter* mode, int32_t* binningY)
{
    const int32_t x = mode->summingX.value, y = mode->summingY.value;
    if (mode->subsamplingX.value != 1 || mode->subsamplingY.value != 1 || mode->averagingX.value != 1 ||
        mode->averagingY.value != 1 || (x != y && x != 1))
        return CLASS_FAIL(kUnsupportedValue);
    // Only the model 0x17 bins horizontally.
    const int32_t written = x == y && modelField() != 0x17 ? 1 : x;
    const uint32_t code = uint32_t((written << 4) | y) << 8;
    if (code & ~0xFF00u)
        return CLASS_FAIL(kOutsideWritableBits);
    const int32_t result = writeBits(row, 1, code, 0xFF00);
    if (!CLASS_CHECK(result))
        return result;
    *binningY = y;
    return E_OK;
}

// Decides from the device GUID and the property list, so the answer is the same for every row. It
// is called per row because the streaming bit 15 of word 2 must start cleared in each.
void CFrameFeaturesT27::updateStreamingCapability(int32_t row)
{
    const uint32_t nibble = uint32_t(deviceGuid() >> 12) & 0xF;
    m_streamingCapable = (vendorField() == kFireWireCompanyB && modelField() == 1) ||
                         (vendorField() == kFireWireCompanyA && (nibble == 8 || nibble == 9 || nibble == 15) &&
                          hasProperty(2));
    if (m_streamingCapable)
        CLASS_CHECK(writeBits(row, 2, 0, 0x8000));
}

// Streaming needs exactly one active frame, no trigger and a list repetition count other than 1 or
// 2. On a camera that cannot stream it returns an error and leaves on unset, so callers must check
// the result first.
int32_t CFrameFeaturesT27::isStreamingMode(bool anyTrigger, bool* on)
{
    if (!m_streamingCapable)
        return kUnsupportedValue;
    int32_t active = 0;
    for (int32_t i = 0; i < frameCount(); ++i)
        active += editedFrame(i).active ? 1 : 0;
    const int32_t repetitions = listRepetitions();
    *on = active == 1 && !anyTrigger && repetitions != 1 && repetitions != 2;
    return E_OK;
}

// Writes one frame into a row. The order matters at the start: the streaming state and the binning
// are found first because the exposure depends on both. After an error the remaining words are
// skipped, while those already written stay in the row.
int32_t CFrameFeaturesT27::writeFrameToRow(int32_t row, const FrameRecord& frame)
{
    const SImageModeParameter* mode = m_camera->findImageMode(frame.imageMode);
    const SImageModeParameterT27* t27 = T27base::t27Mode(mode);
    if (!t27)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    int32_t result = writeWord(row, 52, uint32_t(frame.repetitions));
    bool streaming = false;
    if (result >= 0) {
        const bool anyTrigger =
            frame.triggerInputMode != 0 || frame.triggerOutputMode[0] != 0 || frame.triggerOutputMode[2] != 0;
        if (CLASS_CHECK(isStreamingMode(anyTrigger, &streaming)))
            result = writeBits(row, 2, streaming ? 0x8000 : 0, 0x8000);
        else
            streaming = false;
    }
    int32_t binning = 1;
    if (result >= 0)
        result = writeBinning(row, mode, &binning);
    if (result >= 0)
        result = writeExposure(row, frame.exposureUs, frame.sensorFrequencyIndex, streaming, binning);
    if (result >= 0)
        result = writeGain(row, frame.gain);
    if (result >= 0)
        result = writeSensorFrequency(row, frame.sensorFrequencyIndex);
    if (result >= 0)
        result = writeTestPattern(row, frame.testPattern);
    if (result >= 0)
        result = writeScanner(row, frame.scannerX, frame.scannerY, frame.scannerEnable != 0);
    if (result >= 0)
        result = writeRoi(row, mode,
                          {frame.effectiveRoiX, frame.effectiveRoiY, frame.effectiveRoiWidth, frame.effectiveRoiHeight});
    if (result >= 0)
        result = writeTransferWidth(row, t27->transferBits);
    if (result >= 0)
        result = writeTriggerInput(row, frame.triggerInputMode);
    for (int32_t output = 0; output < 3 && result >= 0; ++output)
        result = writeTriggerOutput(row, output, frame.triggerOutputMode[output]);
    CLASS_CHECK(result);
    return result;
}

// These models can report binning limits that cover only the vertical nibble. writeBinning also
// sets the horizontal one, so 1 x 1 is 0x1100 and needs the wider mask 0xFF00. Limits other than
// exactly 0x100, 0xF00 and 0xF00 are left as they are.
int32_t CFrameFeaturesT27::fixBinningLimits()
{
    if (modelField() != 0x18 && !(vendorField() == kFireWireCompanyB && modelField() == 1))
        return E_OK;
    uint32_t minimum = 0, maximum = 0, mask = 0;
    if (getMinimum(1, &minimum) < 0 || getMaximum(1, &maximum) < 0 || getWritableMask(1, &mask) < 0)
        return CLASS_FAIL(E_FIRECAMV_FEATURE_VALUE_NOT_SUPPORTED);
    if (minimum == 0x100 && maximum == 0xF00 && mask == 0xF00)
        return setLimits(1, 0x1100, 0x1F00, 0xFF00);
    return E_OK;
}

// Builds minimum, maximum and default frames from the property limits, then sets up the list and
// loads it. The binning limits are corrected first because loading writes the default frame,
// binning included, to the rows.
int32_t CFrameFeaturesT27::initFrameListFromCamera()
{
    const int32_t rows = rowCount();
    int32_t result = fixBinningLimits();
    if (result < 0)
        return result;
    const SensorData& sensor = m_camera->sensorData();
    const int32_t frequencies = std::min(sensor.frequencyCount, SensorData::kMaxFrequencies);
    if (frequencies < 1)
        return CLASS_FAIL(kUnsupportedValue);
    // A tick lasts longest at the slowest clock, so the exposure limits are computed with it.
    const int32_t fMin = *std::min_element(sensor.frequencies, sensor.frequencies + frequencies);
    double ticksMin = 0, ticksMax = 0;
    result = tickLimits(&ticksMin, &ticksMax);
    if (result >= 0)
        result = readGainReference();
    const SImageModeParameter* mode0 = m_camera->findImageMode(0);
    if (result >= 0 && !mode0)
        result = E_FIRECAMV_NULLPOINTER;
    if (!CLASS_CHECK(result))
        return result;

    FrameRecord minimum, maximum, defaults;
    initFrameRecord(minimum, 0);
    initFrameRecord(maximum, 1);
    initFrameRecord(defaults, 2);
    // Gives the fallback when the query fails, even if the query changed v.
    auto limitOf = [&](uint8_t number, bool max, uint32_t fallback) {
        uint32_t v = fallback;
        if ((max ? getMaximum(number, &v) : getMinimum(number, &v)) < 0)
            v = fallback;
        return int32_t(v);
    };
    minimum.index = 0;
    maximum.index = std::max(rows - 1, 0);
    minimum.imageMode = 0;
    maximum.imageMode = int32_t(m_camera->imageModes().size()) - 1;
    minimum.active = 0;
    maximum.active = 1;
    minimum.repetitions = limitOf(52, false, 1);
    maximum.repetitions = limitOf(52, true, 255);
    defaults.repetitions = 1;
    // The 20 µs cover the largest dead time without streaming. 800 ticks at 12288000 Hz are 65.1
    // µs, so the minimum becomes 66 + 20 = 86, and 66 remain after the correction.
    minimum.exposureUs = int32_t(std::ceil(ticksMin * 1e6 / fMin)) + 20;
    maximum.exposureUs =
        int32_t(std::min<int64_t>({roundedUs(ticksMax, fMin), m_camera->getMaxExposureTimeUs(), INT32_MAX}));
    defaults.exposureUs = 2000;
    minimum.gain = 1.0;
    // Needs the gain reference read above.
    maximum.gain = maximumGain();
    defaults.gain = 1.0;
    minimum.sensorFrequencyIndex = 0;
    maximum.sensorFrequencyIndex = frequencies - 1;
    defaults.sensorFrequencyIndex = 0;
    minimum.testPattern = (limitOf(0, false, 0) >> 3) & 3;
    maximum.testPattern = (limitOf(0, true, 0) >> 3) & 3;
    minimum.scannerX = limitOf(50, false, 0);
    minimum.scannerY = limitOf(51, false, 0);
    maximum.scannerX = limitOf(50, true, 0);
    maximum.scannerY = limitOf(51, true, 0);
    defaults.scannerX = defaults.scannerY = 255;
    maximum.scannerEnable = 1;
    minimum.roiX = 0;
    minimum.roiY = limitOf(66, false, 0);
    maximum.roiX = limitOf(64, true, 0) - kMinimumRoi;
    maximum.roiY = limitOf(66, true, 0) - kMinimumRoi;
    defaults.roiX = defaults.roiY = 0;
    minimum.roiWidth = minimum.roiHeight = kMinimumRoi;
    maximum.roiWidth = limitOf(65, true, 0);
    maximum.roiHeight = limitOf(67, true, 0);
    // A mode without a ROI space of its own uses its result size.
    defaults.roiWidth = mode0->roiSpaceWidth.value ? mode0->roiSpaceWidth.value : mode0->resultWidth.value;
    defaults.roiHeight = mode0->roiSpaceHeight.value ? mode0->roiSpaceHeight.value : mode0->resultHeight.value;
    // writeFrameToRow takes the effective ROI, so the defaults need it as well.
    defaults.effectiveRoiX = defaults.roiX;
    defaults.effectiveRoiY = defaults.roiY;
    defaults.effectiveRoiWidth = defaults.roiWidth;
    defaults.effectiveRoiHeight = defaults.roiHeight;

    // A camera without rows gets no frame list, which counts as success.
    if (rows == 0)
        return E_OK;
    FrameListSetup setup;
    setup.frameCount = rows;
    setup.minimum = &minimum;
    setup.maximum = &maximum;
    setup.frameTemplate = &defaults;
    setup.minimumRoiWidth = kMinimumRoi;
    setup.minimumRoiHeight = kMinimumRoi;
    setup.featureIds = {ParameterIdFrameFeaturesImageMode,      ParameterIdFrameFeaturesRepetitions,
                        ParameterIdFrameFeaturesActive,         ParameterIdFrameFeaturesExposureTimeUsec,
                        ParameterIdFrameFeaturesGain,           ParameterIdFrameFeaturesSensorFrequencyIndex,
                        ParameterIdFrameFeaturesTestPattern,    ParameterIdFrameFeaturesRoiStartX,
                        ParameterIdFrameFeaturesRoiStartY,      ParameterIdFrameFeaturesRoiWidth,
                        ParameterIdFrameFeaturesRoiHeight,      ParameterIdFrameFeaturesScannerPosX,
                        ParameterIdFrameFeaturesScannerPosY,    ParameterIdFrameFeaturesScannerEnable};
    result = setFrameList(setup);
    // The list comes first, since loading is bounded by frameCount() and fills the edited frames.
    if (result >= 0)
        result = readFramesFromCamera(defaults);
    if (result >= 0)
        result = setFeatureIds({ParameterIdFrameFeaturesExposureTimeUsec, ParameterIdFrameFeaturesGain,
                                ParameterIdFrameFeaturesTestPattern, ParameterIdFrameFeaturesRoiStartX,
                                ParameterIdFrameFeaturesRoiStartY, ParameterIdFrameFeaturesTriggerInputMode,
                                ParameterIdFrameFeaturesTriggerOutputModeT1, ParameterIdFrameFeaturesTriggerOutputModeT2,
                                ParameterIdFrameFeaturesTriggerOutputModeT3});
    CLASS_CHECK(result);
    return result;
}

// Despite its name this first overwrites the rows: one pass sets fixed bits and writes the
// defaults, and a second reads the rows into the edited frames. An error in the first pass ends
// the method. In the second, a failed read only costs that one field, and the method still returns
// E_OK.
int32_t CFrameFeaturesT27::readFramesFromCamera(const FrameRecord& defaults)
{
    const int32_t rows = std::min(rowCount(), frameCount());
    for (int32_t r = 0; r < rows; ++r) {
        // The mask leaves out bits 3-8, 14 and 15, which belong to the test pattern, clock and
        // transfer width writers.
        int32_t result = writeBits(r, 0, 0x200, 0x3E07);
        if (result >= 0) {
            // Has to precede writeFrameToRow, which relies on m_streamingCapable.
            updateStreamingCapability(r);
            result = writeBits(r, 18, 0, 1);
        }
        if (result >= 0)
            result = writeBits(r, 24, 0x20, 0x20);
        if (result >= 0)
            result = writeBits(r, 27, 0x10, 0x10);
        if (result >= 0)
            result = writeBits(r, 29, 0x4, 0x4);
        if (result >= 0)
            result = writeFrameToRow(r, defaults);
        if (!CLASS_CHECK(result))
            return result;
    }
    const SImageModeParameter* mode = m_camera->findImageMode(defaults.imageMode);
    const SensorData& sensor = m_camera->sensorData();
    for (int32_t j = 0; j < rows; ++j) {
        FrameRecord& frame = editedFrames()[j];
        frame.index = j;
        frame.imageMode = defaults.imageMode;
        frame.active = 0;
        uint32_t word = 0;
        frame.repetitions = CLASS_CHECK(readWord(j, 52, &word)) ? int32_t(word) : 1;
        int32_t hz = 0;
        if (CLASS_CHECK(rowClock(j, &hz))) {
            // The row stores a clock code, the frame an index into the sensor's list, so the clock
            // is looked up by its Hz value. If it is not listed, the index stays as it was.
            const int32_t* found = std::find_if(sensor.frequencies, sensor.frequencies + sensor.frequencyCount,
                                                [&](int32_t f) { return f == hz; });
            if (found != sensor.frequencies + sensor.frequencyCount)
                frame.sensorFrequencyIndex = int32_t(found - sensor.frequencies);
            else
                CLASS_CHECK(E_FIRECAMV_FEATURE_VALUE_NOT_SUPPORTED);
        }
        int32_t us = 0;
        if (CLASS_CHECK(readExposure(j, &us)))
            frame.exposureUs = us;
        // A gain the camera does not report leaves the frame's gain as it was.
        double gain = 0;
        // Gain is cached for the whole camera, so all rows receive the same value.
        if (CLASS_CHECK(readGain(&gain)))
            frame.gain = gain;
        frame.testPattern = CLASS_CHECK(readWord(j, 0, &word)) ? int32_t((word >> 3) & 3) : 0;
        // -1 marks a scanner position that could not be read.
        frame.scannerX = CLASS_CHECK(readWord(j, 50, &word)) ? int32_t(word) : -1;
        frame.scannerY = CLASS_CHECK(readWord(j, 51, &word)) ? int32_t(word) : -1;
        Roi roi{};
        if (CLASS_CHECK(readRoi(j, mode, &roi))) {
            frame.roiX = roi.x;
            frame.roiY = roi.y;
            frame.roiWidth = roi.width;
            frame.roiHeight = roi.height;
        }
    }
    return E_OK;
}

// After the base class has fitted the ROIs, the clock follows from the image mode: index 1 for
// compressed modes, 0 for the others. An index set earlier in these frames is replaced.
int32_t CFrameFeaturesT27::fitFrameRois(int32_t first, int32_t count)
{
    const int32_t result = CFrameFeaturesFireCamV::fitFrameRois(first, count);
    if (result < 0)
        return result;
    for (int32_t i = std::max(first, 0); i < std::min(first + count, frameCount()); ++i) {
        const SImageModeParameterT27* t27 = T27base::t27Mode(m_camera->findImageMode(editedFrame(i).imageMode));
        if (t27)
            editedFrames()[i].sensorFrequencyIndex = t27->compressed ? 1 : 0;
    }
    return E_OK;
}

// Falls back to 2 without T27 mode data. Steps are at least 1, so the remainders in alignRoi and
// checkRoi never divide by zero.
int32_t CFrameFeaturesT27::roiSteps(const SImageModeParameter* mode, int32_t* x, int32_t* y) const
{
    const SImageModeParameterT27* t27 = T27base::t27Mode(mode);
    *x = t27 ? std::max(t27->alignX, 1) : 2;
    *y = t27 ? std::max(t27->alignY, 1) : 2;
    return E_OK;
}

// Rounds the start down and the size up. With steps of 4, x 10 and width 10 become 8 and 12.
int32_t CFrameFeaturesT27::alignRoi(Roi* roi, const SImageModeParameter* mode)
{
    if (!roi)
        return kRoiNull;
    int32_t ax = 2, ay = 2;
    roiSteps(mode, &ax, &ay);
    roi->x -= roi->x % ax;
    roi->y -= roi->y % ay;
    roi->width = (roi->width + ax - 1) / ax * ax;
    roi->height = (roi->height + ay - 1) / ay * ay;
    return E_OK;
}

// Only tests and changes nothing; a ROI that went through alignRoi with the same mode passes.
int32_t CFrameFeaturesT27::checkRoi(const Roi* roi, const SImageModeParameter* mode)
{
    if (!roi)
        return kRoiNull;
    int32_t ax = 2, ay = 2;
    roiSteps(mode, &ax, &ay);
    if (roi->x % ax || roi->y % ay || roi->width % ax || roi->height % ay)
        return kRoiNotAligned;
    return E_OK;
}
