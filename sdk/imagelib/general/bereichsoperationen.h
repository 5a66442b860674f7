#pragma once
// Operations of a rectangular region (CBereich: first/last row and column, inclusive) on
// images: copies out of and into images, thresholded and XOR pastes, cutting a region out
// in place, clearing and mirror-filling everything outside it. Positions are {row, column}
// pairs: where the region's first pixel lands in the target.

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/cbereich.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <cstdint>

// aus(r, c) = ein(first row + r, first column + c) over the output's size; only the part of
// the output that lies inside the input is written, the rest keeps its values. 0.
int BereichCopyI2(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus);
int BereichCopyI1(const CBereich& bereich, const I1Matrix& ein, I1Matrix& aus);
// The same for 3-byte colour images.
int BereichCopyC3I1(const CBereich& bereich, const C3I1Matrix& ein, C3I1Matrix& aus);

// Copies the region of ein to `position` of aus. -1 unless the region's first row and
// column and the position are >= 0, the region is not empty and both images hold it; 0.
int BereichCopyNachI2(const CBereich& bereich, const I2Matrix& ein, const std::int32_t* position, I2Matrix& aus);
// The same for the three planes (plane size).
int BereichCopyNachI2x3(const CBereich& bereich, const C3I2Matrizen& ein, const std::int32_t* position,
                        C3I2Matrizen& aus);
// As BereichCopyNachI2, writing only source pixels above t.
int BereichCopyMitSchwelleI2(const CBereich& bereich, const I2Matrix& ein, const std::int32_t* position,
                             I2Matrix& aus, int t);
// Three planes; a pixel is written in all planes when plane k >= t_k (t1, t2 below 0 stand
// for t0).
int BereichCopyMitSchwelleI2x3(const CBereich& bereich, const C3I2Matrizen& ein, const std::int32_t* position,
                               C3I2Matrizen& aus, int t0, int t1, int t2);
// As BereichCopyNachI2 with aus = (ein XOR aus) AND 0x3FFF.
int BereichXorI2(const CBereich& bereich, const I2Matrix& ein, const std::int32_t* position, I2Matrix& aus);

// Moves the region to the start of the same buffer as a compact image of region height x
// region width; the caller sets the size fields. -1 on the checks of the copies; 0.
int BereichAusschneidenI2(const CBereich& bereich, I2Matrix& bild);
int BereichAusschneidenI2x3(const CBereich& bereich, C3I2Matrizen& ebenen);

// Sets every pixel outside the region to 0 (size from the first plane). 0.
int RandLoeschenI2x3(const CBereich& bereich, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2);
int RandLoeschenC3I1(const CBereich& bereich, C3I1Matrix& bild);

// Mirror fill outside the region, per side by flags: 8 above, 16 below, 2 left, 4 right
// (the edge row or column repeated once; corners from the mirrored rows). -1 unless the
// region contains the image centre; flags 0 only check. 0.
int RandSpiegelungI2(const CBereich& bereich, I2Matrix& bild, int flags);
int RandSpiegelungAlleI2(const CBereich& bereich, I2Matrix& bild);
int RandSpiegelungC3I1(const CBereich& bereich, C3I1Matrix& bild, int flags);
