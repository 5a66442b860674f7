#pragma once

// A result image a background job takes from its camera's FIFO (waiting without limit) and gives
// back as soon as it has read it, on every path.

#include <cstdint>

class Camera;
class ResultImage;

class JobImage
{
public:
    explicit JobImage(Camera* camera) : m_camera(camera) {}
    ~JobImage() { release(); }
    JobImage(const JobImage&) = delete;
    JobImage& operator=(const JobImage&) = delete;

    // Gives back a held image first. 0, or the FIFO's error.
    int32_t fetch();
    void release();

    ResultImage* operator->() const { return m_image; }
    ResultImage& operator*() const { return *m_image; }

private:
    Camera* m_camera;
    ResultImage* m_image = nullptr;
};

// What a job waiting for the exposure control to settle makes of one image's status: 1 settled,
// 0 go on waiting, or a failure: tooBright for 3, tooDark for 4, failed for 6 and for the tenth 5
// (holding after a loss of light) in a row. holds counts those 5s.
struct SettleCodes
{
    int32_t tooBright;
    int32_t tooDark;
    int32_t failed;
};
int32_t judgeExposureStatus(int32_t status, int32_t& holds, const SettleCodes& codes);
