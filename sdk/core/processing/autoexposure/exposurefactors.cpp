/*
 * Computes the shared ratio factors during static initialisation; an initialiser in another file
 * may still read 0.
 */
#include "exposurefactors.h"

#include <cmath>

const double kExposureFactor10Pow0005 = std::pow(10.0, 0.005);
const double kExposureFactor10Pow001 = std::pow(10.0, 0.01);
const double kExposureFactor10Pow00045 = std::pow(10.0, 0.0045);
