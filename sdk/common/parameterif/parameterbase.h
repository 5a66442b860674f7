#pragma once

#include "common/base/classexport.h"
#include "common/parameterif/parameterdescriptor.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

class AbstractCamera;

// A group of parameters: a list of descriptors (newest first) and the generic get, set and
// spec-query engines that check every access before a handler runs. The engines take no lock;
// their callers hold the camera's lock.
class VEXCAM_CLASS_API ParameterBase
{
public:
    explicit ParameterBase(AbstractCamera* ownerCamera = nullptr) : m_ownerCamera(ownerCamera) {}
    ParameterBase(const ParameterBase&) = delete;
    ParameterBase& operator=(const ParameterBase&) = delete;

    virtual const char* getClassName() const = 0;
    virtual int32_t enableServiceMode();
    virtual ~ParameterBase();
    virtual bool hasParameter(ParameterId id);
    virtual int32_t getParameterSpec(ParameterId id, int32_t* outType, int32_t* outAccess,
                                     int32_t* outFirstIndex, int32_t* outCount, int32_t* outKind,
                                     int32_t* values, int32_t* numValues);
    virtual int32_t getIntParameter(ParameterId id, int32_t* values, int32_t start, int32_t count,
                                    int32_t query);
    virtual int32_t setIntParameter(ParameterId id, const int32_t* values, int32_t start, int32_t count);
    virtual int32_t getDoubleParameter(ParameterId id, double* values, int32_t start, int32_t count,
                                       int32_t query);
    virtual int32_t setDoubleParameter(ParameterId id, const double* values, int32_t start,
                                       int32_t count);
    virtual int32_t setStringParameter(ParameterId id, const char* text, int32_t start);
    virtual int32_t getStringParameter(ParameterId id, char* buffer, int32_t length, int32_t start);
    // Runs before a set with one flag per element (true: the value changes). A negative result
    // vetoes the set; setting *outRequestChanged asks for parameterChanged after the setter.
    virtual int32_t parameterChanging(ParameterId id, const bool* changed, int32_t count,
                                      bool* outRequestChanged);
    virtual int32_t parameterChanged();

    // Inserts copies of the n descriptors at the front, each before the one inserted just
    // before it: a later descriptor for an id overrides an older one.
    int32_t addParameters(const ParameterDescriptor* table, std::size_t n);
    // Removes every descriptor with the id (or with any id of the table).
    int32_t removeParameter(ParameterId id);
    int32_t removeParameters(const ParameterDescriptor* table, std::size_t n);

    // For spec handlers: hands n allowed values to a caller's buffer and sets the count.
    static int32_t fillIntParameterSpec(int32_t* values, int32_t* numValues, const int32_t* source,
                                        int32_t n);
    // Replaces an owned text copy; a null text frees it.
    static int32_t setStringMember(std::unique_ptr<char[]>& member, const char* text);

    bool isServiceMode() const { return m_serviceMode; }
    AbstractCamera* ownerCamera() const { return m_ownerCamera; }

protected:
    void setServiceModeFlag(bool on) { m_serviceMode = on; }

private:
    const ParameterDescriptor* findDescriptor(ParameterId id) const;
    int32_t lookupForGet(ParameterId id, int32_t type, int32_t start, int32_t count, int32_t query,
                         const ParameterDescriptor** found) const;
    int32_t lookupForSet(ParameterId id, int32_t type, int32_t start, int32_t count,
                         const ParameterDescriptor** found) const;
    int32_t getNumbers(ParameterId id, int32_t type, void* values, int32_t start, int32_t count,
                       int32_t query);
    template <typename T>
    int32_t setNumbers(ParameterId id, int32_t type, const T* values, int32_t start, int32_t count);
    int32_t runSetter(const ParameterDescriptor& descriptor, const void* values, int32_t start,
                      int32_t count, const bool* changed);

    bool m_serviceMode = false;
    std::list<ParameterDescriptor> m_descriptors;
    AbstractCamera* m_ownerCamera;
};
