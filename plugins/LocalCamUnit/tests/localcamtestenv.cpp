/*
 * Gives the tests temporary settings and a scriptable layer over the SDK's call table. A global
 * test environment prepares the directory and the profile, while a ScriptedVexcam installs
 * replacement functions for its own lifetime. Each replacement looks in the script for an answer
 * and otherwise forwards to the linked SDK. The functions reach the script through one global
 * pointer, so the lifetimes of two ScriptedVexcam objects must not overlap. The script's lock
 * guards the tables and recordings that the parameter functions use.
 */
#include "localcamtestenv.h"

#include "rkappsettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>

namespace localcamtest {

namespace {

QTemporaryDir* theTempDir = nullptr;
ScriptedVexcam* theScript = nullptr;

class LocalCamEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        theTempDir = new QTemporaryDir;
        ASSERT_TRUE(theTempDir->isValid());
        // QStandardPaths takes its data location from this variable on Linux, so data looked up
        // that way lands in the temporary directory.
        qputenv("XDG_DATA_HOME", (tempPath() + QStringLiteral("/data")).toLocal8Bit());
        QDir().mkpath(tempPath() + QStringLiteral("/cameras"));
        qputenv("VEXCAM_CAMERAS_DIR", (tempPath() + QStringLiteral("/cameras")).toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        RkAppSettings::setProfile(new QSettings(profilePath(), QSettings::IniFormat));
    }

    void TearDown() override
    {
        // The profile is detached while its directory still exists; deleting the QTemporaryDir
        // then removes the directory with its contents.
        RkAppSettings::setProfile(nullptr);
        delete theTempDir;
        theTempDir = nullptr;
    }
};

// The initialiser registers the environment before main starts, and so before the tests run.
// GoogleTest owns the object and deletes it, so nothing here may.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new LocalCamEnvironment);

ScriptedVexcam& script()
{
    return *theScript;
}

bool scripted(const std::map<std::pair<uint32_t, int>, std::vector<double>>& table, uint32_t id, int query,
              std::vector<double>& values)
{
    // The key pairs the parameter with the query, so one parameter can have separate answers for
    // its current value, minimum and maximum.
    const auto it = table.find({id, query});
    if (it == table.end())
        return false;
    values = it->second;
    return true;
}

// The scripted answer of a read, if any: true with the result in result.
template <typename T>
bool scriptedRead(Vexcam_Handle handle, uint32_t id, T* values, int32_t count, int32_t query, int32_t& result)
{
    // The sources are tried in a fixed order: a scripted failure, the moving Z axis, the values of
    // the current virtual mode, then the general table. Returning false leaves values untouched
    // and sends the read to the linked SDK.
    ScriptedVexcam& s = script();
    std::lock_guard<std::mutex> locker(s.lock);
    if (s.failingReads.count(id)) {
        result = -10300;
        return true;
    }
    if (s.slowZ && id == ParameterIdCameraFeaturesZPosition && handle) {
        // The answer is taken before the axis moves, and only reads of the current value move it.
        // With position 0, target 100 and speed 30, successive reads give 0, 30, 60, 90 and 100,
        // the last step being cut to the remaining 10.
        const int answer = query == 1 ? s.zMinimum : query == 2 ? s.zMaximum : s.zPosition;
        if (query == 0) {
            const int delta = s.zTarget - s.zPosition;
            s.zPosition += std::max(-s.zSpeed, std::min(s.zSpeed, delta));
        }
        if (count > 0)
            values[0] = T(answer);
        result = 0;
        return true;
    }
    std::vector<double> scriptedValues;
    const auto mode = s.modeReads.find({s.virtualMode, id});
    // Mode values answer only query 0; the other queries go to the general table whatever the mode
    // is.
    if (query == 0 && mode != s.modeReads.end())
        scriptedValues = mode->second;
    else if (!scripted(s.reads, id, query, scriptedValues))
        return false;
    // Copies up to the shorter of the two lengths, so a script with fewer values than requested
    // leaves the rest of the caller's buffer as it was.
    for (int32_t i = 0; i < count && size_t(i) < scriptedValues.size(); ++i)
        values[i] = T(scriptedValues[size_t(i)]);
    result = 0;
    return true;
}

bool recordWrite(uint32_t id, std::vector<double> values, int32_t& result)
{
    ScriptedVexcam& s = script();
    std::lock_guard<std::mutex> locker(s.lock);
    // Recorded before the outcome is chosen, so writes() also lists writes that fail and those
    // passed on to the SDK.
    s.recorded.push_back({id, values});
    if (id == ParameterIdImageModeVirtualIndex && !values.empty())
        s.virtualMode = int(values[0]);
    // A failure is looked up first and therefore wins when an id is in both failingWrites and
    // present.
    if (s.failingWrites.count(id)) {
        result = -10300;
        return true;
    }
    if (s.present.count(id)) {
        result = 0;
        return true;
    }
    if (s.slowZ && id == ParameterIdCameraFeaturesZPosition && !values.empty()) {
        // A write sets only the target; the position follows as it is read.
        s.zTarget = int(values[0]);
        result = 0;
        return true;
    }
    return false;
}

int32_t findCameras(char (*list)[128], int32_t* count, const char* mask)
{
    ScriptedVexcam& s = script();
    if (!s.replaceGuids)
        return linkedVexcamCalls().findCameras(list, count, mask);
    // count works both ways: it brings in the number of slots in list and takes back the number
    // filled.
    const int32_t room = *count;
    int32_t n = 0;
    for (const QByteArray& guid : s.guids) {
        if (n >= room)
            break;
        std::memset(list[n], 0, 128);
        std::memcpy(list[n], guid.constData(), size_t(std::min(guid.size(), 128)));
        ++n;
    }
    *count = n;
    return 0;
}

int32_t openCamera(const char* guid, Vexcam_CameraHandle* handle)
{
    ScriptedVexcam& s = script();
    // A negative result fails without opening anything. A positive one is returned only after the
    // linked call has succeeded, so the handle is then really open; a failure of the linked call
    // takes precedence.
    if (s.openResult < 0)
        return s.openResult;
    const int32_t result = linkedVexcamCalls().openCamera(guid, handle);
    return result == 0 && s.openResult > 0 ? s.openResult : result;
}

int32_t closeCamera(Vexcam_CameraHandle handle)
{
    ++script().closeCalls;
    return linkedVexcamCalls().closeCamera(handle);
}

int32_t hasParameter(Vexcam_Handle handle, uint32_t id)
{
    {
        // The inner block releases the lock before the call into the SDK. An id listed as both
        // absent and present counts as absent.
        std::lock_guard<std::mutex> locker(script().lock);
        if (script().absent.count(id))
            return -506;
        if (script().present.count(id))
            return 0;
    }
    return linkedVexcamCalls().hasParameter(handle, id);
}

int32_t getParameterSpec(Vexcam_Handle handle, uint32_t id, int32_t* type, int32_t* num, int32_t* elements,
                         int32_t* values, int32_t* numValues, int32_t* last)
{
    {
        ScriptedVexcam& s = script();
        std::lock_guard<std::mutex> locker(s.lock);
        const auto it = s.allowed.find(id);
        if (it != s.allowed.end()) {
            if (type)
                *type = 2;
            if (elements)
                *elements = 1;
            // Serves a two-step query: without numValues, last receives the number of allowed
            // values; with it, last is the buffer's capacity. For three values, the first call
            // yields 3 and a second call with room for 3 copies them all.
            if (numValues && last) {
                for (int32_t i = 0; i < *last && size_t(i) < it->second.size(); ++i)
                    numValues[i] = it->second[size_t(i)];
            } else if (last) {
                *last = int32_t(it->second.size());
            }
            return 0;
        }
    }
    return linkedVexcamCalls().getParameterSpec(handle, id, type, num, elements, values, numValues, last);
}

int32_t getIntParameter(Vexcam_Handle handle, uint32_t id, int32_t* values, int32_t count, int32_t query)
{
    // The opening warning is answered ahead of the read tables, so failingReads does not affect it
    // while it is not 0.
    if (id == ParameterIdGlobalSettingsOpenCameraWarning && script().openWarning && count > 0) {
        values[0] = script().openWarning;
        return 0;
    }
    int32_t result = 0;
    if (scriptedRead(handle, id, values, count, query, result))
        return result;
    return linkedVexcamCalls().getIntParameter(handle, id, values, count, query);
}

int32_t getDoubleParameter(Vexcam_Handle handle, uint32_t id, double* values, int32_t count, int32_t query)
{
    int32_t result = 0;
    if (scriptedRead(handle, id, values, count, query, result))
        return result;
    return linkedVexcamCalls().getDoubleParameter(handle, id, values, count, query);
}

int32_t setIntParameter(Vexcam_CameraHandle handle, uint32_t id, int32_t value)
{
    int32_t result = 0;
    if (recordWrite(id, {double(value)}, result))
        return result;
    return linkedVexcamCalls().setIntParameter(handle, id, value);
}

int32_t setDoubleParameter(Vexcam_CameraHandle handle, uint32_t id, double value)
{
    int32_t result = 0;
    if (recordWrite(id, {value}, result))
        return result;
    return linkedVexcamCalls().setDoubleParameter(handle, id, value);
}

int32_t setIntParameterArray(Vexcam_Handle handle, uint32_t id, const int32_t* values, int32_t count)
{
    int32_t result = 0;
    if (recordWrite(id, std::vector<double>(values, values + count), result))
        return result;
    return linkedVexcamCalls().setIntParameterArray(handle, id, values, count);
}

int32_t setDoubleParameterArray(Vexcam_Handle handle, uint32_t id, const double* values, int32_t count)
{
    int32_t result = 0;
    if (recordWrite(id, std::vector<double>(values, values + count), result))
        return result;
    return linkedVexcamCalls().setDoubleParameterArray(handle, id, values, count);
}

int32_t ioctl(Vexcam_Handle handle, uint32_t code, const void* in, int32_t inSize, void* out, int32_t* outSize)
{
    ScriptedVexcam& s = script();
    {
        std::lock_guard<std::mutex> locker(s.lock);
        s.ioctls.push_back(code);
    }
    int32_t result = 0;
    // Called after the lock is released, so the answer function can itself use members that take
    // the lock, such as writes(), without deadlocking on the non-recursive mutex.
    if (s.ioctlAnswer && s.ioctlAnswer(code, in, inSize, out, outSize, result))
        return result;
    return linkedVexcamCalls().ioctl(handle, code, in, inSize, out, outSize);
}

} // namespace

QString tempPath()
{
    return theTempDir->path();
}

QString profilePath()
{
    return tempPath() + QStringLiteral("/profile.ini");
}

void setSetting(const QString& path, const QVariant& value)
{
    RkAppSettings::setValue(path, value);
}

void clearSettings()
{
    for (const char* key : {"LumidorCamera", "Enable_Vexcam_accessories", "GEN_Language", "ServiceMode"})
        RkAppSettings::remove(QLatin1String(key));
}

QByteArray profileBytes()
{
    // Pending changes are written out first, so that the bytes read from the file include them. A
    // file that cannot be opened gives an empty array.
    RkAppSettings::sync();
    QFile file(profilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
#if defined(__SANITIZE_THREAD__)
    // The limit is stretched for slower sanitizer builds: 1000 ms becomes 20000 ms here and 4000
    // ms under AddressSanitizer.
    const qint64 limit = qint64(timeoutMs) * 20;
#elif defined(__SANITIZE_ADDRESS__)
    const qint64 limit = qint64(timeoutMs) * 4;
#else
    const qint64 limit = timeoutMs;
#endif
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so one that already holds succeeds even with a
    // timeout of 0. Events are processed between tests so that queued work on this thread can make
    // it true.
    while (!condition()) {
        if (timer.elapsed() > limit)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void processEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The body runs before the time is checked, so even 0 ms delivers the events already posted.
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < ms);
}

ScriptedVexcam::ScriptedVexcam() : m_calls(linkedVexcamCalls())
{
    theScript = this;
    // Entries not replaced here keep the linked function. The replacements forward through
    // linkedVexcamCalls(), not through the installed table, which would lead back to themselves.
    m_calls.findCameras = &findCameras;
    m_calls.openCamera = &openCamera;
    m_calls.closeCamera = &closeCamera;
    m_calls.hasParameter = &hasParameter;
    m_calls.getParameterSpec = &getParameterSpec;
    m_calls.getIntParameter = &getIntParameter;
    m_calls.getDoubleParameter = &getDoubleParameter;
    m_calls.setIntParameter = &setIntParameter;
    m_calls.setDoubleParameter = &setDoubleParameter;
    m_calls.setIntParameterArray = &setIntParameterArray;
    m_calls.setDoubleParameterArray = &setDoubleParameterArray;
    m_calls.ioctl = &ioctl;
    setVexcamCallsForTesting(&m_calls);
}

ScriptedVexcam::~ScriptedVexcam()
{
    // The table is withdrawn before the pointer is cleared, because the replacement functions
    // dereference theScript without a check.
    setVexcamCallsForTesting(nullptr);
    theScript = nullptr;
}

ScriptedVexcam& ScriptedVexcam::current()
{
    return *theScript;
}

std::vector<uint32_t> ScriptedVexcam::ioctlCodes() const
{
    // Returns a copy made under the lock, so the caller can go through it while other threads keep
    // recording.
    std::lock_guard<std::mutex> locker(lock);
    return ioctls;
}

std::vector<ScriptedVexcam::Write> ScriptedVexcam::writes() const
{
    std::lock_guard<std::mutex> locker(lock);
    return recorded;
}

int ScriptedVexcam::writeCount(uint32_t id) const
{
    std::lock_guard<std::mutex> locker(lock);
    int n = 0;
    for (const Write& w : recorded)
        n += w.id == id ? 1 : 0;
    return n;
}

void ScriptedVexcam::clearWrites()
{
    std::lock_guard<std::mutex> locker(lock);
    recorded.clear();
}

} // namespace localcamtest
