// Choosing the demosaicing object of a line by its kind.
#include "interpolation/quirminterpolationsinterface1.h"

int QuirmInterpolationsInterface1::WaehleFarbinterpolation(int) { return 0; }
int QuirmInterpolationsInterface1::WaehleFarbinterpolationD(int) { return 0; }
int QuirmInterpolationsInterface1::WaehleFarbinterpolationG(int) { return 0; }
int QuirmInterpolationsInterface1::WaehleFarbinterpolationH(int) { return 0; }
