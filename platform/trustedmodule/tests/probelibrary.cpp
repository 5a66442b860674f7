// The library the user probe finds beside itself.
extern "C" __attribute__((visibility("default"))) int trustedModuleProbeLibrary()
{
    return 42;
}
