#pragma once

#include <cstdint>

// One metadata entry: a value and whether the camera class filled it.
template <typename T>
struct MetaDataEntry
{
    T value;
    uint8_t valid;
};

// The acquisition metadata of a raw frame, filled by the camera class and read by the
// processing pipeline. Three entries are mandatory for a valid image: the exposure time, the
// acquisition kind and the series index that follows it.
struct InternImageMetaData
{
    MetaDataEntry<int32_t> exposureTimeUs;
    MetaDataEntry<double> gain;
    // 0 single, 1 continuous; a scanner writes 2 (first), 3 (middle) or 4 (last image of a scan).
    MetaDataEntry<int32_t> kind;
    // The position index of the image within its scan series.
    MetaDataEntry<int32_t> seriesIndex;
    MetaDataEntry<int32_t> roiStartX;
    MetaDataEntry<int32_t> roiStartY;
    MetaDataEntry<int32_t> roiWidth;
    MetaDataEntry<int32_t> roiHeight;
    MetaDataEntry<int32_t> imageModeId;        // the frame's image mode
    MetaDataEntry<int32_t> acquisitionModeId;  // the mode acquired (a scan mode while scanning)
    MetaDataEntry<int32_t> acquisitionModeIndex; // list index of the acquisition mode
    MetaDataEntry<int32_t> colorArrangement[4];
    MetaDataEntry<int32_t> modeWord;
    MetaDataEntry<int32_t> frameCounter;
    // Scan data of a scanning camera.
    MetaDataEntry<int32_t> scanData;          // set while the image belongs to a scan
    MetaDataEntry<int32_t> scanImageCount;    // nx x ny
    MetaDataEntry<int32_t> scanPositionIndex;
    MetaDataEntry<int32_t> scanColumns;       // nx
    MetaDataEntry<int32_t> scanRows;          // ny
    MetaDataEntry<int32_t> scanColumn;
    MetaDataEntry<int32_t> scanRow;
    MetaDataEntry<int32_t> scanOffsetX;
    MetaDataEntry<int32_t> scanOffsetY;
    MetaDataEntry<int32_t> scanWord;
    MetaDataEntry<int32_t> scanModeValue;
    // Read by the processing pipeline; invalid until a camera class fills them.
    MetaDataEntry<double> baseGain;
    MetaDataEntry<int32_t> imageWidth;  // size of the image to produce
    MetaDataEntry<int32_t> imageHeight;
    MetaDataEntry<int32_t> rawWidth;    // size of the raw frame
    MetaDataEntry<int32_t> rawHeight;
    MetaDataEntry<int32_t> sensorOffsetX;
    MetaDataEntry<int32_t> sensorOffsetY;
    MetaDataEntry<int32_t> subsampling[2]; // x, y factor pairs
    MetaDataEntry<int32_t> averaging[2];
    MetaDataEntry<int32_t> summing[2];
    MetaDataEntry<int32_t> frameValue1;
    MetaDataEntry<int32_t> frameValue2;
    MetaDataEntry<int32_t> imageModeScan;
    MetaDataEntry<int32_t> blackOffset;
    MetaDataEntry<double> sensorTemperatureKelvin;
    MetaDataEntry<double> sharpnessFactor; // 1.0 while invalid
    MetaDataEntry<double> scanOutputScale;
    MetaDataEntry<uint8_t> defectsCorrected;
    MetaDataEntry<uint8_t> isScanImage;
    MetaDataEntry<uint8_t> excludeFromAutoExposure;
    // Sensor readout whose Bayer rows leak into each other (1 and 2); the white balance measured
    // on the frame undoes the leak. Invalid means none.
    MetaDataEntry<int32_t> readoutMode;
    // The picture a scan's merged shots make, on the scan mode's own grid: the size the mode
    // states, or its share for a window of the frame. Invalid outside a scan.
    MetaDataEntry<int32_t> scanPictureWidth;
    MetaDataEntry<int32_t> scanPictureHeight;

    bool isValid() const { return exposureTimeUs.valid && kind.valid && seriesIndex.valid; }

    void clearMandatory()
    {
        exposureTimeUs = {};
        kind = {};
        seriesIndex = {};
    }
};
