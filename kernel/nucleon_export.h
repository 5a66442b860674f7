#pragma once

// Marks the classes and functions that the kernel library exports to the program and the plug-ins.
#if defined(NUCLEON_BUILD)
#define NUCLEON_EXPORT __attribute__((visibility("default")))
#else
#define NUCLEON_EXPORT
#endif
