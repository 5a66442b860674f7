#pragma once

#include "common/base/classexport.h"

#include <cstddef>
#include <cstdint>

// The table of every SDK result code: its symbolic name and its description text. Constant data,
// read without locks.

struct ErrorTableEntry
{
    const char* name;
    int32_t code;
    const char* description;
};

// The rows in strictly descending order of code (warnings first, then 0, then the errors).
const ErrorTableEntry* errorTableRows();
std::size_t errorTableRowCount();

// Looks code up and stores its description and name into the non-null output pointers: 0, or
// -1003 for a code not in the table, whose name is then "Error <code>" (a per-thread buffer,
// valid until the same thread looks up the next unknown code) and whose description is "invalid".
VEXCAM_CLASS_API int32_t lookupErrorCode(int32_t code, const char** pDescription,
                                         const char** pName);

// The name alone, as the log lines show it.
const char* errorCodeName(int32_t code);
