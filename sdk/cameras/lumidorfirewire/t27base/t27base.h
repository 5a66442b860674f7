#pragma once

// What the T27 and R27 models share on the FireWire camera base: the class record the
// supervisor builds, the scanner, cooling and ventilation, the pin parameters, the camera-file
// list and the embedded firmware and FPGA images.
#include "lumidorfirewire.h"
#include "scannerlumidorfirewire.h"

#include <cstdint>

class T27base : public LumidorFirewire
{
public:
    // Built by the supervisor from the camera's subtype record.
    struct ClassRecord
    {
        const char* vendor;
        const char* model;
        uint64_t guid;
        uint8_t codeA;
        uint8_t codeB;
        uint8_t featureFlag; // the model has cooling and ventilation
        uint8_t loaderMode;
        int32_t modeKind;    // which image modes the camera may use
    };

    T27base(uint64_t handle, const char* guidText, const ClassRecord& record);
    ~T27base() override;

    Scanner* getScanner() override;
    int32_t scannerIoctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                         int32_t* outSize) override;
    int32_t getCameraFileInfo(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                              int32_t* outSize) override;
    // Component 0: the embedded firmware's version record; component 1 (service mode only): the
    // embedded FPGA design's.
    int32_t getEmbeddedVersionInfo(int32_t component, uint8_t* record, int32_t size) override;
    // Component 0 firmware text, 1 FPGA text (both embedded when data is null).
    int32_t loadComponent(int32_t component, const void* data, size_t length) override;
    int32_t getEmbeddedFirmware(EmbeddedFirmware& firmware) override;
    int32_t getEmbeddedFpga(EmbeddedFpga& fpga) override;
    // After every open: cooling, ventilation and the trigger output as they were set.
    int32_t restoreCameraFeatures() override;

    int32_t setIntParameterInCamera(uint32_t id, int32_t value) override;
    int32_t getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values, int32_t first) override;

    // 0 switches the cooling off; 1..10 sets a level, 10 the strongest.
    int32_t setCooling(int32_t value);
    int32_t setVentilation(bool on);
    const ClassRecord& classRecord() const { return m_record; }
    ScannerLumidorFirewire& scanner() { return m_scanner; }

private:
    // Pin 0 or the input pin read back: 1 when on, 0 when off.
    int32_t readPin(bool input, int32_t* on);

    ClassRecord m_record;
    ScannerLumidorFirewire m_scanner;
    int32_t m_cooling = 0;
    bool m_ventilation = false;
};
