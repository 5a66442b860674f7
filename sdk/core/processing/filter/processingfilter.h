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
    // A parameter block or a function's parameters as the facade hands them out.
    struct Parameters
    {
        static constexpr int32_t kCapacity = 256;
        int ints[kCapacity] = {};
        double doubles[kCapacity] = {};

        static bool fits(int intCount, int doubleCount)
        {
            return intCount >= 0 && doubleCount >= 0 && intCount <= kCapacity && doubleCount <= kCapacity;
        }
    };

    // Where a filter's values lie: a parameter block, or the parameters of a function's current
    // version.
    enum class Target
    {
        Block,
        Function,
    };
    // False when the facade refuses or the parameters would not fit; nothing is then written back.
    bool read(Target target, int32_t id, Parameters& parameters) const;
    bool write(Target target, int32_t id, const Parameters& parameters) const;

    // Reads, lets edit change and writes back; the facade's answers are not the filters' results.
    template <typename Edit>
    void edit(Target target, int32_t id, Edit change) const
    {
        Parameters parameters;
        if (!read(target, id, parameters))
            return;
        change(parameters);
        write(target, id, parameters);
    }

    char m_name[64] = {};
    bool m_active = false;
    ImageProcessingInterface* m_adapter;
};
