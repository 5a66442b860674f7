// The HDR and orientation steps, buffer binding, and the steps chained as the processing thread
// chains them.
#include "poststepfixture.h"
#include "processing/postprocessing/postprocessingformatconversion.h"
#include "processing/postprocessing/postprocessingorientation.h"
#include "processing/postprocessing/postprocessingprocesslib.h"

#include <string>

namespace {

// The id comes from the step's own class, so the pipelines the tests build and the function the
// step looks for cannot drift apart.
constexpr int32_t kHdr = PostProcessingProcessLib::kHdrFunction;

// Puts the HDR function into the facade's pipelines, as a default set that has it does.
void addHdrStage(FacadeAdapter& adapter)
{
    // Each of the four pipelines gets the same five stage slots, with the HDR function in the
    // second.
    for (int32_t block : {1000, 1002, 2000, 2001}) {
        const int stages[] = {1, kHdr, 0, 0, 0};
        adapter.facade.SetzeParameter(block, stages, nullptr);
    }
    // A fatal assertion leaves only this helper; the test that called it carries on, so this
    // failure shows up beside later ones.
    ASSERT_TRUE(adapter.hasProcessingFunction(kHdr));
}

// Reads back what the facade holds for the HDR function: integer 0 is the smooth field size,
// double 0 the colour gamma and double 1 the weight.
void readHdrValues(FacadeAdapter& adapter, int* smooth, double* gamma, double* weight)
{
    // The call takes no length, so both arrays are passed at the full 256 entries used wherever
    // these values are read or written here.
    int ints[256] = {};
    double doubles[256] = {};
    adapter.facade.HoleFunktionsParameter(kHdr, 0, ints, doubles);
    *smooth = ints[0];
    *gamma = doubles[0];
    *weight = doubles[1];
}

TEST_F(PostStepFixture, HdrStepIsActiveOnlyWithItsFunction)
{
    PostProcessingProcessLib without(&adapter);
    // The mask starts with a foreign bit set, so the test sees both that an inactive step adds
    // nothing and that an active one keeps what was there.
    int32_t mask = 1;
    EXPECT_EQ(without.init(mask), 0);
    EXPECT_FALSE(without.active());
    EXPECT_EQ(mask, 1);

    // The first step was initialised before the function existed; a second one is needed to see
    // the other answer.
    addHdrStage(adapter);
    PostProcessingProcessLib with(&adapter);
    EXPECT_EQ(with.init(mask), 0);
    EXPECT_TRUE(with.active());
    // The step ORs in its bit 4: 1 becomes 5, not 4.
    EXPECT_EQ(mask, 1 | 4);
}

// An HDR step initialised on a facade whose pipelines hold the HDR function, HDR on.
class HdrFixture : public PostStepFixture
{
protected:
    void SetUp() override
    {
        // The member step is already constructed when SetUp runs, but init asks for the function,
        // so the stage must be in the pipelines before init is called.
        addHdrStage(adapter);
        int32_t mask = 0;
        ASSERT_EQ(step.init(mask), 0);
        entry().values.state.highDynamicRange = true;
        entry().requestedFormat = 2;
    }

    PostProcessingProcessLib step{&adapter};
};

// One combination of the HDR switch and the requested output format, with the answer expected from
// enabled().
struct HdrRow
{
    bool hdrOn;
    int32_t requested;
    bool enabled;
};

class HdrEnabling : public HdrFixture, public testing::WithParamInterface<HdrRow>
{
};

TEST_P(HdrEnabling, EnabledOnlyForDevelopedOutput)
{
    // Replaces the values SetUp chose; configure must come afterwards, because it is what reads
    // the entry.
    entry().values.state.highDynamicRange = GetParam().hdrOn;
    entry().requestedFormat = GetParam().requested;
    ASSERT_EQ(step.configure(job), 0);
    EXPECT_EQ(step.enabled(), GetParam().enabled);
    // A step that is not enabled has nothing to write, so it may share one buffer for input and
    // output; an enabled one needs two.
    EXPECT_EQ(step.worksInPlace(), !GetParam().enabled);
}

// Formats 1 and 6 stay off although HDR is on, and format 2 appears with the switch both off and
// on, so each condition is seen to matter by itself.
const HdrRow kHdrRows[] = {{true, 1, false}, {true, 6, false}, {false, 2, false}, {true, 2, true},
                           {true, 4, true},  {true, 8, true}};

INSTANTIATE_TEST_SUITE_P(Outputs, HdrEnabling, testing::ValuesIn(kHdrRows),
                         [](const testing::TestParamInfo<HdrRow>& info) {
                             // Builds names such as HdrOff_Output2. Test names must be unique
                             // within the suite, which holds because no pair of switch and format
                             // repeats.
                             return std::string(info.param.hdrOn ? "HdrOn" : "HdrOff") + "_Output"
                                    + std::to_string(info.param.requested);
                         });

// The step compares with the values it wrote last, not with what the facade holds now.
TEST_F(HdrFixture, HdrValuesReachTheFacadeOnlyWhenChanged)
{
    auto& state = entry().values.state;
    state.hdrWeight = 0.3;
    state.hdrColorGamma = 0.6;
    state.hdrSmoothFieldSize = 5;
    ASSERT_EQ(step.configure(job), 0);
    int smooth = 0;
    double gamma = 0, weight = 0;
    readHdrValues(adapter, &smooth, &gamma, &weight);
    EXPECT_EQ(smooth, 5);
    EXPECT_DOUBLE_EQ(gamma, 0.6);
    EXPECT_DOUBLE_EQ(weight, 0.3);

    // Someone else writes the function's values; unchanged step values leave them alone.
    int ints[256] = {};
    double doubles[256] = {};
    adapter.facade.HoleFunktionsParameter(kHdr, 0, ints, doubles);
    // 9 differs from the step's 5, so a needless write by the next configure would show.
    ints[0] = 9;
    adapter.facade.SetzeFunktionsParameter(kHdr, 0, ints, doubles);
    ASSERT_EQ(step.configure(job), 0);
    readHdrValues(adapter, &smooth, &gamma, &weight);
    EXPECT_EQ(smooth, 9);

    // Changing the weight alone sends the whole set again, which is why the smooth field size
    // returns from 9 to 5.
    state.hdrWeight = 0.4;
    ASSERT_EQ(step.configure(job), 0);
    readHdrValues(adapter, &smooth, &gamma, &weight);
    EXPECT_EQ(smooth, 5);
    EXPECT_DOUBLE_EQ(weight, 0.4);
}

// Input and output format of one run and the code execute must answer; the name becomes the test's
// name.
struct HdrRunRow
{
    const char* name;
    int32_t input;
    int32_t output;
    int32_t answer;
};

class HdrRun : public HdrFixture, public testing::WithParamInterface<HdrRunRow>
{
};

TEST_P(HdrRun, FormatChecks)
{
    // SetUp left HDR on with output format 2, so the step is enabled and every row reaches the
    // format checks in execute.
    ASSERT_EQ(step.configure(job), 0);
    ASSERT_EQ(step.setInput(GetParam().input, 4, 2), 0);
    step.setOutputFormat(GetParam().output);
    // 48 bytes hold a 4 x 2 image with three 16-bit samples a pixel, the largest layout among the
    // rows, so no row fails for lack of room.
    std::vector<uint8_t> a(4 * 2 * 6), b(4 * 2 * 6);
    ASSERT_EQ(step.bind(&buffer(a), &buffer(b)), 0);
    EXPECT_EQ(step.execute(), GetParam().answer) << "facade answered " << adapter.lastLibraryAnswer;
}

// The 7 to 6 row differs in format and gets -5901; equal but unsupported formats get -5902.
const HdrRunRow kHdrRunRows[] = {
    {"RawInputPasses", 1, 1, 0},
    {"DifferentFormats", 7, 6, -5901},
    {"Format8Unsupported", 8, 8, -5902},
    {"Format9Unsupported", 9, 9, -5902},
    {"Grey16", 12, 12, 0},
    // The facade refuses these runs here: its answer comes back through the adapter's map.
    {"Planes16Refused", 10, 10, -5702},
    {"Grey8Refused", 11, 11, -5702},
    {"Rgb8Refused", 7, 7, -5702},
    {"Bgra8Refused", 5, 5, -5702},
};

INSTANTIATE_TEST_SUITE_P(Cases, HdrRun, testing::ValuesIn(kHdrRunRows),
                         [](const testing::TestParamInfo<HdrRunRow>& info) { return std::string(info.param.name); });

// Whether one buffer may serve both sides depends on the configured orientation, so the same step
// refuses it first and accepts it after being configured again.
TEST_F(PostStepFixture, StepThatCopiesRefusesOneBufferForBoth)
{
    PostProcessingOrientation step(&adapter);
    entry().values.state.orientation = 1;
    step.configure(job);
    step.setInput(11, 2, 2);
    std::vector<uint8_t> bytes(4), other(4);
    ProcessingBuffer& one = buffer(bytes);
    EXPECT_EQ(step.bind(&one, &one), -5801);
    EXPECT_EQ(step.bind(&one, &buffer(other)), 0);

    // Orientation 0 copies nothing, so the pair refused above is now allowed.
    entry().values.state.orientation = 0;
    step.configure(job);
    EXPECT_EQ(step.bind(&one, &one), 0);
}

// An orientation code with the output size it must give for a 4 x 2 input, and whether the step
// may work in place.
struct OrientationRow
{
    int32_t code;
    int32_t width;
    int32_t height;
    bool inPlace;
};

class OrientationStep : public PostStepFixture, public testing::WithParamInterface<OrientationRow>
{
};

// The input is deliberately not square: with equal sides a missing swap of width and height would
// go unnoticed.
TEST_P(OrientationStep, SizeAndInPlace)
{
    const OrientationRow row = GetParam();
    PostProcessingOrientation step(&adapter);
    entry().values.state.orientation = row.code;
    ASSERT_EQ(step.configure(job), 0);
    ASSERT_EQ(step.setInput(11, 4, 2), 0);
    EXPECT_EQ(step.getOutputFormat(), 11);
    int32_t w = 0, h = 0;
    step.getOutputSize(&w, &h);
    EXPECT_EQ(w, row.width);
    EXPECT_EQ(h, row.height);
    EXPECT_EQ(step.worksInPlace(), row.inPlace);
}

// Codes 2, 3, 6 and 7 swap the sides, 4 x 2 becoming 2 x 4. Code 0 alone works in place; even code
// 1, which keeps the size, needs a second buffer.
const OrientationRow kOrientationRows[] = {{0, 4, 2, true},  {1, 4, 2, false}, {2, 2, 4, false},
                                           {3, 2, 4, false}, {4, 4, 2, false}, {5, 4, 2, false},
                                           {6, 2, 4, false}, {7, 2, 4, false}, {8, 4, 2, false}};

INSTANTIATE_TEST_SUITE_P(Codes, OrientationStep, testing::ValuesIn(kOrientationRows),
                         [](const testing::TestParamInfo<OrientationRow>& info) {
                             return "Code" + std::to_string(info.param.code);
                         });

// With one buffer on both sides, any write by the step would show in the bytes compared at the
// end.
TEST_F(PostStepFixture, OrientationZeroLeavesTheImageAlone)
{
    PostProcessingOrientation step(&adapter);
    entry().values.state.orientation = 0;
    step.configure(job);
    step.setInput(6, 2, 1);
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6};
    ProcessingBuffer& one = buffer(bytes);
    ASSERT_EQ(step.bind(&one, &one), 0);
    EXPECT_EQ(step.execute(), 0);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PostStepFixture, BgraOutputRotatedCounterClockwise)
{
    // A 3 x 2 R, G, B development, output format 8 and orientation 6, through both steps the way
    // the processing thread chains them.
    entry().requestedFormat = 8;
    entry().values.state.orientation = 6;
    PostProcessingFormatConversion conversion(&adapter);
    PostProcessingOrientation orientation(&adapter);
    conversion.configure(job);
    orientation.configure(job);
    ASSERT_EQ(conversion.setInput(7, 3, 2), 0);
    int32_t w = 0, h = 0;
    conversion.getOutputSize(&w, &h);
    // The orientation is given what the conversion reports, not the requested format: 8 leaves the
    // conversion as format 5, with four bytes a pixel.
    ASSERT_EQ(orientation.setInput(conversion.getOutputFormat(), w, h), 0);
    orientation.getOutputSize(&w, &h);
    EXPECT_EQ(orientation.getOutputFormat(), 5);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);

    std::vector<uint8_t> developed(3 * 2 * 3), middle(3 * 2 * 4), final(3 * 2 * 4);
    // Every byte is distinct and tells its pixel and channel: pixel 5 holds 51, 52, 53. A wrong
    // position or channel order therefore cannot match by chance.
    for (int p = 0; p < 6; ++p) {
        developed[3 * p] = static_cast<uint8_t>(10 * p + 1);  // R
        developed[3 * p + 1] = static_cast<uint8_t>(10 * p + 2);
        developed[3 * p + 2] = static_cast<uint8_t>(10 * p + 3);
    }
    ProcessingBuffer& in = buffer(developed);
    ProcessingBuffer& mid = buffer(middle);
    ASSERT_EQ(conversion.bind(&in, &mid), 0);
    ASSERT_EQ(orientation.bind(&mid, &buffer(final)), 0);
    ASSERT_EQ(conversion.execute(), 0);
    ASSERT_EQ(orientation.execute(), 0);
    // Destination (x, y) takes source (W - 1 - y, x): output row 0 is the source's last column.
    const int sourceOf[6] = {2, 5, 1, 4, 0, 3};
    // For p = 1, destination (1, 0) takes source (2, 1), which is index 1 * 3 + 2 = 5, as listed.
    for (int p = 0; p < 6; ++p) {
        const int s = sourceOf[p];
        // The conversion reverses the channels and adds 255: source pixel 2 with 21, 22, 23 is
        // expected as 23, 22, 21, 255.
        const uint8_t expected[4] = {static_cast<uint8_t>(10 * s + 3), static_cast<uint8_t>(10 * s + 2),
                                     static_cast<uint8_t>(10 * s + 1), 255};
        EXPECT_EQ(std::memcmp(&final[4 * p], expected, 4), 0) << "pixel " << p;
    }
}

} // namespace

namespace {

// An output too small for the image is refused before anything is written.
TEST_F(PostStepFixture, CopyingStepsRefuseAShortExternalOutput)
{
    entry().requestedFormat = 8;
    entry().values.state.orientation = 2;
    PostProcessingFormatConversion conversion(&adapter);
    PostProcessingOrientation orientation(&adapter);
    conversion.configure(job);
    orientation.configure(job);
    ASSERT_EQ(conversion.setInput(7, 3, 2), 0);
    ASSERT_EQ(orientation.setInput(5, 3, 2), 0);
    // Both steps write 3 * 2 * 4 = 24 bytes and the output has 23, so the check must catch a
    // single missing byte.
    std::vector<uint8_t> input(3 * 2 * 4, 7), shortOutput(3 * 2 * 4 - 1, 0);
    // Binding accepts the short buffer; the size is refused when execute asks for the room.
    ASSERT_EQ(conversion.bind(&buffer(input), &buffer(shortOutput)), 0);
    ASSERT_EQ(orientation.bind(&buffer(input), &buffer(shortOutput)), 0);
    EXPECT_EQ(conversion.execute(), -6102);
    EXPECT_EQ(orientation.execute(), -6102);
    // The input is filled with 7 and the output with 0, so even a partial copy would be visible.
    EXPECT_EQ(shortOutput, std::vector<uint8_t>(3 * 2 * 4 - 1, 0));
}

} // namespace
