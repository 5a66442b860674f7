// A USB 2.0 transport module that exports only its initialisation.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int UsbC_Init(void*, void*)
{
    return 0;
}
