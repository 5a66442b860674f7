#pragma once

// The ratio tolerances of the exposure regulation: a value counts as different from another
// when it exceeds it by more than the factor. Computed with the power function at load.
extern const double kExposureFactor10Pow0005;   // 10^0.005  (about 1.0115795)
extern const double kExposureFactor10Pow001;    // 10^0.01   (about 1.0232930)
extern const double kExposureFactor10Pow00045;  // 10^0.0045 (about 1.0104155)
