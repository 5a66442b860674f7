#pragma once
// sRGB and gamma tone curves applied in place to three 16-bit planes through a table built per
// call (single precision: x = i (1 / m), entry = trunc(m y + 0.5)).
//
// Each returns 1 when the maximum m is below 1 and 2 when it exceeds 65535 (or the table
// cannot be allocated), with the planes unchanged; also 1 when a plane differs in size from
// the first; and 1 after a completed run.

#include "core/i2matrix.h"

#include <cstdint>

// sRGB encoding; pixels above m become 0. The "OhneNull" form looks 0 up as 1.
int SrgbKodierungDreiEbenen(int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3);
int SrgbKodierungDreiEbenenOhneNull(int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3);
// sRGB decoding; pixels above m get the entry of m.
int SrgbDekodierungDreiEbenen(int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3);
int SrgbDekodierungDreiEbenenOhneNull(int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3);
// x^(1/g) and x^g (g = gamma above 0, else 1); 0 looked up as 1, pixels above m become 0.
int GammaKodierungDreiEbenen(double gamma, int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3);
int GammaDekodierungDreiEbenen(double gamma, int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3);
// The sRGB encoding of 0..anzahl into the caller's table of anzahl + 1 entries. 0; 1 for a
// count below 1 and 2 above 65535 (nothing written).
int ErzeugeSrgbLut(int anzahl, std::uint16_t* tabelle);
