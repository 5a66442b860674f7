#pragma once

#include "Vexcam.h"
#include "rkappstatus.h"

#include <QList>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <mutex>

class MvVexLightDriver;
class MvVexZDriver;

// One request to the accessories.
struct AccessoryRequest
{
    enum Type : int { None = 0, MoveAbsolute = 1, MoveRelative = 2, MoveSpeed = 3, StopMove = 4, SetLedIntensity = 5 };

    int type = None;
    QVariant value;
};

// Writes an accessory's SDK parameter; failures carry the SDK result as their code.
RkAppStatus writeAccessorySdkParameter(Vexcam_CameraHandle handle, unsigned int id, const QVariant& value,
                                       const QString& source);

// Counts the requests the thread still has to take. Built on the standard library so that the
// thread sanitizer sees its hand-over (Qt's locks live in a library it does not instrument).
class RequestSemaphore
{
public:
    void release();
    // Blocks until the count is above 0, then takes one.
    void acquire();
    // Takes whatever is available.
    void drain();

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    int m_count = 0;
};

// The one thread that performs the accessories' SDK writes and follows Z moves, shared by both
// drivers. Requests wait in a short list where repeated requests of one kind collapse.
class MvVexCommandThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int kMaxRequests = 10;
    static constexpr int kPollMs = 100;

    MvVexCommandThread() = default;
    ~MvVexCommandThread() override;

    // False when the list is full or the thread does not run.
    bool enqueueRequest(const AccessoryRequest& request);
    // Blocks until a request waits; the oldest.
    AccessoryRequest takeRequest();
    // The oldest waiting request without taking it; type None when there is none.
    AccessoryRequest peekRequest();
    int waitingRequests();
    // Times a full travel of the Z drive (GUI thread, outside the queue).
    RkAppStatus measureSpeed();
    static void stopCommandThread(MvVexCommandThread* thread);

    // Step per poll of a speed move; raises a full travel of 2000 ms or less to 2000 ms.
    static int speedStep(int minimum, int maximum, int speed, double maxSpeedFactor, int& fullTravelMs);

    // Registers (or, with null, forgets) the driver of each kind.
    void setDriver(MvVexZDriver* driver) { m_zDriver.store(driver); }
    void setDriver(MvVexLightDriver* driver) { m_lightDriver.store(driver); }
    MvVexZDriver* zDriver() const { return m_zDriver.load(); }
    MvVexLightDriver* lightDriver() const { return m_lightDriver.load(); }
    double maxSpeedFactor() const { return m_maxSpeedFactor; }
    int fullTravelMs() const { return m_fullTravelMs; }
    void setFullTravelMs(int ms) { m_fullTravelMs = ms; }

protected:
    void run() override;

private:
    struct ZRange
    {
        int position = 0;
        int minimum = 0;
        int maximum = 0;
    };
    Vexcam_CameraHandle zHandle() const;
    ZRange readZ() const;
    int readZPosition(int fallback) const;
    void postZ(bool finished, int position) const;
    void moveTo(const AccessoryRequest& request, const ZRange& z);
    void moveAtSpeed(int speed, const ZRange& z);
    bool listEmpty();
    // Polls until the drive is within 1 of target or the time is up; the last position read.
    int waitForPosition(int target, int timeoutMs, int step) const;

    std::atomic<bool> m_stop{false};
    std::mutex m_mutex; // guards the request list
    RequestSemaphore m_semaphore;
    std::atomic<MvVexZDriver*> m_zDriver{nullptr};
    std::atomic<MvVexLightDriver*> m_lightDriver{nullptr};
    QList<AccessoryRequest> m_requests; // newest first
    double m_maxSpeedFactor = 1.0;
    int m_fullTravelMs = -1;
};
