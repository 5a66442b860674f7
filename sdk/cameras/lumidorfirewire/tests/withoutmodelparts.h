#pragma once

#include <cstdint>

// The operations a model's tables, frame features and acquisition fill, refused: what stays
// runs against the simulated camera.
template <class Base>
class WithoutModelParts : public Base
{
public:
    using Base::Base;
    int32_t release() override { return 0; }
    int32_t closeDevice() override { return this->disconnect(); }
    int32_t getDefaultParameterSet(const char**, int32_t*) override { return -1001; }
    int32_t initFrameList() override { return 0; }
    int32_t startAcquisitionInCamera() override { return -1001; }
    int32_t abortAcquisitionInCamera(int32_t) override { return -1001; }
    int32_t readImageModes(ImageModeList&, int32_t&) override { return -1001; }
    int32_t readSensorData(SensorData&) override { return -1001; }
    int32_t readCameraProperties(CameraPropertyRecord&, int32_t) override { return -1001; }
};
