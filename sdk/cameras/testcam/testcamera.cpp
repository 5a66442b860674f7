/*
 * Simulates a camera: frames are rendered from the setup and the scene instead of being read from
 * hardware. getImage is the centre of it: waitForFrame decides when a frame may appear,
 * produceFrame renders it and fills in its meta data, and the frame list then says whether the
 * acquisition goes on. Starting, aborting, cancelling and releasing change the shared flags and
 * counters under m_mutex and then notify m_wake, on which a waiting reader sleeps. Frames handed
 * out have to come back through releaseImage, which frees their black lines and lowers the count
 * that paced manual time waits on.
 */
#include "testcamera.h"

#include "Vexcam.h"
#include "cameras/common/factorysettings.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"
#include "common/base/errorcodes.h"
#include "cameras/common/descriptorrows.h"
#include "common/utils/internimage.h"
#include "common/utils/stopwatch.h"
#include "testcamdefaultsets.h"
#include "testcammodel.h"
#include "testcamstate.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Mode 0: the whole sensor, where references are taken; mode 1: 2 x 2 summing of same-colour
// pixels, half the size each way with the colour pattern kept.
constexpr int32_t kModeId = 0;
constexpr int32_t kSummingModeId = 1;
constexpr int32_t kMinExposureUs = 10;
constexpr int32_t kMaxExposureUs = 120000000;
constexpr int32_t kDefaultExposureUs = 10000;
constexpr double kMinGain = 1.0;
constexpr double kMaxGain = 16.0;
// The pipelines a frame selects for its four output kinds.
constexpr int32_t kColourSelectors[4] = {1, 3, 1, 3};
constexpr int32_t kMonochromeSelectors[4] = {0, 0, 1, 3};

class TestcamFactorySettings : public FactorySettings
{
public:
    using FactorySettings::FactorySettings;
    int32_t setDefaults() override { return E_OK; }
};

} // namespace

TestCamera::TestCamera(uint64_t context, const TestcamSetup& setup, int32_t index, std::string serial)
    : AbstractCamera(context), m_setup(setup), m_index(index), m_serial(std::move(serial))
{
}

// The object deletes itself, so it must have been made with new, as createCameraClassInstance
// does, and nothing may touch it afterwards.
int32_t TestCamera::release()
{
    delete this;
    return E_OK;
}

int32_t TestCamera::closeDevice()
{
    // Cancelling comes first so that a reader blocked in getImage wakes and returns
    // E_GENERIC_QUEUE_WAIT_ABORTED instead of sleeping on.
    cancelGetImage();
    return resetImageModes();
}

// Hands out a pointer to a constant text, which the caller must not free; the length leaves out
// the terminating zero.
int32_t TestCamera::getDefaultParameterSet(const char** text, int32_t* length)
{
    if (!text || !length)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    // The shipped sets start their Bayer pipelines with the shading stage.
    *text = m_setup.colour ? kTestcamColourSet : kTestcamMonochromeSet;
    *length = static_cast<int32_t>(std::strlen(*text));
    return E_OK;
}

int32_t TestCamera::getExposureLatency(ParameterBase* group, uint32_t, int32_t* values, int32_t, int32_t,
                                       int32_t query)
{
    // The two-step cast down from ParameterBase holds because openDevice registers this getter on
    // a TestCamera itself.
    const auto* camera = static_cast<TestCamera*>(static_cast<AbstractCameraParameter*>(group));
    // Query 2 yields the maximum, 1 the minimum, which is fixed at 0, and any other query the
    // current latency.
    values[0] = query == 2 ? camera->m_setup.exposureLatencyMax : query == 1 ? 0 : camera->m_setup.exposureLatency;
    return E_OK;
}

int32_t TestCamera::openDevice()
{
    // The opening time is kept twice: the member serves this camera's own frames, the shared copy
    // serves testcamNoiseFreeDarkFrame and holds the latest open of any camera.
    m_openedAtNs = StopwatchClock::nowNs();
    testcamState().openedAtNs.store(m_openedAtNs);
    // The latency parameter exists only if the setup gives a latency or a maximum; with both 0 the
    // camera does not register it.
    if (m_setup.exposureLatency != 0 || m_setup.exposureLatencyMax != 0) {
        static constexpr ParameterDescriptor kLatency = descriptorrows::intRow<&TestCamera::getExposureLatency>(
            ParameterIdGlobalSettingsExposureTimeLatency, descriptorrows::ReadOnly, 1, true, 0, 1);
        const int32_t added = AbstractCameraParameter::addParameters(&kLatency, 1);
        if (!CLASS_CHECK(added))
            return added;
    }
    const int32_t result = setCameraString(0, m_setup.model);
    if (!CLASS_CHECK(result))
        return result;
    return setCameraString(2, m_serial.c_str());
}

int32_t TestCamera::initFrameList()
{
    FrameRecord defaults;
    initFrameRecord(defaults, 2);
    defaults.imageMode = kModeId;
    defaults.active = 1;
    defaults.exposureUs = kDefaultExposureUs;
    defaults.gain = kMinGain;
    defaults.roiWidth = m_setup.width;
    defaults.roiHeight = m_setup.height;
    // Both limits start as copies of the defaults, so a field not overwritten below, such as the
    // region of interest, has the same value in all three records.
    FrameRecord minimum = defaults;
    minimum.repetitions = 0;
    minimum.exposureUs = kMinExposureUs;
    minimum.gain = kMinGain;
    FrameRecord maximum = defaults;
    maximum.repetitions = 2147483646;
    maximum.exposureUs = kMaxExposureUs;
    maximum.gain = kMaxGain;
    maximum.imageMode = kSummingModeId;
    FrameListSetup setup;
    setup.frameCount = 1;
    setup.minimum = &minimum;
    setup.maximum = &maximum;
    setup.frameTemplate = &defaults;
    setup.featureIds = {ParameterIdFrameFeaturesExposureTimeUsec, ParameterIdFrameFeaturesGain};
    auto* frames = static_cast<FrameListManagerUserParameter*>(frameListManager());
    // The first negative result skips the remaining steps and is what the caller gets.
    int32_t result = frames->setFrameList(setup);
    if (result >= 0)
        result = frames->setFeatureIds(setup.featureIds);
    if (result >= 0)
        result = frames->setControlActive(1);
    CLASS_CHECK(result);
    return result;
}

FactorySettingsManager* TestCamera::createFactorySettings()
{
    return new (std::nothrow) TestcamFactorySettings(this);
}

// The four values change together under m_mutex, so produceFrame cannot pair the exposure of one
// setting with the gain of another. The lock does not cover the frame list itself, which is read
// before it is taken.
void TestCamera::takeFrameSettings()
{
    const FrameRecord& edited = frameListManager()->editedFrame(0);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_exposureUs = edited.exposureUs;
    m_gain = edited.gain;
    m_repetitions = edited.repetitions;
    m_modeId = edited.imageMode;
}

int32_t TestCamera::startAcquisitionInCamera()
{
    // The list is started before m_running is set, because a waiting reader may go on to call
    // nextFrame as soon as it sees the flag.
    const int32_t result = frameListManager()->startFrameList();
    if (!CLASS_CHECK(result))
        return result;
    takeFrameSettings();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = true;
        m_cancelled = false;
        // The first frame is due one whole period after the start, not at once: with a period of
        // 2000 us, 2 ms later.
        m_due = std::chrono::steady_clock::now() + std::chrono::microseconds(framePeriodUs());
    }
    // The image thread may already wait for the next acquisition (one single frame after another).
    m_wake.notify_all();
    return E_OK;
}

int32_t TestCamera::abortAcquisitionInCamera(int32_t)
{
    {
        // Clearing the flag before the list stops sends a waiting reader out with an abort. A
        // frame being rendered at that moment is still delivered, and getImage keeps the flag
        // false.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    m_wake.notify_all();
    return frameListManager()->stopFrameList();
}

int32_t TestCamera::applyCurrentFrame()
{
    // produceFrame copies the settings after its wait is over, so a change made while a reader
    // waits already applies to the frame it is waiting for.
    takeFrameSettings();
    return E_OK;
}

int32_t TestCamera::readImageModes(ImageModeList& modes, int32_t& shadingIndex)
{
    SImageModeParameter mode;
    mode.id = kModeId;
    mode.resultWidth = {m_setup.width, true};
    mode.resultHeight = {m_setup.height, true};
    mode.bitsPerPixel = {m_setup.bits, true};
    mode.modeWord = m_setup.colour ? m_setup.redOffset : 0;
    std::memcpy(mode.colourArrangement, m_setup.colour ? kColourSelectors : kMonochromeSelectors,
                sizeof mode.colourArrangement);
    modes.push_back(mode);
    // Summing needs multiples of four so that the halved size is still even and holds whole 2 x 2
    // colour cells. A sensor of 1392 x 1040 gives 696 x 520; a width of 1390 would give 695, so
    // that sensor offers the full mode only.
    if (m_setup.width % 4 == 0 && m_setup.height % 4 == 0) {
        // The second mode is edited from the first, so bit depth, mode word and colour arrangement
        // carry over unchanged.
        mode.id = kSummingModeId;
        mode.resultWidth = {m_setup.width / 2, true};
        mode.resultHeight = {m_setup.height / 2, true};
        mode.summingX = {2, true};
        mode.summingY = {2, true};
        modes.push_back(mode);
    }
    // Reference data is taken over the whole sensor.
    shadingIndex = kModeId;
    return E_OK;
}

int32_t TestCamera::readSensorData(SensorData& sensor)
{
    sensor.width = m_setup.width;
    sensor.height = m_setup.height;
    sensor.colorChannels = m_setup.colour ? 4 : 1;
    sensor.redOffset = m_setup.colour ? m_setup.redOffset : 0;
    sensor.bits = m_setup.bits;
    sensor.pixelSizeX = 5.0;
    sensor.pixelSizeY = 5.0;
    std::strcpy(sensor.name, "TestSensor");
    return E_OK;
}

int32_t TestCamera::readCameraProperties(CameraPropertyRecord& record, int32_t)
{
    record.baseGain = {m_setup.baseGain, true};
    record.further[0] = m_setup.fastResponse;
    record.hasBlackLines = m_setup.blackLinesMaximum > 0;
    record.blackShadingSupported = m_setup.blackShading != 0;
    record.whiteShadingSupported = m_setup.whiteShading != 0;
    // Cleared first so that filling the same record again does not pile up entries; at most two
    // are added, whatever count the setup gives.
    record.entries.clear();
    for (int32_t i = 0; i < m_setup.blackSettingsCount && i < 2; ++i) {
        const TestcamBlackSettings& b = m_setup.blackSettings[i];
        CameraPropertyRecord::PropertyEntry entry;
        entry.value = b.gain;
        entry.data[0] = static_cast<int32_t>(b.shortExposureUs);
        entry.data[1] = static_cast<int32_t>(b.longExposureUs);
        entry.data[2] = static_cast<int32_t>(b.shortTargetUs);
        entry.data[3] = static_cast<int32_t>(b.longTargetUs);
        record.entries.push_back(entry);
    }
    return E_OK;
}

int32_t TestCamera::framePeriodUs() const
{
    // The shared period is read anew on each call, so testcamSetFramePeriod reaches a running
    // camera; the manual pace is fixed with the camera's own copy of the setup.
    return StopwatchClock::isManualTime() ? m_setup.manualPaceUs : testcamState().framePeriodUs.load();
}

// Waits in turn for a start, for the tests' hold to end and for the due time. The timeout limits
// only the wait for a start, and 0 or less means no limit there. With a 2 ms period and a frame
// due at 10 ms, a reader on time gets the following one at 12 ms; a reader that comes at 15 ms
// gets its frame then and the following one at 17 ms.
bool TestCamera::waitForFrame(int32_t timeoutMs, int32_t* result)
{
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto started = [this] { return m_running || m_cancelled; };
    if (timeoutMs <= 0) {
        m_wake.wait(lock, started);
    } else if (!m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), started)) {
        *result = E_GENERIC_QUEUE_WAIT_TIMEOUT;
        return false;
    }
    if (!waitAtHold(lock)) {
        *result = E_GENERIC_QUEUE_WAIT_ABORTED;
        return false;
    }
    // In manual time the frame moves the test clock instead of taking real time, unless paced;
    // a paced frame also waits until the previous one is back, processed.
    const int32_t periodUs = framePeriodUs();
    // The predicate names the reasons to leave early, so the usual way out is reaching m_due.
    if (periodUs > 0)
        m_wake.wait_until(lock, m_due, [this] { return !m_running || m_cancelled; });
    if (StopwatchClock::isManualTime() && periodUs > 0)
        m_wake.wait(lock, [this] { return m_framesOut == 0 || !m_running || m_cancelled; });
    // The waits give up the mutex while they sleep, so both flags have to be looked at again
    // before the frame is granted.
    if (m_cancelled || !m_running) {
        *result = E_GENERIC_QUEUE_WAIT_ABORTED;
        return false;
    }
    // A slow reader gets the next frame one period after this one, never a burst.
    m_due = std::max(m_due, Clock::now()) + std::chrono::microseconds(periodUs);
    return true;
}

bool TestCamera::waitAtHold(std::unique_lock<std::mutex>& lock)
{
    // The hold is the tests' control, set from outside the camera: looked at every millisecond.
    TestcamState& state = testcamState();
    // A hold after frame 3 lets frames 1 to 3 pass; then m_counter is 3 and heldFrame reports 4,
    // the number the waiting frame will get. A value of 0 holds the very first frame, a negative
    // one holds nothing.
    const auto held = [this, &state] {
        const int32_t last = state.holdAfter.load();
        return last >= 0 && m_counter >= last && m_running && !m_cancelled;
    };
    if (!held())
        return true;
    state.heldFrame.store(m_counter + 1);
    // Storing holdAfter does not notify m_wake, hence the short timed waits. Each of them releases
    // the mutex, so that an abort or a cancel can get in.
    while (held())
        m_wake.wait_for(lock, std::chrono::milliseconds(1));
    state.heldFrame.store(0);
    return m_running && !m_cancelled;
}

InternImage* TestCamera::produceFrame()
{
    int32_t exposureUs = 0, counter = 0, repetitions = 1, lines = 0, modeId = kModeId;
    double gain = 1.0;
    {
        // One lock takes a consistent snapshot and the frame's number. Numbers start at 1 and run
        // on across acquisitions, and a frame that fails further down has still used up its
        // number.
        std::lock_guard<std::mutex> lock(m_mutex);
        exposureUs = m_exposureUs;
        gain = m_gain;
        repetitions = m_repetitions;
        counter = ++m_counter;
        lines = m_blackLines;
        modeId = m_modeId;
    }
    const bool summing = modeId == kSummingModeId;
    const int32_t width = summing ? m_setup.width / 2 : m_setup.width;
    const int32_t height = summing ? m_setup.height / 2 : m_setup.height;
    auto* frame = new (std::nothrow) InternImage;
    if (!frame)
        return nullptr;
    if (!CLASS_CHECK(frame->createImage(width, height, m_setup.bits, 0, reinterpret_cast<void*>(creationContext())))) {
        delete frame;
        return nullptr;
    }
    frame->setColorChannels(m_setup.colour ? 4 : 1);
    // The clock moves before sinceOpen is read, so the drift includes this frame's own time: 10000
    // us of exposure with 500 us of overhead adds 10.5 ms.
    if (StopwatchClock::isManualTime())
        StopwatchClock::advanceUs(int64_t{exposureUs} + m_setup.frameOverheadUs);
    const double sinceOpen = (StopwatchClock::nowNs() - m_openedAtNs) * 1e-9;
    const TestcamScene scene = testcamState().sceneForFrame(counter);
    if (summing) {
        // Samples above 8 bits take two bytes: 1392 x 1040 at 12 bits needs 2895360 bytes. The
        // buffer only grows and is used outside m_mutex, so one thread at a time may produce
        // frames.
        const size_t bytes = static_cast<size_t>(m_setup.width) * static_cast<size_t>(m_setup.height)
                             * (m_setup.bits > 8 ? 2 : 1);
        if (m_sensorFrame.size() < bytes)
            m_sensorFrame.resize(bytes);
        renderTestcamFrame(m_setup, scene, exposureUs, gain, counter, true, m_sensorFrame.data(), sinceOpen);
        sumTestcamFrame(m_setup, m_sensorFrame.data(), frame->getPixelData());
    } else {
        renderTestcamFrame(m_setup, scene, exposureUs, gain, counter, true, frame->getPixelData(), sinceOpen);
    }
    // On failure attachBlackLines has already freed its buffer, which leaves only the frame to
    // delete.
    if (lines > 0 && attachBlackLines(frame, lines, exposureUs, gain, counter, sinceOpen) < 0) {
        delete frame;
        return nullptr;
    }

    // The frame's own settings, never the list's running record.
    FrameRecord record;
    initFrameRecord(record, 2);
    record.imageMode = modeId;
    record.repetitions = repetitions;
    record.exposureUs = exposureUs;
    record.gain = gain;
    record.roiWidth = width;
    record.roiHeight = height;
    fillImageMetaData(frame, &record, findImageMode(modeId));
    InternImageMetaData& meta = frame->metaData();
    const int32_t black = testcamBlackOffset(m_setup);
    // Set after fillImageMetaData so that these values stand whatever it wrote.
    meta.exposureTimeUs = {exposureUs, 1};
    meta.seriesIndex = {0, 1};
    meta.roiStartX = {0, 1};
    meta.roiStartY = {0, 1};
    meta.baseGain = {m_setup.baseGain, 1};
    meta.blackOffset = {black, 1};
    meta.frameCounter = {counter, 1};
    // Noted before the image is handed out, so a test that holds the image can already read its
    // record.
    testcamState().noteFrame(m_index, TestcamFrameInfo{exposureUs, gain, m_setup.baseGain, black, counter});
    return frame;
}

int32_t TestCamera::getImage(InternImage** image, int32_t timeoutMs)
{
    if (!image)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    *image = nullptr;
    int32_t result = E_OK;
    if (!waitForFrame(timeoutMs, &result))
        return result;
    InternImage* frame = produceFrame();
    if (!frame)
        return CLASS_FAIL(E_INTERN_IMAGE_ALLOC_INTERN);
    const FrameRecord* next = nullptr;
    // A failure or a null next frame makes this one the last. It is still delivered, and the
    // following getImage waits for a new start.
    const bool more = CLASS_CHECK(frameListManager()->nextFrame(&next)) && next;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Combined with the old value so that an abort during rendering is not undone.
        m_running = m_running && more;
        ++m_framesOut;
    }
    *image = frame;
    return E_OK;
}

int32_t TestCamera::cancelGetImage()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag stays set until the next start, so a getImage called after the cancel also
        // returns aborted at once.
        m_cancelled = true;
    }
    m_wake.notify_all();
    return E_OK;
}

// Renders the lines as a small image of their own, as wide as the frame and with the scene's scale
// at 0, from a changed copy of the setup.
int32_t TestCamera::attachBlackLines(InternImage* frame, int32_t lines, int32_t exposureUs, double gain,
                                     int32_t counter, double sinceOpen)
{
    TestcamSetup rows = m_setup;
    rows.width = frame->width();
    rows.height = lines;
    // Fixed pattern and noise of their own: another seed than the image rows.
    rows.seed = m_setup.seed ^ 0xB1ACu;
    TestcamScene dark = testcamDefaultScene();
    dark.scale = 0.0;
    const size_t bytes = static_cast<size_t>(rows.width) * static_cast<size_t>(lines) * (m_setup.bits > 8 ? 2 : 1);
    auto* buffer = new (std::nothrow) uint8_t[bytes];
    if (!buffer)
        return CLASS_FAIL(E_INTERN_IMAGE_ALLOC_INTERN);
    renderTestcamFrame(rows, dark, exposureUs, gain, counter, true, buffer, sinceOpen);
    const int32_t result = frame->setBlackLines(buffer, lines);
    // Once setBlackLines succeeds the buffer belongs to the frame and releaseImage frees it; after
    // a failure it is still ours.
    if (result < 0)
        delete[] buffer;
    return result;
}

int32_t TestCamera::setIntParameterInCamera(uint32_t, int32_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Out-of-range values are pulled in without an error: with a maximum of 4, a 9 becomes 4 and a
    // -1 becomes 0. The id is ignored, and the new count applies from the next frame produced.
    m_blackLines = std::clamp(value, 0, m_setup.blackLinesMaximum);
    return E_OK;
}

int32_t TestCamera::getIntParameterFromCamera(uint32_t, int32_t query, int32_t* values, int32_t)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    *values = query == ParameterQueryMax ? m_setup.blackLinesMaximum : query == ParameterQueryMin ? 0 : m_blackLines;
    return E_OK;
}

int32_t TestCamera::releaseImage(InternImage* image)
{
    void* lines = nullptr;
    // The pointer has to be fetched while the frame still exists, and delete[] matches the array
    // new in attachBlackLines.
    if (image && image->getBlackLines(&lines, nullptr, nullptr) >= 0)
        delete[] static_cast<uint8_t*>(lines);
    if (!image)
        return E_OK;
    delete image;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Lets a reader in paced manual time go on once the count is back to 0.
        --m_framesOut;
    }
    m_wake.notify_all();
    return E_OK;
}

int32_t TestCamera::ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize)
{
    std::vector<uint8_t> data;
    // Without data set by the test, even these three codes go to the base class.
    if ((code != 0x20001 && code != 0x20002 && code != 0x20004) || !testcamState().referenceFor(code, data))
        return AbstractCamera::ioctl(code, inBuffer, inSize, outBuffer, outSize);
    if (!outSize)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    const auto size = static_cast<int32_t>(data.size());
    // A null buffer asks for the size only. With 100 bytes stored, a buffer of 64 fails and leaves
    // *outSize at 64.
    if (outBuffer) {
        if (*outSize < size)
            return CLASS_FAIL(E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER);
        std::memcpy(outBuffer, data.data(), data.size());
    }
    *outSize = size;
    return E_OK;
}
