#include "framefeaturesfirecamv.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "firec.h"
#include "firewirecommand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr int32_t kNumberListLength = fireCamVCode(21);
constexpr int32_t kActiveIndexMismatch = fireCamVCode(40);
constexpr int32_t kNoSuchProperty = fireCamVCode(41);
constexpr int32_t kBitsOutsideMask = fireCamVCode(44);

// The transport's answer for a row the camera does not have.
constexpr int kNoSuchRow = 40;
// One query names at most this many properties; a write carries at most 11 pairs.
constexpr size_t kBatch = 44;
constexpr size_t kPairsPerWrite = 11;
// Rows are numbered in one byte.
constexpr int32_t kMaxRows = 256;
constexpr int32_t kListRoom = 47;

constexpr uint32_t kKnownClasses[] = {
    CFrameFeaturesFireCamV::ClassRowValues,       CFrameFeaturesFireCamV::ClassMinimum,
    CFrameFeaturesFireCamV::ClassMaximum,         CFrameFeaturesFireCamV::ClassWritableMask,
    CFrameFeaturesFireCamV::ClassPropertyCount,   CFrameFeaturesFireCamV::ClassPropertyNumbers,
    CFrameFeaturesFireCamV::ClassWriteOptions,    CFrameFeaturesFireCamV::ClassSupportedClasses};

// A query record of room pairs: room, selector, then the pairs.
std::vector<int32_t> queryRecord(int32_t room, uint32_t selector)
{
    std::vector<int32_t> record(2 + 2 * size_t(room), 0);
    record[0] = room;
    record[1] = int32_t(selector);
    return record;
}

} // namespace

CFrameFeaturesFireCamV::CFrameFeaturesFireCamV(const uint64_t* deviceGuid, AbstractCamera* camera)
    : FrameListManagerUserParameter(camera), m_deviceGuid(deviceGuid)
{
    std::fill(std::begin(m_positionOf), std::end(m_positionOf), -1);
}

CFrameFeaturesFireCamV::~CFrameFeaturesFireCamV() { resetTables(); }

int32_t CFrameFeaturesFireCamV::loadClassList()
{
    if (m_classListState == 1)
        return E_OK;
    std::vector<int32_t> record = queryRecord(kListRoom, ClassSupportedClasses);
    const int32_t result = fireWireResult(FireC_QueryFrame(deviceGuid(), record.data()));
    m_classes.clear();
    m_classListState = 0;
    if (!CLASS_CHECK(result))
        return result;
    // The count in the first pair, class i in the first word of pair i + 1.
    const int32_t count = std::clamp(record[3], 0, kListRoom - 1);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t featureClass = uint32_t(record[2 + 2 * (i + 1)]) << 24;
        if (std::find(std::begin(kKnownClasses), std::end(kKnownClasses), featureClass) == std::end(kKnownClasses)) {
            std::printf("unknown featSupport = %Xh\r\n", featureClass);
            m_classes.clear();
            return CLASS_FAIL(E_FIRECAMV_SUBACTION_NOT_SUPPORTED);
        }
        m_classes.push_back(featureClass);
    }
    m_classListState = 1;
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::isClassSupported(uint32_t featureClass)
{
    if (loadClassList() < 0)
        return kClassListNotLoaded;
    return std::find(m_classes.begin(), m_classes.end(), featureClass) != m_classes.end() ? 1 : 0;
}

int32_t CFrameFeaturesFireCamV::loadPropertyNumbers()
{
    if (m_numbers.empty()) {
        if (m_propertyCount == 0 && isClassSupported(ClassPropertyCount) == 1) {
            std::vector<int32_t> record = queryRecord(1, ClassPropertyCount);
            const int32_t result = fireWireResult(FireC_QueryFrame(deviceGuid(), record.data()));
            if (!CLASS_CHECK(result))
                return result;
            m_propertyCount = std::clamp(record[2], 0, 256);
        }
        if (m_propertyCount == 0)
            return E_OK;
        std::vector<int32_t> record = queryRecord(m_propertyCount, ClassPropertyNumbers);
        const int32_t result = fireWireResult(FireC_QueryFrame(deviceGuid(), record.data()));
        if (!CLASS_CHECK(result))
            return result;
        if (record[3] != m_propertyCount)
            return CLASS_FAIL(kNumberListLength);
        for (int32_t p = 0; p < m_propertyCount; ++p)
            m_numbers.push_back(uint8_t(record[2 + 2 * p]));
    }
    std::fill(std::begin(m_positionOf), std::end(m_positionOf), -1);
    for (size_t p = m_numbers.size(); p-- > 0;)
        m_positionOf[m_numbers[p]] = int32_t(p);
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::queryPositions(uint32_t selector, bool checkNumbers, std::vector<uint32_t>* values)
{
    values->assign(m_numbers.size(), 0);
    for (size_t first = 0; first < m_numbers.size(); first += kBatch) {
        const size_t n = std::min(kBatch, m_numbers.size() - first);
        std::vector<int32_t> record = queryRecord(int32_t(n), selector);
        for (size_t i = 0; i < n; ++i)
            record[2 + 2 * i] = m_numbers[first + i];
        const int32_t result = fireWireResult(FireC_QueryFrame(deviceGuid(), record.data()));
        if (result < 0)
            return result;
        for (size_t i = 0; i < n; ++i) {
            if (checkNumbers && record[2 + 2 * i] != m_numbers[first + i])
                return kNoSuchProperty;
            (*values)[first + i] = uint32_t(record[3 + 2 * i]);
        }
    }
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::loadLimitList(uint32_t featureClass, std::optional<std::vector<uint32_t>>* list)
{
    if (isClassSupported(featureClass) != 1)
        return E_OK;
    if (list->has_value())
        return CLASS_FAIL(E_FIRECAMV_ALLOCMEM_ERROR);
    std::vector<uint32_t> values;
    const int32_t result = queryPositions(featureClass, false, &values);
    if (!CLASS_CHECK(result))
        return result;
    *list = std::move(values);
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::loadWriteOptions()
{
    if (isClassSupported(ClassWriteOptions) != 1)
        return CLASS_FAIL(E_FIRECAMV_SUBACTION_NOT_SUPPORTED);
    std::vector<int32_t> record = queryRecord(kListRoom, ClassWriteOptions);
    const int32_t result = fireWireResult(FireC_QueryFrame(deviceGuid(), record.data()));
    m_options.clear();
    if (!CLASS_CHECK(result))
        return result;
    // The count in the first pair's value, the option codes in the pairs' first words.
    const int32_t count = std::clamp(record[3], 0, kListRoom);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t option = record[2 + 2 * i];
        if (option < 0 || option > 3) {
            m_options.clear();
            return CLASS_FAIL(E_FIRECAMV_FEATURE_OPTION_NOT_SUPPORTED);
        }
        m_options.push_back(option);
    }
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::loadRows()
{
    if (m_rowsLoaded)
        return CLASS_FAIL(E_FIRECAMV_ALLOCMEM_ERROR);
    if (m_numbers.empty())
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    int32_t count = 0;
    for (; count < kMaxRows; ++count) {
        std::vector<int32_t> record = queryRecord(1, uint32_t(count));
        record[2] = m_numbers[0];
        const int transport = FireC_QueryFrame(deviceGuid(), record.data());
        if (transport == kNoSuchRow)
            break;
        if (transport != 0)
            return CLASS_FAIL(fireWireResult(transport));
    }
    const int32_t support = isClassSupported(ClassRowValues);
    if (count > 0 && support != 1) {
        std::printf("ERROR subAction: %d\r\n", support);
        return CLASS_FAIL(E_FIRECAMV_SUBACTION_NOT_SUPPORTED);
    }
    std::vector<Row> rows(static_cast<size_t>(count));
    for (int32_t r = 0; r < count; ++r) {
        const int32_t result = queryPositions(uint32_t(r), true, &rows[size_t(r)].current);
        if (!CLASS_CHECK(result))
            return result;
        rows[size_t(r)].edited = rows[size_t(r)].current;
    }
    m_rows = std::move(rows);
    m_rowsLoaded = true;
    static constexpr int32_t kTestPatterns[] = {0, 1, 2, 3};
    return setAllowedValues(kTestPatterns, 4);
}

int32_t CFrameFeaturesFireCamV::loadFromCamera()
{
    std::lock_guard<std::mutex> lock(m_tableMutex);
    std::fill(std::begin(m_positionOf), std::end(m_positionOf), -1);
    if (deviceGuid() == 0)
        return CLASS_FAIL(kFireWireNoDevice);
    int32_t result = loadPropertyNumbers();
    if (result < 0)
        return result;
    // All three lists are attempted; the first failure counts.
    for (auto [featureClass, list] : {std::pair{ClassMinimum, &m_minimum}, std::pair{ClassMaximum, &m_maximum},
                                      std::pair{ClassWritableMask, &m_writableMask}}) {
        const int32_t loaded = loadLimitList(featureClass, list);
        if (result >= 0)
            result = loaded;
    }
    if (result >= 0)
        result = loadWriteOptions();
    if (result >= 0)
        result = loadRows();
    if (result >= 0)
        result = initFrameListFromCamera();
    return result;
}

void CFrameFeaturesFireCamV::resetTables()
{
    std::lock_guard<std::mutex> lock(m_tableMutex);
    if (!m_minimum || !m_maximum)
        CLASS_CHECK(E_FIRECAMV_FREEMEM_ERROR);
    m_classListState = kClassListNotLoaded;
    m_classes.clear();
    m_propertyCount = 0;
    m_numbers.clear();
    m_minimum.reset();
    m_maximum.reset();
    m_writableMask.reset();
    std::fill(std::begin(m_positionOf), std::end(m_positionOf), -1);
    m_options.clear();
    m_rows.clear();
    m_rowsLoaded = false;
}

int32_t CFrameFeaturesFireCamV::reloadKeepingFrames()
{
    const std::vector<FrameRecord> frames(editedFrames(), editedFrames() + frameCount());
    resetTables();
    const int32_t result = loadFromCamera();
    if (result >= 0)
        std::copy(frames.begin(), frames.begin() + std::min<ptrdiff_t>(frames.size(), frameCount()), editedFrames());
    return result;
}

bool CFrameFeaturesFireCamV::hasProperty(uint8_t number) const { return m_positionOf[number] >= 0; }

int32_t CFrameFeaturesFireCamV::limit(const std::optional<std::vector<uint32_t>>& list, uint8_t number,
                                      uint32_t* value) const
{
    if (!list || !value)
        return E_FIRECAMV_NULLPOINTER;
    const int32_t position = m_positionOf[number];
    if (position < 0 || size_t(position) >= list->size())
        return kNoSuchProperty;
    *value = (*list)[size_t(position)];
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::getMinimum(uint8_t number, uint32_t* value) const
{
    return limit(m_minimum, number, value);
}

int32_t CFrameFeaturesFireCamV::getMaximum(uint8_t number, uint32_t* value) const
{
    return limit(m_maximum, number, value);
}

int32_t CFrameFeaturesFireCamV::getWritableMask(uint8_t number, uint32_t* value) const
{
    return limit(m_writableMask, number, value);
}

int32_t CFrameFeaturesFireCamV::setLimits(uint8_t number, uint32_t minimum, uint32_t maximum, uint32_t writable)
{
    const int32_t position = m_positionOf[number];
    if (position < 0)
        return CLASS_FAIL(kNoSuchProperty);
    for (auto [list, value] : {std::pair{&m_minimum, minimum}, std::pair{&m_maximum, maximum},
                               std::pair{&m_writableMask, writable}})
        if (*list && size_t(position) < (*list)->size())
            (**list)[size_t(position)] = value;
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::locate(int32_t row, uint8_t number, int32_t* position) const
{
    if (row < 0 || row >= rowCount())
        return E_FIRECAMV_WRONG_FRAME_INDEX;
    if (m_rows[size_t(row)].edited.empty())
        return E_FIRECAMV_NULLPOINTER;
    *position = m_positionOf[number];
    return *position < 0 ? kNoSuchProperty : E_OK;
}

int32_t CFrameFeaturesFireCamV::readWord(int32_t row, uint8_t number, uint32_t* value) const
{
    int32_t position = -1;
    const int32_t result = locate(row, number, &position);
    if (result < 0)
        return result;
    *value = m_rows[size_t(row)].edited[size_t(position)];
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::readBits(int32_t row, uint8_t number, uint32_t mask, uint32_t* value) const
{
    uint32_t writable = 0;
    int32_t result = getWritableMask(number, &writable);
    if (result >= 0 && mask != writable)
        result = kBitsOutsideMask;
    if (result >= 0)
        result = readWord(row, number, value);
    if (result >= 0)
        *value &= mask;
    return result;
}

int32_t CFrameFeaturesFireCamV::storeEdited(int32_t row, uint8_t number, uint32_t value, uint32_t mask,
                                            int32_t refusal)
{
    int32_t position = -1;
    uint32_t writable = 0;
    int32_t result = locate(row, number, &position);
    if (result >= 0)
        result = getWritableMask(number, &writable);
    if (result < 0)
        return result;
    uint32_t& edited = m_rows[size_t(row)].edited[size_t(position)];
    const uint32_t word = value | (edited & ~mask);
    if ((word ^ edited) & ~writable)
        return refusal;
    edited = word;
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::writeWord(int32_t row, uint8_t number, uint32_t value)
{
    return storeEdited(row, number, value, ~0u, kFireWireOutsideWritableBits);
}

int32_t CFrameFeaturesFireCamV::writeBits(int32_t row, uint8_t number, uint32_t value, uint32_t mask)
{
    return storeEdited(row, number, value & 0xFFFF, mask, kBitsOutsideMask);
}

int32_t CFrameFeaturesFireCamV::readBinning(int32_t row) const
{
    uint32_t word = 0;
    return readBits(row, 1, 0xFF00, &word) < 0 ? 1 : int32_t((word >> 8) & 0xF);
}

int32_t CFrameFeaturesFireCamV::sendPairs(int32_t row, const std::vector<std::pair<uint8_t, uint32_t>>& pairs,
                                          size_t first, size_t count, int32_t option)
{
    FRAME_FEATURES* features = FireC_Alloc_FRAME_FEATURES(unsigned(count));
    if (!features)
        return CLASS_FAIL(E_FIRECAMV_ALLOCMEM_ERROR);
    features->count = uint8_t(count);
    features->mode = uint8_t(row);
    for (size_t i = 0; i < count; ++i)
        features->entries[i] = {pairs[first + i].first, pairs[first + i].second};
    const int32_t result = fireWireResult(FireC_ConfigureFrameEx(deviceGuid(), features, option));
    std::free(features);
    return result;
}

int32_t CFrameFeaturesFireCamV::writeRow(int32_t row, int32_t option)
{
    if (row < 0 || row >= rowCount())
        return CLASS_FAIL(E_FIRECAMV_WRONG_FRAME_INDEX);
    if (option < 0 || option > 2 || std::find(m_options.begin(), m_options.end(), option) == m_options.end())
        return CLASS_FAIL(E_FIRECAMV_FEATURE_OPTION_NOT_SUPPORTED);
    Row& words = m_rows[size_t(row)];
    std::vector<std::pair<uint8_t, uint32_t>> pairs;
    for (size_t p = 0; p < words.edited.size(); ++p)
        if (words.edited[p] != words.current[p])
            pairs.emplace_back(m_numbers[p], words.edited[p]);
    // Full calls carry 11 pairs with option 1; the rest goes with the caller's option.
    int32_t result = E_OK;
    size_t sent = 0;
    while (result >= 0 && pairs.size() - sent > kPairsPerWrite) {
        result = sendPairs(row, pairs, sent, kPairsPerWrite, 1);
        sent += kPairsPerWrite;
    }
    if (result >= 0 && sent < pairs.size())
        result = sendPairs(row, pairs, sent, pairs.size() - sent, option);
    if (!CLASS_CHECK(result)) {
        words.edited = words.current;
        return result;
    }
    words.current = words.edited;
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::checkActiveIndex(int32_t position) const
{
    return editedFrame(position).index == position ? E_OK : CLASS_FAIL(kActiveIndexMismatch);
}

int32_t CFrameFeaturesFireCamV::writeActiveRows(int32_t option)
{
    for (int32_t i = 0; i < frameCount(); ++i) {
        if (!editedFrame(i).active)
            continue;
        int32_t result = checkActiveIndex(i);
        if (result >= 0)
            result = writeRow(i, option);
        if (result < 0)
            return result;
    }
    return E_OK;
}

int32_t CFrameFeaturesFireCamV::prepareFrames()
{
    for (int32_t i = 0; i < frameCount(); ++i) {
        if (!editedFrame(i).active)
            continue;
        int32_t result = checkActiveIndex(i);
        if (result >= 0)
            result = writeFrameToRow(i, editedFrame(i));
        if (result < 0)
            return result;
    }
    return writeActiveRows(0);
}

int32_t CFrameFeaturesFireCamV::applyChange(FrameRecord* current, const FrameRecord* edited,
                                            const PendingChange& change)
{
    if (!current || !edited)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    const int32_t row = change.frame;
    int32_t option = 0;
    int32_t result = E_OK;
    switch (change.id) {
    case ParameterIdFrameFeaturesExposureTimeUsec: {
        bool streaming = false;
        const bool anyTrigger =
            edited->triggerInputMode != 0 || edited->triggerOutputMode[0] != 0 || edited->triggerOutputMode[2] != 0;
        if (isStreamingMode(anyTrigger, &streaming) < 0)
            streaming = false;
        result = writeExposure(row, edited->exposureUs, edited->sensorFrequencyIndex, streaming, readBinning(row));
        option = result >= 0 ? 2 : 0;
        break;
    }
    case ParameterIdFrameFeaturesTestPattern:
        result = writeTestPattern(row, edited->testPattern);
        break;
    case ParameterIdFrameFeaturesRoiStartX:
    case ParameterIdFrameFeaturesRoiStartY:
        result = writeRoi(row, camera()->imageModeParameter()->findImageMode(edited->imageMode),
                          {edited->roiX, edited->roiY, current->roiWidth, current->roiHeight});
        break;
    case ParameterIdFrameFeaturesTriggerInputMode:
        result = writeTriggerInput(row, edited->triggerInputMode);
        break;
    case ParameterIdFrameFeaturesTriggerOutputModeT1:
    case ParameterIdFrameFeaturesTriggerOutputModeT2:
    case ParameterIdFrameFeaturesTriggerOutputModeT3: {
        const int32_t output = int32_t(change.id - ParameterIdFrameFeaturesTriggerOutputModeT1);
        result = writeTriggerOutput(row, output, edited->triggerOutputMode[output]);
        break;
    }
    case ParameterIdFrameFeaturesGain:
        result = writeGain(row, edited->gain);
        break;
    default:
        return CLASS_FAIL(E_FIRECAMV_NOT_AN_ONLINE_PARAMETER);
    }
    if (result >= 0)
        result = writeActiveRows(option);
    CLASS_CHECK(result);
    return result;
}
