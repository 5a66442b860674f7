// Preloaded into an installed camservice by the install-tree test: one simulated USB 3.0 camera
// on the fake bus, in place before the program's first Vexcam_Init.
#include "simcameraplug.h"

namespace {

__attribute__((constructor)) void plugOneSimulatedCamera()
{
    FakeLibUsb::install();
    plugSimCamera(std::make_shared<SimFx3Camera>(), "0300123", 1, 1);
}

} // namespace
