#pragma once

// The camera side of the automatic bright-field setup: the settings it saves before it changes
// anything and writes back when it fails, and the steps that put the camera into the setup's
// defined state. Every step works on the camera's parameter interface only.

#include "Vexcam.h"
#include "common/base/checkerror.h"
#include "common/parameterif/parameterid.h"

#include <cstdint>
#include <memory>
#include <vector>

class ParameterBase;

// Error lines of the whole setup name one source.
#define AUTOSETUP_CHECK(result) \
    checkErrorAndLog((result), "core/processing/blackreference/autosetupprocess", __LINE__)

// One saved camera parameter: int32 values for value types 1 and 2, doubles for type 3.
template <typename T>
struct SavedParameter
{
    explicit SavedParameter(ParameterId parameterId) : id(parameterId) {}

    ParameterId id;
    bool available = false;
    uint32_t count = 0;
    std::unique_ptr<T[]> values;
};

class AutoSetupSettings
{
public:
    AutoSetupSettings();

    // Checks every entry against the camera (type, count, storage); a failing entry is logged
    // and disabled. The result of the last double entry.
    int32_t prepare(ParameterBase* camera);
    // Prepares once, then reads every available entry; the first failed read.
    int32_t save(ParameterBase* camera);
    // Writes every available entry back (the white-balance update mode first as 1, its saved
    // value last); the first failed write, else that last write's result.
    int32_t restore(ParameterBase* camera);

    std::vector<SavedParameter<int32_t>> intParameters;
    std::vector<SavedParameter<double>> doubleParameters;
    bool settingsSaved = false;
};

// The whole sensor: image mode 0, virtual mode 0, the region at its upper bound.
int32_t resetImageMode(ParameterBase* camera);
// Image mode, the double defaults, exposure and gain limits with the values clamped into them,
// the raw output format, the integer defaults and neutral white-balance gains.
int32_t applySetupDefaults(ParameterBase* camera);
// A dark scene's second chance: longest exposure 2 s and the gain pinned at its largest value.
// -5307 when the camera has no exposure limits.
int32_t relaxLimitsForDarkScene(ParameterBase* camera);
// After the second chance: longest exposure max(1.2 x the found exposure, 30 ms), gain pinned.
int32_t tightenLimitsAfterRetry(ParameterBase* camera);
// 8-bit grey output and gamma 1.0, where the camera has them; always 0.
int32_t setupMonochrome(ParameterBase* camera);
// ParameterIdSensorColorChannels, 1 when it cannot be read.
int32_t sensorColorChannels(ParameterBase* camera);
