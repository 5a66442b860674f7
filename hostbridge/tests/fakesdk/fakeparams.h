#pragma once

// The fake camera's scripted state beyond frames: a parameter table, the camera name, reference
// data and the background job, each steered by FakeSdk_* functions. Unscripted parameters keep
// the plain behaviour (available, reads fail quietly, sets succeed). All under one lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fakesdk {

struct Parameter
{
    bool available = true;
    std::vector<double> current, minimum, maximum;
    std::vector<double> refused;
};

struct Job
{
    int kind = 0;
    bool running = false;
    std::vector<int> progress;
    size_t step = 0;
    int finalState = 2;
    int result = 0;
};

// One image mode: size, bits pair, preferred acquisition mode, scan.
struct ImageMode
{
    int width, height, bitsLow, bitsHigh, preferredAcqMode, scan;
};

struct State
{
    std::vector<ImageMode> modes;
    int virtualIndex = 0;
    int modeIndex = 0;
    std::vector<std::pair<int, int>> refusedRegions;
    std::map<uint32_t, std::vector<int32_t>> specs;
    std::mutex mutex;
    std::map<uint32_t, Parameter> parameters;
    std::string cameraName;
    std::map<int, std::vector<uint8_t>> references;
    std::map<int, Job> scripts;
    Job job;
    std::map<uint32_t, int32_t> ioctlResults;
    std::string named;
};

State& state();
// "<name> = <values>" into the named log, under the lock already held.
void logNamed(State& s, uint32_t id, const double* values, int count);
// logNamed with the lock taken.
void logSet(uint32_t id, const double* values, int count);
// Query 0 current, 1 minimum, 2 maximum of a scripted parameter; false when unscripted or absent.
bool readParameter(uint32_t id, int query, double* values, int count);
// Whether the camera was scripted to lack the parameter (reads and sets fail).
bool removed(uint32_t id);
// Stores a value array unless a value is refused: 0, -1 refused, 1 unscripted.
int writeParameter(uint32_t id, const double* values, int count);
// Reads of the scripted image modes (highest index, the virtual index's size, bits, preferred
// acquisition mode and scan); false when no modes are scripted or the id is not one of them.
bool readImageMode(uint32_t id, int query, int32_t* values, int count, int32_t* result);
// Sets of the mode indexes and the region (refused sizes fail); false for other ids.
bool writeImageMode(uint32_t id, const int32_t* values, int count, int32_t* result);
// The job and reference Ioctl codes; false when the code is not one of them.
bool jobIoctl(uint32_t code, const void* in, int32_t inSize, void* out, int32_t* outSize, int32_t* result);

} // namespace fakesdk
