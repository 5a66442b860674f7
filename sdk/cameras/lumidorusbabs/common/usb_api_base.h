#pragma once

#include "tkmutex.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

struct UsbAbsModelRecord;
class OptiluxFirmwareUpdate;

// A delivered image as the SDK takes it over: the data pointer, no header in front of it, the
// window the module reports, and its format.
struct UsbAbsImageLayout
{
    void* data = nullptr;
    uint32_t headerLength = 0;
    uint32_t window[4] = {};  // x, y, width, height
    uint32_t bits = 0;
    uint32_t channels = 0;
};

// The region and bit depth of the image an information record is made for.
struct UsbAbsImageWindow
{
    uint32_t region[4];
    uint32_t bits;
};

// What the camera had in effect for one image; the black offset is the gain register scaled to
// the image's bit depth.
struct UsbAbsImageInfo
{
    uint32_t exposureUs = 0;
    bool exposureValid = false;
    double gain = 0.0;
    bool gainValid = false;
    uint32_t region[4] = {};
    bool regionValid[4] = {};
    uint32_t blackOffset = 0;
};

// The sensor as the camera's resolution capabilities describe it.
struct UsbAbsSensorInfo
{
    uint32_t width;
    uint32_t height;
    uint32_t bits;
    uint32_t value10;
    uint32_t value12;
};

// The connection of one older USB 2.0 camera through the outside camera module: opening,
// capabilities, the cached settings applied, capture, images handed out and taken back, pins,
// cooling and the firmware updater. The camera class serialises every call except those of the
// image thread (getImage, fillImageHeader, releaseImage, getImageInfo), whose shared state has
// its own mutexes.
class OptiluxApiBase
{
public:
    enum RangeKind : int32_t { ExposureRange = 0, GainRange = 1 };

    OptiluxApiBase(const UsbAbsModelRecord* model, uint32_t serial);
    virtual ~OptiluxApiBase();
    OptiluxApiBase(const OptiluxApiBase&) = delete;
    OptiluxApiBase& operator=(const OptiluxApiBase&) = delete;

    // 0 or a small status of the module's image wait (both outputs null then).
    virtual int32_t getImage(int32_t timeoutMs, uint32_t size, void** image, void** header);
    virtual int32_t fillImageHeader(UsbAbsImageLayout* layout, void* data, const void* moduleHeader);
    virtual int32_t disconnect();
    virtual int32_t abortAcquisition();
    virtual int32_t releaseImage(void* image);
    virtual int32_t getRange(int32_t kind, double* low, double* high);
    virtual int32_t applyParameters(OptiluxParams& params);
    virtual int32_t startAcquisition(bool continuous);
    // Reconnects after a firmware update.
    virtual int32_t reinit();
    virtual int32_t firmwareIoctl(uint32_t code, const void* inBuffer, int32_t inSize,
                                  void* outBuffer, int32_t* outSize);
    virtual int32_t connect();
    // region: mode index, x, y, width, height. 0 or a module code; sensorRegion receives the
    // module's answer in region units.
    virtual int32_t setResolution(const OptiluxParams::UsbResolution& region, uint32_t pixelType,
                                  OptiluxParams::UsbResolution* sensorRegion);

    int32_t readCooling(int32_t* level);
    int32_t writeCooling(int32_t level);
    bool hasCooling() const { return m_coolingScale != 0; }
    int32_t readOutputPin(int32_t* level);
    int32_t writeOutputPin(bool level);
    int32_t getImageInfo(const UsbAbsImageWindow& window, UsbAbsImageInfo* info);
    int32_t sensorPixelCount(uint32_t* count) const;
    int32_t bitDepth(uint32_t* bits) const;
    int32_t sensorInfo(UsbAbsSensorInfo* info) const;
    // Version texts of the module and its driver (256 characters of room).
    void moduleVersion(char* text) const;
    void driverVersion(char* text) const;

    uint8_t cameraIndex() const { return m_cameraIndex; }
    bool isColour() const { return m_colour; }
    bool triggerInputActive() const { return m_triggerInputActive; }
    uint32_t exposureInEffect() const { return m_exposureUs; }
    double gainInEffect() const { return m_gain; }
    uint16_t gainRegister() const { return m_gainRegister; }

    // Bits and channels of a module pixel type, and back (16 bits need 4 channels).
    static int32_t pixelTypeFormat(uint32_t code, uint32_t* bits, uint32_t* channels);
    static int32_t pixelTypeFor(uint32_t bits, uint32_t channels, uint32_t* code);
    // Bits and channels of the colour type in an image header.
    static int32_t colourTypeFormat(uint32_t colourType, uint32_t* bits, uint32_t* channels);
    // The status getImage reports for a module error.
    static int32_t imageWaitStatus(int32_t moduleError);

private:
    struct Range
    {
        uint32_t lower;
        uint32_t upper;
        uint32_t step;
    };
    struct HandedOut
    {
        void* image;
        void* header;
        uint8_t cameraIndex;
    };

    int32_t connectSteps();
    void findPorts();
    int32_t readPort(int16_t port, unsigned char* record) const;
    bool readCaps(uint64_t id, std::vector<unsigned char>& buffer) const;
    void readExposureCaps();
    void mergeExtraExposure();
    double gainScale() const;
    int32_t setGain(double value, uint32_t bits);
    bool applyExposure(OptiluxParams& params);
    bool applyTriggerInput(OptiluxParams& params);
    bool applyTriggerOutput(OptiluxParams& params);
    int32_t confirmedFailure(int32_t code) const;

    double m_gainMin;
    double m_gainMax;
    uint8_t m_cameraIndex = 255;
    uint32_t m_serial;
    uint32_t m_exposureUs = 0;
    double m_gain = 0.0;
    uint16_t m_gainRegister = 0;
    bool m_colour = false;
    bool m_triggerInputActive = false;
    bool m_startContinuous = false;
    uint8_t m_coolingDefault = 0;
    uint16_t m_coolingScale = 0;
    int32_t m_coolingLevel = 0;
    unsigned char m_resolutionRecord[20] = {};
    OptiluxFirmwareUpdate* m_updater = nullptr;
    const UsbAbsModelRecord* m_model;
    int16_t m_inputPort = -1;
    int16_t m_outputPort = -1;
    uint32_t m_startExposures[5] = {};
    TKMutex m_imageMutex;
    std::vector<HandedOut> m_handedOut;
    mutable TKMutex m_capsMutex;
    std::vector<Range> m_exposureRanges;
    bool m_hasExposureCaps = false;
    bool m_hasGainCaps = false;
    uint16_t m_gainRegisterLimits[2] = {0, 0xFFFF};
    uint16_t m_gainRegisterBase = 0;
    std::vector<unsigned char> m_sensorCaps;
    std::vector<unsigned char> m_pixelTypeCaps;
    std::vector<unsigned char> m_coolingCaps;
    std::vector<unsigned char> m_coolingSettingCaps;
    int64_t m_requestedExposure = -1;
    int64_t m_appliedExposure = -1;
};
