// A module that works only with its library beside it.
extern "C" int trustedModuleProbeLibrary();

extern "C" __attribute__((visibility("default"))) const char* trustedModuleProbe()
{
    return trustedModuleProbeLibrary() == 42 ? "user" : "broken";
}
