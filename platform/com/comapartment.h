#pragma once

#include <cstdint>

// There is no component runtime here; the calls keep what callers can observe: each thread
// counts its own initialisations, and every initialisation is paired with a release.
using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr uint32_t COINIT_APARTMENTTHREADED = 0x2;

// S_OK for the thread's first initialisation, S_FALSE for a nested one.
HRESULT CoInitializeEx(void* reserved, uint32_t flags);
// Ignored when the thread holds no initialisation.
void CoUninitialize();
// The calling thread's initialisations not yet released.
int comApartmentDepth();

// Initialises the calling thread as a single-threaded apartment for its lifetime.
class ComApartmentGuard
{
public:
    ComApartmentGuard() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartmentGuard() { CoUninitialize(); }
    ComApartmentGuard(const ComApartmentGuard&) = delete;
    ComApartmentGuard& operator=(const ComApartmentGuard&) = delete;
};
