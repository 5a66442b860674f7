#pragma once

// double -> int truncating toward zero, saturating at the int range; NaN gives 0. For
// values derived from stored parameters, whose conversion must never be undefined.
int SaettigendInt(double v);
