#pragma once

#include <cstdint>

class Camera;
class InternImage;

// The raw images of one scan series, collected by the processing thread until the last one has
// arrived. The images stay their cameras'; clear hands them back.
class SeriesImageContainer
{
public:
    SeriesImageContainer() = default;
    ~SeriesImageContainer();
    SeriesImageContainer(const SeriesImageContainer&) = delete;
    SeriesImageContainer& operator=(const SeriesImageContainer&) = delete;

    // Clears, then makes room for columns x rows images (never smaller than before).
    int32_t init(Camera* camera, uint32_t columns, uint32_t rows);
    // -4302 for an index beyond the room, -4303 for an occupied slot.
    int32_t store(InternImage* image, uint32_t index);
    InternImage* get(uint32_t index) const;
    // Hands every stored image back, marked processed: the first failure, else the last result.
    int32_t clear();

    Camera* camera() const { return m_camera; }
    uint32_t columns() const { return m_columns; }
    uint32_t rows() const { return m_rows; }
    uint32_t capacity() const { return m_capacity; }

private:
    Camera* m_camera = nullptr;
    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    InternImage** m_slots = nullptr;
    uint32_t m_capacity = 0;
};
