/*
 * Translates the facade's answers into SDK result codes, passes light spectra to it and serialises
 * work on it. When a processing call fails, block 9000 is read back and the function numbers in it
 * are turned into codes through a table built on first use. The lock methods pair the mutex with
 * the holder's thread id, which lets a scope guard find out whether its own thread already holds
 * the lock.
 */
#include "processing/processlibinterface.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "core/dvektor.h"
#include "developmentfacade/parameterbloecke.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kLastFunction = 103;
constexpr int32_t kMaxRecordEntries = 64;

// Built once; a function-local static is initialised safely against concurrent first calls.
const std::array<int32_t, kLastFunction + 1>& functionErrorMap()
{
    static const std::array<int32_t, kLastFunction + 1> map = [] {
        std::array<int32_t, kLastFunction + 1> codes{};
        // Codes fall by one per function: function 0 gets the constant itself, function 5 the
        // constant minus 5.
        for (int32_t k = 0; k <= kLastFunction; ++k)
            codes[k] = E_IMG_PRC_BM_RGB_INTERPOLATION_I2 - k;
        return codes;
    }();
    return map;
}

} // namespace

ProcessLibInterface::ProcessLibInterface() = default;

ProcessLibInterface::~ProcessLibInterface() = default;

int32_t ProcessLibInterface::functionErrorCode(int32_t functionNumber)
{
    if (functionNumber < 0 || functionNumber > kLastFunction)
        return E_IMG_PRC_NO_FUNCTION;
    return functionErrorMap()[functionNumber];
}

int32_t ProcessLibInterface::libraryResultCode(int32_t answer)
{
    switch (answer) {
    case 0: return E_OK;
    case 1: return E_PROC_PARAMS_ERROR;
    case 2: return E_PROC_PARAMS_BAD_PRM;
    case 3: return E_PROC_PARAMS_BAD_IMG_SIZE;
    case 4: return E_PROC_PARAMS_FKT_ERR;
    case 6: return E_PROC_PARAMS_NOT_ENOUGH_MEMORY;
    // Answer 5 has no case of its own and ends here with all other numbers.
    default: return E_PROC_PARAMS_UNKNOWN_ERROR;
    }
}

int32_t ProcessLibInterface::checkLibraryResult(int32_t callResult)
{
    if (callResult == 0)
        return E_OK;
    // The facade's record may hold one entry more than the 64 the answer looks at.
    int record[sizeof(ParameterBloecke::b9000) / sizeof(int)] = {};
    HoleParameter(9000, record, nullptr);
    // The first int is the number of entries. A negative count becomes 0 and a count of 70 becomes
    // 64, which bounds the loop.
    const int32_t count = std::min<int32_t>(std::max(record[0], 0), kMaxRecordEntries);
    int32_t answer = E_PROCESSLIB_IF_IMG_PROCESSING;
    for (int32_t i = 0; i < count; ++i) {
        // Entries are six ints long and follow the count, so entry 2 starts at int 13. Int 0 of an
        // entry is the function number, and a non-zero int 4 marks a failure.
        const int* entry = record + 1 + 6 * i;
        if (entry[4] != 0)
            answer = functionErrorCode(entry[0]);
    }
    return answer;
}

int32_t ProcessLibInterface::addLightSpectrum(const std::vector<LightSpectrumPoint>& points,
                                              int32_t* lightSourceIndex)
{
    if (points.size() < 2 || !lightSourceIndex) {
        VEXCAM_CHECK(E_PROCESSLIB_IF_ADD_SPECTRUM);
        return E_PROCESSLIB_IF_ADD_SPECTRUM;
    }
    const int32_t start = points.front().wavelength;
    const int32_t end = points.back().wavelength;
    // The spacing of the first two points stands for the whole spectrum, so the points must be
    // evenly spaced. The size check above guarantees that the second one exists.
    const int32_t step = points[1].wavelength - points[0].wavelength;
    DVektor spectrum(static_cast<int32_t>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        spectrum.elements[i] = points[i].value;
    if (Spektrenkalibrierung(&spectrum, start, end, step, 0) != 0) {
        VEXCAM_CHECK(E_PROCESSLIB_IF_ADD_SPECTRUM);
        return E_PROCESSLIB_IF_ADD_SPECTRUM;
    }
    int column = 0;
    HoleFunktionsStaerke(89, &column);
    *lightSourceIndex = column;
    return E_OK;
}

int32_t ProcessLibInterface::getSampleBits(int32_t* bits)
{
    int ints[sizeof(ParameterBloecke::b6000) / sizeof(int)] = {};
    double doubles[sizeof(ParameterBloecke::b6000d) / sizeof(double)] = {};
    HoleParameter(6000, ints, doubles);
    int32_t n = 0;
    // A maximum of 4096 gives 12, and so does 4095, since the count rounds up. The 64-bit value
    // can double past the largest int without overflowing.
    for (int64_t value = 1; value < ints[2]; value *= 2)
        ++n;
    *bits = n;
    return E_OK;
}

void ProcessLibInterface::lockProcessing()
{
    m_processingLock.lock();
    m_lockHolder.store(std::this_thread::get_id());
}

void ProcessLibInterface::unlockProcessing()
{
    // The id is cleared while the mutex is still held. Clearing it after the unlock could wipe out
    // the id that the next holder has just stored.
    m_lockHolder.store(std::thread::id());
    m_processingLock.unlock();
}
