/*
 * Keeps three separately allocated planes whose pointers Create and Clear hand to std::free.
 * Planes attached with SetzeDaten must therefore be detached or malloc-made before either runs.
 */
#include "c3i2matrizen.h"

#include "groessen.h"

#include <cstdlib>

C3I2Matrizen::~C3I2Matrizen() = default;

int C3I2Matrizen::Create(std::int32_t newRows, std::int32_t newColumns)
{
    // Nulling each pointer keeps a later Clear from freeing it twice.
    for (std::uint16_t*& plane : planes) {
        std::free(plane);
        plane = nullptr;
    }
    // Set before allocating, so the plane size keeps the requested values even on failure.
    planeRows = newRows;
    planeColumns = newColumns;
    // A negative count means a rejected size; zero succeeds with null planes.
    const std::int64_t count = ElementAnzahl(newRows, newColumns, 1);
    bool ok = count >= 0;
    if (ok && count > 0) {
        for (std::uint16_t*& plane : planes) {
            plane = static_cast<std::uint16_t*>(std::malloc(static_cast<std::size_t>(count) * sizeof(std::uint16_t)));
            ok = ok && plane != nullptr;
        }
    }
    if (!ok) {
        rows = 0;
        columns = 0;
        return 1;
    }
    rows = newRows;
    columns = newColumns;
    return 0;
}

int C3I2Matrizen::SetzeDaten(std::int32_t newRows, std::int32_t newColumns, std::uint16_t* plane0,
                             std::uint16_t* plane1, std::uint16_t* plane2)
{
    rows = planeRows = newRows;
    columns = planeColumns = newColumns;
    planes[0] = plane0;
    planes[1] = plane1;
    planes[2] = plane2;
    return 0;
}

int C3I2Matrizen::Clear()
{
    for (std::uint16_t*& plane : planes) {
        std::free(plane);
        plane = nullptr;
    }
    rows = columns = planeRows = planeColumns = 0;
    return 1;
}
