#pragma once

#include "tkmutex.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// The SDK's trigger modes as the parameter cache carries them.
enum Vexcam_ETriggerInputMode : int32_t {};
enum Vexcam_ETriggerOutputMode : int32_t {};

// The six settings of one USB 2.0 camera between the parameter model changing them and the
// camera taking them. A failed apply leaves a setting marked, so the next apply tries it again.
class OptiluxParams
{
public:
    enum Support : uint32_t { Undetermined = 0, Supported = 1, NotSupported = 2 };

    struct UsbResolution
    {
        uint32_t field[5] = {};

        // A stored value with a zero fourth or fifth field never counts as equal.
        bool sameAs(const UsbResolution& stored) const
        {
            return stored.field[3] != 0 && stored.field[4] != 0 &&
                   std::memcmp(field, stored.field, sizeof field) == 0;
        }
    };

    template <typename T>
    class UsbParam : public TKMutex
    {
    public:
        explicit UsbParam(uint32_t support = Undetermined) : m_support(support) {}
        virtual ~UsbParam() = default;

        // Holds the mutex until release.
        virtual T lockAndGet()
        {
            lock();
            return m_value;
        }
        virtual void release(bool clearFlags)
        {
            if (clearFlags)
                m_pending = m_changed = false;
            unlock();
        }
        virtual bool set(const T& value)
        {
            lock();
            if (differs(value, m_value))
                m_changed = true;
            m_value = value;
            unlock();
            return needsApply();
        }
        virtual bool needsApply() const
        {
            if (m_support == NotSupported)
                return false;
            return m_pending || m_changed;
        }
        virtual void markPending() { m_pending = true; }
        virtual void setSupport(uint32_t support) { m_support = support; }
        virtual uint32_t getSupport() const { return m_support; }

    private:
        static bool differs(const T& value, const T& stored) { return value != stored; }

        T m_value{};
        bool m_pending = true;
        bool m_changed = true;
        uint32_t m_support;
    };

    virtual ~OptiluxParams() = default;

    // After a reconnect everything is applied again.
    void markAllPending();

    UsbParam<unsigned long> exposureTime{Supported};
    UsbParam<unsigned long> pixelType{Supported};
    UsbParam<double> gain{Supported};
    UsbParam<UsbResolution> resolution{Supported};
    UsbParam<Vexcam_ETriggerInputMode> triggerInputMode;
    UsbParam<Vexcam_ETriggerOutputMode> triggerOutputMode;
};

template <>
inline bool OptiluxParams::UsbParam<double>::differs(const double& value, const double& stored)
{
    return value != stored || std::isnan(value) || std::isnan(stored);
}

template <>
inline bool OptiluxParams::UsbParam<OptiluxParams::UsbResolution>::differs(
    const UsbResolution& value, const UsbResolution& stored)
{
    return !value.sameAs(stored);
}
