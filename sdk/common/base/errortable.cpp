#include "common/base/errortable.h"

#include "common/base/errorcodes.h"

#include <cstdio>

int32_t lookupErrorCode(int32_t code, const char** pDescription, const char** pName)
{
    // One buffer per thread: two threads naming unknown codes never see each other's text.
    thread_local char unknownName[32];
    std::snprintf(unknownName, sizeof unknownName, "Error %d", static_cast<int>(code));

    const ErrorTableEntry* rows = errorTableRows();
    const std::size_t count = errorTableRowCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].code == code) {
            if (pDescription)
                *pDescription = rows[i].description;
            if (pName)
                *pName = rows[i].name;
            return E_OK;
        }
    }
    if (pDescription)
        *pDescription = "invalid";
    if (pName)
        *pName = unknownName;
    return E_ERROR_CODE_NOT_FOUND;
}

const char* errorCodeName(int32_t code)
{
    const char* name = nullptr;
    lookupErrorCode(code, nullptr, &name);
    return name;
}
