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
