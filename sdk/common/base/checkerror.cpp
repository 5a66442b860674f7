#include "common/base/checkerror.h"

#include "common/base/errortable.h"
#include "common/base/vexcamlogger.h"

bool checkErrorAndLog(int32_t result, const char* sourceFile, int32_t line)
{
    if (result >= 0)
        return true;
    VexcamLogger* logger = getLogger();
    if (logger->isOpen(VexcamLogger::ErrorChannel)) {
        const char* description = nullptr;
        const char* name = nullptr;
        lookupErrorCode(result, &description, &name);
        logger->writeError(result, sourceFile, line, name, description);
    }
    return false;
}
