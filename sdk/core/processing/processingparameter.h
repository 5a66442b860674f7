#pragma once

#include "common/parameterif/parameterbase.h"
#include "processing/processingparametervalues.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct CameraPropertyRecord;

// A camera's image-processing and exposure-control parameters (groups 5 and 7 of its switch):
// the stored values, their checks and error codes. The development adapter derives from it and
// answers the operations that need the camera or the engine.
class ProcessingParameter : public ParameterBase
{
public:
    ProcessingParameter();
    ~ProcessingParameter() override;

    const char* getClassName() const override { return "ProcessingParameter"; }
    int32_t enableServiceMode() override;
    int32_t parameterChanging(ParameterId, const bool*, int32_t, bool*) override { return 0; }
    int32_t parameterChanged() override { return 0; }

    virtual int32_t coresImageProcessing() = 0;
    virtual int32_t processorCores() = 0;
    // Resizes the camera's result FIFO after OutputFifoSize was stored.
    virtual int32_t resizeOutputFifo(int32_t size) = 0;
    // The ids of the illumination sets the engine holds.
    virtual std::vector<int32_t> illuminationIds() = 0;

    // Reads the camera's description and sensor; each step only after the previous succeeded
    // (the line-noise flag is copied even after a failed default white balance).
    int32_t init(ParameterBase* cameraParameters, const CameraPropertyRecord& description);
    // Feature bits 1 noise filter, 2 sharpness, 4 HDR, 8 black balance.
    int32_t addOptionalParameters(uint32_t featureMask);
    // Kind 0 the head, 1 state and white/exposure, 2 white/exposure; -2809 for a null target.
    int32_t getParameterCopy(int32_t kind, ProcessingParameterValues* target) const;
    int32_t shadingAdded(int32_t kind);
    int32_t shadingRemoved(int32_t kind);

    const ProcessingParameterValues& values() const { return *m_values; }
    ProcessingParameterValues& values() { return *m_values; }
    bool isColor() const { return m_isColor; }

private:
    friend struct ProcessingParameterHandlers;

    int32_t get(ParameterId id, void* values, int32_t start, int32_t count, int32_t query);
    int32_t set(ParameterId id, const void* values, int32_t start, int32_t count,
                const std::vector<int32_t>& illuminationIds);
    int32_t allowedValues(ParameterId id, int32_t* values, int32_t* numValues,
                          const std::vector<int32_t>& illuminationIds);
    int32_t setRoi(double* stored, const double* values, int32_t start, int32_t count);
    int32_t setExposureLimits(const int32_t* values, int32_t start, int32_t count);
    int32_t setGainLimits(const double* values, int32_t start, int32_t count);

    // A leaf lock around every get, set, spec and copy of the values; only the result FIFO's
    // resize for OutputFifoSize is called while it is held.
    mutable std::mutex m_valuesMutex;
    std::unique_ptr<ProcessingParameterValues> m_values;
    ParameterBase* m_cameraParameters = nullptr;
    bool m_isColor = false;
    double m_minRoiExtent[2] = {0, 0};
    std::vector<int32_t> m_allowedOutputFormats;
};
