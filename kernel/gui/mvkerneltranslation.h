#pragma once

#include "nucleon_export.h"

// Installs the kernel's own translation ":/nucleonresources/<language>.qm" for the setting
// "GEN_Language" ("auto": the system language). The same language in any letter case is not
// loaded again; a language without a file leaves the kernel untranslated.
NUCLEON_EXPORT void loadKernelTranslation();
