// Tells which of the probe files was loaded.
extern "C" __attribute__((visibility("default"))) const char* trustedModuleProbe()
{
    return PROBE_NAME;
}
