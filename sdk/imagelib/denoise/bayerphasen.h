#pragma once
// Writing Bayer phase planes back into a mosaic (internal to the noise filters).

#include "core/i2matrix.h"

// Writes the plane into every pixel of phase p that it holds; SetzeBayerEbene's count
// leaves out the phase's last row (column) of an even-sized mosaic.
void SchreibeBayerPhase(int phase, const I2Matrix& ebene, I2Matrix& mosaik);
// Copies the last row and/or column of an odd-sized mosaic, which no phase plane covers.
void KopiereUngeradenRand(const I2Matrix& ein, I2Matrix& aus);
