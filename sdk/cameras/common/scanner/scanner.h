#pragma once

#include "cameras/common/scanner/scancalibration.h"
#include "cameras/common/simagemodeparameter.h"
#include "common/base/classexport.h"

#include <atomic>
#include <cstdint>
#include <vector>

class AbstractCamera;
struct InternImageMetaData;

// Multi-shot scanning: calibrated sensor positions for each grid from 1 x 1 to 6 x 6, turned
// into per-frame scanner positions when a scan image mode is selected and stepped through as the
// images arrive. Camera classes derive their scanners from it.
class VEXCAM_CLASS_API Scanner
{
public:
    static constexpr int32_t kGridCount = 6;

    // The calibrated positions of one grid.
    class VEXCAM_CLASS_API ScannerPosition
    {
    public:
        explicit ScannerPosition(int32_t gridSize);
        virtual ~ScannerPosition();

        int32_t nx;
        int32_t ny;
        int32_t count;
        int32_t calibrated = 0;
        int32_t scanWord = 0;
        std::vector<int32_t> order;
        std::vector<int32_t> x;
        std::vector<int32_t> y;
    };

    explicit Scanner(AbstractCamera* camera);
    virtual ~Scanner();

    // Loads or computes the calibrated positions (camera initialisation).
    virtual int32_t setUp();
    // Switches the scanner hardware on or off.
    virtual int32_t enable(int32_t flag);
    // 0x20100 reads, 0x20101 writes the calibration; other codes 0.
    virtual int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                          int32_t* outSize);
    virtual int32_t getCalibration(const void* inBuffer, int32_t inSize, void* outBuffer,
                                   int32_t* outSize);
    virtual int32_t setCalibration(const void* inBuffer, int32_t inSize);
    virtual int32_t writeCalibrationToCamera(const ScanCalibrationRecord& record);
    // Grids 2 x 2 to 6 x 6: calibrated, scan word 1, all offsets 0.
    virtual int32_t clearPositions();

    int32_t isScanModeCalibrated(int32_t images) const;
    // Writes the positions of a scan mode into the frames; any other mode deconfigures.
    int32_t configureScan(const SImageModeParameter* mode);
    int32_t startScan();
    int32_t abortScan();
    int32_t resumeScan();
    int32_t getNumScanImages() const;
    int32_t getScanImageMode() const;
    bool isScanActive() const { return m_active.load(std::memory_order_acquire); }
    bool isConfigured() const { return m_configured != 0; }
    // Writes the scan data of the image just taken and moves to the next position.
    int32_t getNextScanPosition(InternImageMetaData* metaData);

    ScannerPosition* positionTable(int32_t images);
    const ScannerPosition* positionTable(int32_t images) const;

protected:
    AbstractCamera* camera() const { return m_camera; }

private:
    int32_t checkCalibrationRecord(const ScanCalibrationRecord& record, ScannerPosition** table);
    int32_t writePositions(const ScannerPosition& table, int32_t frames);
    int32_t deconfigure();
    // The picture size of a scan whose frames are width x height of the base mode's grid.
    void writePictureSize(InternImageMetaData* metaData) const;

    int32_t m_configured = 0;
    SImageModeParameter m_scanMode; // copy of the configured mode
    int32_t m_baseWidth = 0;        // the grid of the mode its frames are taken in
    int32_t m_baseHeight = 0;
    ScannerPosition* m_scanTable = nullptr;
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_aborted{false};
    std::atomic<int32_t> m_positionIndex{0};
    AbstractCamera* m_camera;
    ScannerPosition m_tables[kGridCount] = {ScannerPosition(1), ScannerPosition(2),
                                            ScannerPosition(3), ScannerPosition(4),
                                            ScannerPosition(5), ScannerPosition(6)};
};
