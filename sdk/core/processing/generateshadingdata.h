#pragma once

// The camera's reference-data generators and the Ioctls that start them and fetch and install
// what they made.

#include <cstdint>
#include <memory>

class Camera;
class GenerateBlackReferenceData;
class GenerateWhiteReferenceData;
struct IoctlBuffers;

class GenerateShadingData
{
public:
    explicit GenerateShadingData(Camera* camera);
    ~GenerateShadingData();
    GenerateShadingData(const GenerateShadingData&) = delete;
    GenerateShadingData& operator=(const GenerateShadingData&) = delete;

    // 0x20007 (start operation 1 black or 2 white), 0x2000B/0x2000D (fetch and install the black
    // record), 0x2000C/0x2000E (the white reference); -1001 for other codes.
    int32_t ioctl(uint32_t code, const IoctlBuffers& buffers);

    GenerateBlackReferenceData* blackGenerator() { return m_black.get(); }

private:
    int32_t start(int32_t operation);
    int32_t startBlack();
    // The white reference job's entries.
    int32_t startWhite();
    int32_t fetchWhite(const IoctlBuffers& buffers);
    int32_t installWhite(const IoctlBuffers& buffers);

    Camera* m_camera;
    std::unique_ptr<GenerateBlackReferenceData> m_black;
    std::unique_ptr<GenerateWhiteReferenceData> m_white;
};
