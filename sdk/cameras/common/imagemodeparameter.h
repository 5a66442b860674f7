#pragma once

#include "cameras/common/framelists/framerecord.h"
#include "cameras/common/simagemodeparameter.h"
#include "common/base/classexport.h"
#include "common/parameterif/parameterbase.h"

#include <cstdint>
#include <vector>

class AbstractCamera;
class FrameListManager;
class Scanner;

using ImageModeList = std::vector<SImageModeParameter>;

// Parameter group 3 of a camera class (ids 0x100-0x10B): the camera's image modes. The current
// mode is the one the camera uses; the virtual mode is the one the descriptive parameters
// describe. A base of AbstractCamera; the camera class supplies readImageModes.
class VEXCAM_CLASS_API ImageModeParameter : public ParameterBase
{
public:
    explicit ImageModeParameter(AbstractCamera* camera);
    ~ImageModeParameter() override;

    const char* getClassName() const override;

    // Reads and checks the mode list; the result answers every later access.
    virtual int32_t initImageModes(FrameListManager* frameListManager, Scanner* scanner);
    // Deletes the modes and forgets frame-list manager and scanner; the stored result stays.
    virtual int32_t clearImageModes();
    // Appends one record per mode and sets the shading index (-1: the camera has none).
    virtual int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) = 0;

    // The record with that id (the last one when several match), or null.
    const SImageModeParameter* findImageMode(int32_t id);
    const SImageModeParameter* getCurrentImageMode();
    // (0, 0, ROI-space width, ROI-space height) of a mode.
    int32_t getFullRoiForImageMode(int32_t modeId, Roi* roi);
    int32_t imageModeIdToIndex(int32_t modeId, int32_t* index) const;
    int32_t imageModeIndexToId(int32_t index, int32_t* modeId) const;
    // Makes the mode at list position index current and applies it to the frame list.
    int32_t setCurrentImageModeIndex(int32_t index);
    // Selects list position 0 as current and virtual mode (camera initialisation).
    int32_t selectFirstImageMode();

    int32_t imageModeInitResult() const { return m_initResult; }
    int32_t currentImageModeId() const { return m_currentModeId; }
    int32_t virtualImageModeId() const { return m_virtualModeId; }
    int32_t shadingIndex() const { return m_shadingIndex; }
    const ImageModeList& imageModes() const { return m_modes; }

private:
    int32_t checkModeList() const;
    int32_t finishMode(SImageModeParameter& mode);
    int32_t computePixelSize(SImageModeParameter& mode);
    int32_t applyImageMode(int32_t modeId);
    const SImageModeParameter* findMode(int32_t id) const;
    const SImageModeParameter* virtualMode(int32_t* result);

    static int32_t getIndex(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                            int32_t count, int32_t query);
    static int32_t setIndex(ParameterBase* group, uint32_t id, const int32_t* values, int32_t start,
                            int32_t count);
    static int32_t getDescriptive(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                                  int32_t count, int32_t query);
    static int32_t getShadingIndex(ParameterBase* group, uint32_t id, int32_t* values,
                                   int32_t start, int32_t count, int32_t query);
    static int32_t getName(ParameterBase* group, uint32_t id, char* buffer, int32_t length,
                           int32_t start);
    static int32_t getPixelSize(ParameterBase* group, uint32_t id, double* values, int32_t start,
                                int32_t count, int32_t query);

    int32_t m_initResult;
    int32_t m_currentModeId = -1;
    int32_t m_virtualModeId = -1;
    int32_t m_shadingIndex = -1;
    ImageModeList m_modes;
    FrameListManager* m_frameListManager = nullptr;
    Scanner* m_scanner = nullptr;
};
