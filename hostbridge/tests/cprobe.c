/* A plain C host linked with the bridge: the SDK's version before the bridge is created. */
#include "Vexcam.h"

#include <stdio.h>
#include <string.h>

int main(void)
{
    char buffer[32];
    memset(buffer, 'u', sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    const int32_t result = Vexcam_GetVersion(buffer, (int32_t)sizeof buffer);
    printf("%d %s\n", (int)result, buffer);
    return 0;
}
