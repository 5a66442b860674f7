// The format conversion step: its output-format and in-place tables and its sample conversions.
#include "poststepfixture.h"
#include "processing/postprocessing/postprocessingformatconversion.h"

#include <string>

namespace {

// An earlier frame left output format 5 behind; rows without an entry keep it.
constexpr int32_t kEarlier = 5;
constexpr int32_t kRefused = -6001;

// One combination of input format, grey flag and requested format, with what the step must report
// after setInput.
struct FormatRow
{
    int32_t input;
    bool greyFromColour;
    int32_t requested;
    int32_t output;  // kRefused: setInput fails
    // Not looked at for refused rows, since the test returns before that check.
    bool inPlace;
};

class ConversionFormats : public PostStepFixture, public testing::WithParamInterface<FormatRow>
{
};

TEST_P(ConversionFormats, OutputFormatAndInPlace)
{
    const FormatRow row = GetParam();
    PostProcessingFormatConversion step(&adapter);
    entry().requestedFormat = row.requested;
    entry().greyFromColour = row.greyFromColour;
    ASSERT_EQ(step.configure(job), 0);
    // This first call plants a known state: format 5 at 8 x 4. The row's own call uses 6 x 2, so
    // the checks can tell which of the two calls the reported format and size come from.
    ASSERT_EQ(step.setInput(kEarlier, 8, 4), 0);
    const int32_t answer = step.setInput(row.input, 6, 2);
    // A refusal must leave the step as the first call set it, so the expected values are format 5
    // and 8 x 4, not anything from the row.
    if (row.output == kRefused) {
        EXPECT_EQ(answer, kRefused);
        EXPECT_EQ(step.inputFormat(), kEarlier);
        EXPECT_EQ(step.getOutputFormat(), kEarlier);
        int32_t w = 0, h = 0;
        step.getOutputSize(&w, &h);
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 4);
        return;
    }
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(step.getOutputFormat(), row.output);
    EXPECT_EQ(step.worksInPlace(), row.inPlace);
    int32_t w = 0, h = 0;
    step.getOutputSize(&w, &h);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 2);
}

// In place is expected where the layout stays the same (5, 6, 7, 11 and 12 to themselves) and for
// 12 to 11, where each result is smaller than its source sample. Swapping red and blue (7 to 6),
// widening (11 to 12), leaving the planes of format 10 and raw input all need a second buffer. The
// grey flag matters too: input 10 with request 2 gives format 7 without it, but has no entry with
// it and keeps 5.
const FormatRow kFormatRows[] = {
    {1, false, 1, 1, false},   {3, false, 6, 3, false},   {5, false, 8, 5, true},     {6, false, 7, 6, true},
    {2, false, 1, 1, false},   {4, false, 6, 3, false},   {7, true, 4, 11, false},    {7, false, 7, 6, false},
    {7, false, 8, 5, false},   {7, false, 2, 7, true},    {7, false, 3, 7, true},     {10, true, 4, 11, false},
    {10, true, 5, 12, false},  {10, true, 2, kEarlier, false}, {10, false, 2, 7, false}, {10, false, 3, 8, false},
    {10, false, 7, 6, false},  {10, false, 8, 5, false},  {10, false, 4, kEarlier, false}, {11, false, 4, 11, true},
    {11, false, 5, 12, false}, {11, false, 2, kEarlier, false}, {12, false, 4, 11, true},   {12, false, 5, 12, true},
    {8, false, 3, kRefused, false}, {9, false, 2, kRefused, false}, {0, false, 2, kRefused, false},
    {13, false, 2, kRefused, false},
};

// Input, grey flag and request together make the name, so two rows that share all three would
// clash; GoogleTest wants each name in a suite to be unique.
std::string formatRowName(const testing::TestParamInfo<FormatRow>& info)
{
    const FormatRow& r = info.param;
    return "In" + std::to_string(r.input) + (r.greyFromColour ? "_GreyFromColour" : "") + "_Asked"
           + std::to_string(r.requested);
}

INSTANTIATE_TEST_SUITE_P(Table, ConversionFormats, testing::ValuesIn(kFormatRows), formatRowName);

// Raw samples to 16 bits, with and without a linearisation table.
struct RawRow
{
    const char* name;
    // Above 8 the samples are stored as 16-bit values and enter as format 1; up to 8 they are
    // single bytes and enter as format 2.
    int32_t bits;
    int32_t tableBits;  // 0: no table
    std::vector<uint16_t> samples;
    // Used for the image and for the black lines alike, as both must go through the same table and
    // the same widening.
    std::vector<uint16_t> expected;
};

class RawWidening : public PostStepFixture, public testing::WithParamInterface<RawRow>
{
};

TEST_P(RawWidening, SamplesAndBlackLinesTo16Bits)
{
    const RawRow& row = GetParam();
    const int32_t n = static_cast<int32_t>(row.samples.size());
    const bool wide = row.bits > 8;
    ASSERT_EQ(raw.createImage(n, 1, row.bits, 0, nullptr), 0);
    std::vector<uint8_t> table;
    if (row.tableBits) {
        // Entry i is 3i + 1 at the table's depth.
        table.resize(256 * (row.tableBits > 8 ? 2 : 1));
        // The 16-bit table peaks at 3 * 255 + 1 = 766, well within 12 bits. The byte table holds i
        // / 2 instead, at most 127, which fits the 7 bits its row declares.
        for (int i = 0; i < 256; ++i) {
            if (row.tableBits > 8)
                reinterpret_cast<uint16_t*>(table.data())[i] = static_cast<uint16_t>(3 * i + 1);
            else
                table[i] = static_cast<uint8_t>(i / 2);
        }
        ASSERT_EQ(raw.linearizationLut().configure(table.data(), 256, 8, row.tableBits, 2), 0);
    }
    for (int32_t i = 0; i < n; ++i) {
        if (wide)
            static_cast<uint16_t*>(raw.getPixelData())[i] = row.samples[i];
        else
            static_cast<uint8_t*>(raw.getPixelData())[i] = static_cast<uint8_t>(row.samples[i]);
    }
    // The black lines: the same samples in two rows.
    std::vector<uint8_t> lines(2 * n * (wide ? 2 : 1));
    // The rows are packed without padding, so the second one starts n samples after the first.
    for (int32_t k = 0; k < 2; ++k)
        std::memcpy(lines.data() + k * n * (wide ? 2 : 1), raw.getPixelData(), n * (wide ? 2 : 1));
    ASSERT_EQ(raw.setBlackLines(lines.data(), 2), 0);
    // A planted value: without a table it must survive the step, and with one it must be replaced
    // by the table's depth, such as 12.
    result.info().sensorBits = 14;

    PostProcessingFormatConversion step(&adapter);
    entry().requestedFormat = 1;
    ASSERT_EQ(step.configure(job), 0);
    ASSERT_EQ(step.setInput(wide ? 1 : 2, n, 1), 0);
    // The step reads its pixels from this copy through the bound buffer, while the table and the
    // black lines belong to the raw frame that configure reached through the job.
    std::vector<uint8_t> input(static_cast<const uint8_t*>(raw.getPixelData()),
                               static_cast<const uint8_t*>(raw.getPixelData()) + n * (wide ? 2 : 1));
    std::vector<uint8_t> output(2 * n);
    ASSERT_EQ(step.bind(&buffer(input), &buffer(output)), 0);
    ASSERT_EQ(step.execute(), 0);

    const auto* got = reinterpret_cast<const uint16_t*>(output.data());
    EXPECT_EQ(std::vector<uint16_t>(got, got + n), row.expected);
    ASSERT_EQ(result.blackLineSize(), 2 * n);
    EXPECT_EQ(result.blackLineRows(), 2);
    // Comparing the second row shows that the conversion went past the first one and kept the rows
    // n samples apart.
    EXPECT_EQ(std::vector<uint16_t>(result.blackLines() + n, result.blackLines() + 2 * n), row.expected);
    EXPECT_EQ(result.info().sensorBits, row.tableBits ? row.tableBits : 14);
}

// Widening fills the low bits with the top ones: 2048 at 12 bits gives 2048 << 4 = 32768 plus 2048
// >> 8 = 8, so 32776, and full scale 4095 reaches 65535. With Table12, sample 255 first becomes
// 766, then 766 << 4 = 12256 plus 766 >> 8 = 2, so 12258.
const RawRow kRawRows[] = {
    {"Bits12", 12, 0, {0, 1, 2048, 4095}, {0, 16, 32776, 65535}},
    {"Bits8", 8, 0, {0, 1, 128, 255}, {0, 257, 32896, 65535}},
    {"Bits10", 10, 0, {0, 1, 512, 1023}, {0, 64, 32800, 65535}},
    {"Bits16", 16, 0, {0, 1, 40000, 65535}, {0, 1, 40000, 65535}},
    // Below half the target depth only the shift: no replicated low bits.
    {"Bits4", 4, 0, {0, 1, 15}, {0, 0x1000, 0xF000}},
    // Table of 12-bit values 3i + 1, widened like samples.
    {"Table12", 8, 12, {0, 1, 255}, {16, 64, 12258}},
    // Table of 7-bit values i / 2: only the shift by 9.
    {"Table7", 8, 7, {0, 3, 255}, {0, 1 << 9, 127 << 9}},
};

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Depths, RawWidening, testing::ValuesIn(kRawRows),
                         [](const testing::TestParamInfo<RawRow>& info) { return std::string(info.param.name); });

// A 4-bit frame is stored in bytes, so a sample can be 200 although the table ends at index 15.
// Such a sample must take entry 15, which is 255 and widens to 65535, instead of reading past the
// table. Sample 1 takes 17, widened to 17 * 257 = 4369.
TEST_F(PostStepFixture, SamplesBeyondAShortTableTakeItsLastEntry)
{
    ASSERT_EQ(raw.createImage(3, 1, 4, 0, nullptr), 0);
    const uint8_t table[16] = {0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255};
    ASSERT_EQ(raw.linearizationLut().configure(table, 16, 4, 8, 2), 0);
    PostProcessingFormatConversion step(&adapter);
    entry().requestedFormat = 1;
    step.configure(job);
    ASSERT_EQ(step.setInput(2, 3, 1), 0);
    std::vector<uint8_t> input = {1, 15, 200}, output(6, 0);
    ASSERT_EQ(step.bind(&buffer(input), &buffer(output)), 0);
    ASSERT_EQ(step.execute(), 0);
    const auto* got = reinterpret_cast<const uint16_t*>(output.data());
    EXPECT_EQ(std::vector<uint16_t>(got, got + 3), (std::vector<uint16_t>{17 * 257, 65535, 65535}));
}

// After a development in place on the raw samples, the conversion is the first step and the
// only one to copy: bound to two buffers it moves the image although it reports in place.
TEST_F(PostStepFixture, InPlaceConversionBoundToTwoBuffersCopies)
{
    for (const int32_t format : {11, 12}) {
        // The library's maximum matches the format's full depth, 8 or 16 bits, so no rescaling
        // takes place and the output must equal the input byte for byte.
        adapter.setLibraryMaximum(format == 11 ? 255 : 65535);
        PostProcessingFormatConversion step(&adapter);
        entry().requestedFormat = format == 11 ? 4 : 5;
        step.configure(job);
        ASSERT_EQ(step.setInput(format, 2, 1), 0);
        ASSERT_TRUE(step.worksInPlace());
        std::vector<uint8_t> input = {1, 2, 3, 4}, output(4, 0);
        ASSERT_EQ(step.bind(&buffer(input), &buffer(output)), 0);
        ASSERT_EQ(step.execute(), 0);
        // Two pixels take two bytes in format 11 and four in format 12; for format 11 the rest of
        // the output is not compared.
        const std::size_t bytes = format == 11 ? 2 : 4;
        EXPECT_EQ(std::vector<uint8_t>(output.begin(), output.begin() + bytes),
                  std::vector<uint8_t>(input.begin(), input.begin() + bytes))
            << "format " << format;
    }
}

// setBlackLines is never called on this frame. The step must still succeed and leave the result
// with a null pointer and size 0.
TEST_F(PostStepFixture, FrameWithoutBlackLinesGivesTheImageNone)
{
    ASSERT_EQ(raw.createImage(2, 1, 12, 0, nullptr), 0);
    PostProcessingFormatConversion step(&adapter);
    entry().requestedFormat = 1;
    step.configure(job);
    step.setInput(1, 2, 1);
    std::vector<uint8_t> input(4, 0), output(4, 0);
    ASSERT_EQ(step.bind(&buffer(input), &buffer(output)), 0);
    EXPECT_EQ(step.execute(), 0);
    EXPECT_EQ(result.blackLines(), nullptr);
    EXPECT_EQ(result.blackLineSize(), 0);
}

// Developed colour and grey into the asked layouts, at the library's depth b.
struct LayoutRow
{
    const char* name;
    int32_t input;
    // Grey from format 7 is the mean of the three channels, rounded down: (10 + 20 + 31) / 3 gives
    // 20 and (255 + 255 + 254) / 3 gives 254. From format 10 it is the green plane alone, so red
    // 4095, green 2048 and blue 160 give 2048 >> 4 = 128.
    bool greyFromColour;
    int32_t requested;
    int32_t maximum;  // block 6000's maximum: b is the bits it needs
    std::vector<uint16_t> pixels;   // two pixels, in the input's layout
    std::vector<uint16_t> expected; // in the output's layout (bytes or 16-bit samples)
};

class LayoutConversion : public PostStepFixture, public testing::WithParamInterface<LayoutRow>
{
};

TEST_P(LayoutConversion, TwoPixels)
{
    const LayoutRow& row = GetParam();
    adapter.setLibraryMaximum(row.maximum);
    PostProcessingFormatConversion step(&adapter);
    entry().requestedFormat = row.requested;
    entry().greyFromColour = row.greyFromColour;
    step.configure(job);
    ASSERT_EQ(step.setInput(row.input, 2, 1), 0);
    const int32_t inBytes = ProcessingFormat::bytesPerPixel(row.input);
    const int32_t outFormat = step.getOutputFormat();
    // The rows hold every value as 16 bits; these two flags decide whether a value is packed and
    // read back as a 16-bit sample or as one byte.
    const bool in16 = row.input == 10 || row.input == 12;
    const bool out16 = outFormat == 8 || outFormat == 12;
    std::vector<uint8_t> input(2 * inBytes);
    for (std::size_t i = 0; i < row.pixels.size(); ++i) {
        if (in16)
            reinterpret_cast<uint16_t*>(input.data())[i] = row.pixels[i];
        else
            input[i] = static_cast<uint8_t>(row.pixels[i]);
    }
    // The fill makes unwritten output visible: a skipped byte, alpha included, reads as 170, a
    // value that no row expects.
    std::vector<uint8_t> separate(2 * ProcessingFormat::bytesPerPixel(outFormat), 0xAA);
    ProcessingBuffer& in = buffer(input);
    // A step that reports in place gets the same buffer twice, so a source sample overwritten
    // before it is read would spoil the result.
    ProcessingBuffer& out = step.worksInPlace() ? in : buffer(separate);
    ASSERT_EQ(step.bind(&in, &out), 0);
    ASSERT_EQ(step.execute(), 0);
    const std::vector<uint8_t>& written = step.worksInPlace() ? input : separate;
    std::vector<uint16_t> got;
    for (std::size_t i = 0; i < row.expected.size(); ++i)
        got.push_back(out16 ? reinterpret_cast<const uint16_t*>(written.data())[i] : written[i]);
    EXPECT_EQ(got, row.expected);
}

// Planes of format 10 are R R, G G, B B for the two pixels.
const LayoutRow kLayoutRows[] = {
    {"Rgb8ToBgra", 7, false, 8, 255, {10, 20, 30, 40, 50, 60}, {30, 20, 10, 255, 60, 50, 40, 255}},
    {"Rgb8ToBgr", 7, false, 7, 255, {10, 20, 30, 40, 50, 60}, {30, 20, 10, 60, 50, 40}},
    {"Rgb8Kept", 7, false, 2, 255, {10, 20, 30, 40, 50, 60}, {10, 20, 30, 40, 50, 60}},
    {"Rgb8ToGreyMean", 7, true, 4, 255, {10, 20, 31, 255, 255, 254}, {20, 254}},
    {"Planes12ToBgra", 10, false, 8, 4095, {4095, 16, 2048, 32, 160, 48}, {10, 128, 255, 255, 3, 2, 1, 255}},
    {"Planes12ToBgr", 10, false, 7, 4095, {4095, 16, 2048, 32, 160, 48}, {10, 128, 255, 3, 2, 1}},
    {"Planes12ToRgb", 10, false, 2, 4095, {4095, 16, 2048, 32, 160, 48}, {255, 128, 10, 1, 2, 3}},
    {"Planes12ToRgb16", 10, false, 3, 4095, {4095, 16, 2048, 32, 160, 48},
     {65535, 32776, 2560, 256, 512, 768}},
    {"Planes12GreyTakesGreen8", 10, true, 4, 4095, {4095, 16, 2048, 32, 160, 48}, {128, 2}},
    {"Planes12GreyTakesGreen16", 10, true, 5, 4095, {4095, 16, 2048, 32, 160, 48}, {32776, 512}},
    // A library depth below 8 widens to 8 bits rather than shifting by a negative amount.
    {"Planes4ToRgb", 10, false, 2, 15, {15, 1, 8, 2, 4, 3}, {255, 136, 68, 17, 34, 51}},
    {"Grey6To8", 11, false, 4, 63, {63, 1}, {255, 4}},
    {"Grey6To16", 11, false, 5, 63, {63, 1}, {64512, 1024}},
    {"Grey12To16", 12, false, 5, 4095, {4095, 1}, {65535, 16}},
    {"Grey16Kept", 12, false, 5, 65535, {40000, 1}, {40000, 1}},
};

// The rows cover each way of changing depth. Narrowing only shifts: 160 at 12 bits becomes 160 >>
// 4 = 10. Widening from at least half the target depth repeats bits: 63 at 6 bits becomes 63 << 2
// = 252 plus 63 >> 4 = 3, so 255. Below half it only shifts, so the same 63 becomes 63 << 10 =
// 64512 at 16 bits and falls short of 65535.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutConversion, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<LayoutRow>& info) { return std::string(info.param.name); });

} // namespace
