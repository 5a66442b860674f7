#pragma once
// Shape of the pixels that carry one value, over the whole image.

struct I2Matrix;
class CBereich;
class CBildInfoMomente;

// Moments of the pixels equal to `wert`, weighted by their value. 0.
int MomenteMitWert(int wert, const I2Matrix& bild, CBildInfoMomente& info);
// Bounding box of the pixels equal to `wert`, or the whole image when none; always written
// through the region's virtual Set. 0.
int BereichMitWert(int wert, const I2Matrix& bild, CBereich& bereich);
