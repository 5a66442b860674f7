#pragma once

#include "core/i2matrix.h"

#include <cstdint>

// A reference image the facade took, with the image settings (block 6000) in force then.
// The pixels are freed only when the facade made its own copy.
struct Referenzbild
{
    std::int32_t breite = 0;
    std::int32_t hoehe = 0;
    std::uint16_t* pixel = nullptr;
    bool eigeneKopie = false;
    int einstellungen[11] = {};
    double einstellungenDoubles[7] = {};
    bool einstellungenGueltig = false;

    // A descriptor of the pixels, owning nothing.
    I2Matrix Ansicht() const { return I2Matrix{hoehe, breite, pixel}; }
    // Frees owned pixels and clears the record and its snapshot.
    void Freigeben();
};
