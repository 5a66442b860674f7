#pragma once
// Conversion of a rectangular part of an 8-bit plane; the container conversions are members
// of the containers (core/), defined in konvertierungen.cpp and alfakanal.cpp.

#include "core/cbereich.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

// Converts the block of ein starting at the region's first row and column into aus from its
// first pixel, over aus's size reduced to what ein holds, by bit replication clipped at
// 65535; the rest of aus keeps its values. 1 for a negative shift or a negative first row or
// column (nothing written); 0.
int KonvertiereBereichI1NachI2(const CBereich& bereich, const I1Matrix& ein, I2Matrix& aus, int shift);
