#include "comapartment.h"

namespace {
thread_local int theDepth = 0;
}

HRESULT CoInitializeEx(void*, uint32_t)
{
    return ++theDepth == 1 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (theDepth > 0)
        --theDepth;
}

int comApartmentDepth()
{
    return theDepth;
}
