/*
 * Maps stable user ids to the light sources of the processing library, whose own indices shift
 * when one is removed. init() trims the library's list and fills the map, add() turns a measured
 * spectrum into a new light source, and remove() deletes one and renumbers the rest. refresh() is
 * the common step that copies a light source's properties from the library into an entry. Map,
 * next id and the one-entry lookup cache share m_mutex; where the processing lock is needed too,
 * it is taken before m_mutex.
 */
#include "processing/illumination/illuminations.h"

#include "colourmanagementtext.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"
#include "core/dmatrix.h"
#include "core/prozessprmliste2.h"
#include "processing/illumination/illuminationtable.h"
#include "processing/processingparameter.h"
#include "processing/processlibinterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kIoctlAdd = 0x491;
constexpr uint32_t kIoctlRemove = 0x492;
constexpr int32_t kLightFunction = 89;
// In bytes: four pairs of wavelength and value at 16 bytes each.
constexpr int32_t kMinAddInput = 64;
constexpr int32_t kPairBytes = 2 * sizeof(double);
constexpr int32_t kFirstWavelength = 300;
constexpr int32_t kLastWavelength = 800;
// The library's answer for a column it does not have or the last light source.
constexpr int kUnremovable = 2;

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

// Matches one input pair byte for byte, since add() copies the client's buffer straight into an
// array of these.
struct Sample
{
    double wavelength;
    double value;
};

// Every whole nanometre of 300..800 inside the samples, linear between them.
std::vector<LightSpectrumPoint> resample(std::vector<Sample> samples)
{
    // Input may come in any order. Needs at least one sample, because front() and back() are read
    // below.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const Sample& a, const Sample& b) { return a.wavelength < b.wavelength; });
    std::vector<LightSpectrumPoint> points;
    for (int32_t w = kFirstWavelength; w <= kLastWavelength; ++w) {
        if (w < samples.front().wavelength)
            continue;
        // The last wavelength itself is left out so that upper_bound() finds a following sample:
        // samples ending at 700 give 699 as the last point.
        if (w >= samples.back().wavelength)
            break;
        const auto next = std::upper_bound(samples.begin(), samples.end(), static_cast<double>(w),
                                           [](double x, const Sample& s) { return x < s.wavelength; });
        const Sample& s0 = *(next - 1);
        const Sample& s1 = *next;
        // upper_bound() makes s1 strictly greater than w and s0 not greater, so the divisor is
        // positive even with duplicate wavelengths. Example: (400, 1.0) and (410, 2.0) at 403 give
        // (3 x 2.0 + 7 x 1.0) / 10 = 1.3.
        const double value = ((w - s0.wavelength) * s1.value + (s1.wavelength - w) * s0.value)
                             / (s1.wavelength - s0.wavelength);
        points.push_back({w, value});
    }
    return points;
}

} // namespace

Illuminations::Illuminations(ProcessLibInterface* facade, const ProcessingParameter* parameters)
    : m_facade(facade), m_parameters(parameters), m_defaultColourList(std::make_unique<ProzessPrmListe2>())
{
}

Illuminations::~Illuminations() = default;

int32_t Illuminations::init()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_entries.clear();
    m_cachedIndex = -1;
    int columns = 0;
    m_facade->HoleStaerkeSpaltenAnzahl(kLightFunction, &columns);
    // The last column is the custom matrix, not a light source.
    int32_t count = std::max(columns - 1, 0);
    int32_t result = E_OK;
    if (count > kIlluminationTableSize) {
        // Goes from the highest index down so that the indices still to be removed do not shift.
        // With 6 columns there are 5 light sources; 4 and 3 go, and 0 to 2 stay.
        for (int32_t j = count - 1; j >= kIlluminationTableSize; --j) {
            if (m_facade->AktualisiereFarbtransformationen(j) != 0) {
                result = failed(E_ILLUMINATIONS_INIT_REMOVE);
                break;
            }
        }
        count = kIlluminationTableSize;
    }
    // At this point user id and library index are equal; they drift apart only after a removal.
    for (int32_t j = 0; result >= 0 && j < count; ++j)
        result = refresh(j, static_cast<uint32_t>(j));
    m_nextId = static_cast<uint32_t>(count);
    if (result >= 0) {
        m_defaultColourList->LeseText(static_cast<int32_t>(sizeof kColourManagementText - 1), kColourManagementText);
        // The library receives a bare pointer; m_defaultColourList keeps the ownership.
        m_facade->SetzeFarbmanagementPrmListe(m_defaultColourList.get());
    }
    return result;
}

int32_t Illuminations::refresh(int32_t k, uint32_t i)
{
    DMatrix matrix;
    double temperature = 0.0, tint = 0.0, r = 0.0, g = 0.0, b = 0.0;
    // Queried into locals first, so a failure neither creates an entry nor changes an existing
    // one.
    if (m_facade->HoleFarbmatrix(k, &matrix, &temperature, &tint, &r, &g, &b) != 0)
        return failed(E_ILLUMINATIONS_GET_MATRIX_PROPERTIES);
    IlluminationEntry& entry = m_entries[i];
    entry.id = i;
    entry.libraryIndex = k;
    entry.colorTemperature = temperature;
    entry.tint = tint;
    // A matrix with fewer than nine elements, or with none, leaves the remaining places at 0.
    std::fill(std::begin(entry.colorMatrix), std::end(entry.colorMatrix), 0.0);
    if (matrix.elements)
        std::copy_n(matrix.elements, std::min(matrix.rows * matrix.columns, 9), entry.colorMatrix);
    // The gains are the reciprocals of the library's factors: 0.5 becomes a gain of 2.0.
    entry.whiteBalanceGains[0] = 1.0 / r;
    entry.whiteBalanceGains[1] = 1.0 / g;
    entry.whiteBalanceGains[2] = 1.0 / b;
    return E_OK;
}

std::vector<int32_t> Illuminations::getIds() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<int32_t> ids;
    ids.reserve(m_entries.size());
    for (const auto& e : m_entries)
        ids.push_back(static_cast<int32_t>(e.first));
    return ids;
}

bool Illuminations::contains(uint32_t id) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_entries.count(id) != 0;
}

int32_t Illuminations::getLibraryIndex(uint32_t id) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_entries.find(id);
    // 0 is also the index of the first light source; contains() tells the two cases apart.
    return it == m_entries.end() ? 0 : it->second.libraryIndex;
}

int32_t Illuminations::getEntry(uint32_t id, IlluminationEntry* entry) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return E_ILLUMINATIONS_USER_INDEX_NOT_FOUND;
    *entry = it->second;
    return E_OK;
}

int32_t Illuminations::findByLibraryIndex(int32_t index, IlluminationEntry* entry)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // The test for >= 0 keeps an argument of -1 from matching the empty cache. Whatever changes
    // entries or indices has to set m_cachedIndex back to -1, as init(), add() and remove() do.
    if (m_cachedIndex >= 0 && m_cachedIndex == index) {
        *entry = m_cachedEntry;
        return E_OK;
    }
    for (const auto& e : m_entries) {
        if (e.second.libraryIndex == index) {
            m_cachedIndex = index;
            m_cachedEntry = e.second;
            *entry = e.second;
            return E_OK;
        }
    }
    return E_ILLUMINATIONS_INDEX_NOT_FOUND;
}

int32_t Illuminations::ioctl(uint32_t code, const IoctlBuffers& buffers)
{
    switch (code) {
    case kIoctlAdd: return add(buffers);
    case kIoctlRemove: return remove(buffers);
    default: return failed(E_ILLUMINATIONS_IOCTL_NOT_IMPLEMENTED);
    }
}

// Checks and resamples the input before taking a lock, so bad input does not hold up processing.
int32_t Illuminations::add(const IoctlBuffers& buffers)
{
    const int32_t checked = buffers.check(kMinAddInput, sizeof(AddedIlluminationRecord));
    if (checked < 0)
        return failed(checked);
    if (buffers.inputSize % kPairBytes != 0)
        return failed(E_ILLUMINATIONS_ADD_IN_BUFFER_SIZE_DOUBLE_PAIR);
    std::vector<Sample> samples(static_cast<std::size_t>(buffers.inputSize / kPairBytes));
    std::memcpy(samples.data(), buffers.input, samples.size() * sizeof(Sample));
    // Outside input: a value that is not a number would reach the calibration.
    const bool finite = std::all_of(samples.begin(), samples.end(), [](const Sample& s) {
        return std::isfinite(s.wavelength) && std::isfinite(s.value);
    });
    // Input with a NaN or an infinity becomes an empty list and is refused by the size test that
    // follows.
    const std::vector<LightSpectrumPoint> points = finite ? resample(std::move(samples))
                                                          : std::vector<LightSpectrumPoint>();
    if (points.size() < 2)
        return failed(E_ILLUMINATIONS_NOT_ENOUGH_SAMPLES);

    ProcessingLockUnlessHeld lock(*m_facade);
    std::lock_guard<std::mutex> guard(m_mutex);
    int32_t index = 0;
    const int32_t added = m_facade->addLightSpectrum(points, &index);
    if (added < 0)
        return added;
    m_cachedIndex = -1;
    const uint32_t id = m_nextId;
    const int32_t refreshed = refresh(index, id);
    if (refreshed < 0)
        return refreshed;
    const IlluminationEntry& entry = m_entries[id];
    // Zero-initialised so that the padding field goes out as 0.
    AddedIlluminationRecord record{};
    record.id = id;
    record.colorTemperature = entry.colorTemperature;
    record.tint = entry.tint;
    std::copy_n(entry.whiteBalanceGains, 3, record.gains);
    std::memcpy(buffers.output, &record, sizeof record);
    *buffers.outputSize = sizeof record;
    // Advanced only after success. Removal does not lower it, so a removed id is not handed out
    // again until init() starts over.
    ++m_nextId;
    return E_OK;
}

// -1 means that nothing is selected as far as remove() is concerned.
int32_t Illuminations::selectedId() const
{
    if (!m_parameters)
        return -1;
    ProcessingParameterValues values;
    m_parameters->getParameterCopy(1, &values);
    return values.state.illumination;
}

int32_t Illuminations::remove(const IoctlBuffers& buffers)
{
    const int32_t checked = buffers.check(sizeof(uint32_t), 0);
    if (checked < 0)
        return failed(checked);
    uint32_t id = 0;
    std::memcpy(&id, buffers.input, sizeof id);
    // Read before either lock is taken, so the parameter copy is not made while m_mutex is held.
    const int32_t selected = selectedId();
    ProcessingLockUnlessHeld lock(*m_facade);
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return failed(E_ILLUMINATIONS_REMOVE_NOT_FOUND);
    // The sign is tested first because a negative selection would turn into a large unsigned id.
    if (selected >= 0 && static_cast<uint32_t>(selected) == id)
        return failed(E_ILLUMINATIONS_ILLUMINATION_ACTIVE);
    const int answer = m_facade->AktualisiereFarbtransformationen(it->second.libraryIndex);
    if (answer != 0)
        return failed(answer == kUnremovable ? E_ILLUMINATIONS_UNREMOVEABLE_INDEX : E_ILLUMINATIONS_REMOVE);
    m_entries.erase(it);
    // Closes the gap in the indices. The map runs in ascending id order, which has to be the
    // library's order too: after id 1 is removed from 0, 1, 2, 3, the ids 0, 2, 3 get the indices
    // 0, 1, 2.
    int32_t k = 0;
    for (auto& e : m_entries)
        e.second.libraryIndex = k++;
    m_cachedIndex = -1;
    return E_OK;
}
