#pragma once

// Marks the classes and functions that the device library exports to the program and the plug-ins.
#if defined(DEVHUB_BUILD)
#define DEVHUB_EXPORT __attribute__((visibility("default")))
#else
#define DEVHUB_EXPORT
#endif
