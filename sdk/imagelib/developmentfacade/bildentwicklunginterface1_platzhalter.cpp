// Operations whose work is not built yet: each answers kNotAvailable (a fit check: no fit;
// a block query: no block) at once, writes nothing and leaves the time table as it was.
// The work that replaces one removes it here.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ergebniscodes.h"

// Function-number queries.

// Conversion and parallel-mode queries.

// Defect list and reference images.

// Output LUTs and curves.

// Colour matrix and light sources.
int BildEntwicklungInterface1::AktualisiereFarbtransformationen(int) { return kNotAvailable; }
int BildEntwicklungInterface1::Spektrenkalibrierung(const DVektor*, int, int, int, int) { return kNotAvailable; }
int BildEntwicklungInterface1::FuegeLichtquelleHinzu(const char*, int, const CIE_XYZ*) { return kNotAvailable; }
int BildEntwicklungInterface1::BenenneLichtquelle(int, const char*) { return kNotAvailable; }

// Processing entry points.

// Own operations: block records, strip copies, strengths, reset.

// Own operations: defect geometry, references, reduction.

// Own operations: LUTs and light-source selection.

// Own operations: stage queries and helpers.

// Own operations: input checks and conversion geometry.

// Own operations: stages (serial, then the strip-parallel twin).

// Own operations: strip fit checks, divisions and copy-backs.
