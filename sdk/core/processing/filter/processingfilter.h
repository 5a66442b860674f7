#pragma once

#include <cstdint>

class ImageProcessingInterface;
class InternImage;
struct ProcessingParameterValues;

// A filter that carries one processing parameter (or a small group) into the development facade
// before each frame. Slots in this order: destructor, isActive, apply, detect.
class ProcessingFilter
{
public:
    ProcessingFilter(const char* name, ImageProcessingInterface* adapter);
    virtual ~ProcessingFilter() = default;
    ProcessingFilter(const ProcessingFilter&) = delete;
    ProcessingFilter& operator=(const ProcessingFilter&) = delete;

    virtual int32_t isActive(const ProcessingParameterValues& values);
    // Writes the filter's setting for the frame about to be developed by the pipeline.
    virtual int32_t apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage* raw) = 0;
    // Decides once after the camera is opened whether the filter works; may add a feature bit.
    virtual int32_t detect(int32_t& featureMask) = 0;

    const char* name() const { return m_name; }

protected:
    char m_name[64] = {};
    bool m_active = false;
    ImageProcessingInterface* m_adapter;
};
