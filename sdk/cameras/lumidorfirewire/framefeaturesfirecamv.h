#pragma once

// The generic frame-feature layer of the FireWire cameras: which property words the camera has,
// their limits and writable bits, the camera's rows as two copies (the words the camera has and
// the words being edited), changed words written back through the transport, and the live
// changes of a running endless frame list. The model layer knows what the words mean.
#include "cameras/common/framelists/framelistmanageruserparameter.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class CFrameFeaturesFireCamV : public FrameListManagerUserParameter
{
public:
    // Feature classes, the selector of a query (high byte significant).
    enum FeatureClass : uint32_t
    {
        ClassRowValues = 0x00000000,
        ClassMinimum = 0x01000000,
        ClassMaximum = 0x02000000,
        ClassWritableMask = 0x03000000,
        ClassPropertyCount = 0x0A000000,
        ClassPropertyNumbers = 0x0B000000,
        ClassWriteOptions = 0x10000000,
        ClassSupportedClasses = 0x11000000,
    };
    static constexpr int32_t kClassListNotLoaded = 0xFFFF;

    // deviceGuid: the camera's transport key (not owned).
    CFrameFeaturesFireCamV(const uint64_t* deviceGuid, AbstractCamera* camera);
    ~CFrameFeaturesFireCamV() override;

    // Reads classes, property numbers, limits, write options and rows, then builds the SDK
    // frame list.
    int32_t loadFromCamera();
    // After a firmware load: the tables again, the SDK frame list kept.
    int32_t reloadKeepingFrames();
    virtual void resetTables();
    // Writes every active edited frame into its row, then the changed words.
    int32_t prepareFrames() override;
    // A live change of a running endless list.
    int32_t applyChange(FrameRecord* current, const FrameRecord* edited, const PendingChange& change) override;

    // 1 listed, 0 not, kClassListNotLoaded when the list cannot be loaded.
    int32_t isClassSupported(uint32_t featureClass);
    bool hasProperty(uint8_t number) const;
    int32_t getMinimum(uint8_t number, uint32_t* value) const;
    int32_t getMaximum(uint8_t number, uint32_t* value) const;
    int32_t getWritableMask(uint8_t number, uint32_t* value) const;
    int32_t readWord(int32_t row, uint8_t number, uint32_t* value) const;
    // mask must equal the property's writable mask.
    int32_t readBits(int32_t row, uint8_t number, uint32_t mask, uint32_t* value) const;
    // Bits outside the writable mask must stay as the edited word has them.
    int32_t writeWord(int32_t row, uint8_t number, uint32_t value);
    int32_t writeBits(int32_t row, uint8_t number, uint32_t value, uint32_t mask);
    // Sends the row's changed words with the write option (0, 1 or 2, as the camera accepts).
    int32_t writeRow(int32_t row, int32_t option);
    int32_t writeActiveRows(int32_t option);
    int32_t rowCount() const { return int32_t(m_rows.size()); }
    const std::vector<uint8_t>& propertyNumbers() const { return m_numbers; }

protected:
    uint64_t deviceGuid() const { return m_deviceGuid ? *m_deviceGuid : 0; }
    // Property 1 bits 8-11, 1 when it cannot be read.
    int32_t readBinning(int32_t row) const;
    // Changes a property's limits (model corrections of what a camera reports).
    int32_t setLimits(uint8_t number, uint32_t minimum, uint32_t maximum, uint32_t writable);

    // The model layer.
    virtual int32_t initFrameListFromCamera() = 0;
    virtual int32_t writeFrameToRow(int32_t row, const FrameRecord& frame) = 0;
    virtual int32_t writeExposure(int32_t row, int32_t exposureUs, int32_t frequencyIndex, bool streaming,
                                  int32_t binning) = 0;
    virtual int32_t writeGain(int32_t row, double gain) = 0;
    virtual int32_t writeRoi(int32_t row, const SImageModeParameter* mode, const Roi& roi) = 0;
    virtual int32_t writeTriggerOutput(int32_t row, int32_t output, int32_t mode) = 0;
    virtual int32_t writeTriggerInput(int32_t row, int32_t mode) = 0;
    virtual int32_t isStreamingMode(bool anyTrigger, bool* on) = 0;
    virtual int32_t writeTestPattern(int32_t row, int32_t value) = 0;

private:
    struct Row
    {
        std::vector<uint32_t> current;
        std::vector<uint32_t> edited;
    };

    int32_t loadClassList();
    int32_t loadPropertyNumbers();
    // The values of every position for a class or a row, in batches of at most 44.
    int32_t queryPositions(uint32_t selector, bool checkNumbers, std::vector<uint32_t>* values);
    int32_t loadLimitList(uint32_t featureClass, std::optional<std::vector<uint32_t>>* list);
    int32_t loadWriteOptions();
    int32_t loadRows();
    int32_t limit(const std::optional<std::vector<uint32_t>>& list, uint8_t number, uint32_t* value) const;
    // Checks row and number; position of the number.
    int32_t locate(int32_t row, uint8_t number, int32_t* position) const;
    // The edited word becomes value within mask; refusal when bits outside the writable mask
    // would change.
    int32_t storeEdited(int32_t row, uint8_t number, uint32_t value, uint32_t mask, int32_t refusal);
    int32_t sendPairs(int32_t row, const std::vector<std::pair<uint8_t, uint32_t>>& pairs, size_t first,
                      size_t count, int32_t option);
    int32_t checkActiveIndex(int32_t position) const;

    const uint64_t* m_deviceGuid;
    std::mutex m_tableMutex;
    int32_t m_classListState = kClassListNotLoaded;
    std::vector<uint32_t> m_classes;
    int32_t m_propertyCount = 0;
    std::vector<uint8_t> m_numbers;
    std::optional<std::vector<uint32_t>> m_minimum;
    std::optional<std::vector<uint32_t>> m_maximum;
    std::optional<std::vector<uint32_t>> m_writableMask;
    int32_t m_positionOf[257];
    std::vector<int32_t> m_options;
    bool m_rowsLoaded = false;
    std::vector<Row> m_rows;
};
