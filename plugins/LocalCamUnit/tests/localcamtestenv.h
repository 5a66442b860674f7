#pragma once

#include "vexcamcalls.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

// The plug-in tests share one settings store below a temporary XDG_DATA_HOME with a user profile,
// and an empty camera-module folder, so the SDK offers its synthetic camera only.
namespace localcamtest {

QString tempPath();
QString profilePath();
// Writes a key below the version group ("LumidorCamera/defaults/Contrast").
void setSetting(const QString& path, const QVariant& value);
// Removes what the tests write: "LumidorCamera" and the top-level switches.
void clearSettings();
// The profile file as it is stored now.
QByteArray profileBytes();
// Processes events until the condition holds; false after the time limit, which only catches a
// hang: sanitizer builds develop frames many times more slowly and get a longer one.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000);
void processEvents(int ms = 0);

// Answers no camera here gives, scripted over the linked SDK: every call not scripted goes to
// the real library. Installed while the object lives.
class ScriptedVexcam
{
public:
    ScriptedVexcam();
    ~ScriptedVexcam();
    ScriptedVexcam(const ScriptedVexcam&) = delete;
    ScriptedVexcam& operator=(const ScriptedVexcam&) = delete;

    static ScriptedVexcam& current();

    struct Write
    {
        uint32_t id;
        std::vector<double> values;
    };

    // Listed instead of the SDK's cameras when set; each entry is copied into 128 bytes as is.
    bool replaceGuids = false;
    std::vector<QByteArray> guids;
    // Negative: returned by the open without opening; positive: the real open, then this warning.
    int openResult = 0;
    int openWarning = 0;
    // (id, query) -> values answered by the int and double reads.
    std::map<std::pair<uint32_t, int>, std::vector<double>> reads;
    // (mode index, id) -> values answered while that mode is the selected virtual mode.
    std::map<std::pair<int, uint32_t>, std::vector<double>> modeReads;
    // Allowed values of list parameters; an empty list answers the count 0.
    std::map<uint32_t, std::vector<int>> allowed;
    std::set<uint32_t> absent;
    // Offered although the camera has no such parameter; their writes succeed without the SDK.
    std::set<uint32_t> present;
    std::set<uint32_t> failingReads;
    std::set<uint32_t> failingWrites;
    // A Z drive that moves zSpeed units per position read towards its target.
    bool slowZ = false;
    int zPosition = 100;
    int zTarget = 100;
    int zMinimum = 0;
    int zMaximum = 1000;
    int zSpeed = 1;

    // Vexcam_CloseCamera calls seen.
    std::atomic<int> closeCalls{0};
    // Ioctl codes seen, in order; an answer that returns true stands in for the SDK's with result
    // (set before the calls start: pool threads read it).
    std::function<bool(uint32_t code, const void* in, int32_t inSize, void* out, int32_t* outSize, int32_t& result)>
        ioctlAnswer;
    std::vector<uint32_t> ioctlCodes() const;

    std::vector<Write> writes() const;
    int writeCount(uint32_t id) const;
    void clearWrites();

    // A standard mutex: the thread sanitizer follows it across the command thread.
    mutable std::mutex lock;
    std::vector<Write> recorded;
    std::vector<uint32_t> ioctls;
    int virtualMode = 0;

private:
    VexcamCalls m_calls;
};

} // namespace localcamtest
