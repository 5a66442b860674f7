#pragma once

#include "synthcamfixture.h"
#include "vexcamcalls.h"

#include <QThread>

#include <atomic>

// Answers of the acquisition calls over whatever table is in use (the scripted one when a test
// has it): failing starts, a result after a real fetch (warnings, errors), or a time-out without
// one. Installed while the object lives; a test keeps it until the driver is gone.
class ScriptedAcquisition
{
public:
    ScriptedAcquisition() : m_base(&vexcam()), m_calls(vexcam())
    {
        theCurrent = this;
        m_calls.getImage = &getImage;
        m_calls.startAcquisition = &startAcquisition;
        m_calls.setIntParameter = &setIntParameter;
        setVexcamCallsForTesting(&m_calls);
    }
    ~ScriptedAcquisition()
    {
        setVexcamCallsForTesting(m_base == &linkedVexcamCalls() ? nullptr : m_base);
        theCurrent = nullptr;
    }
    ScriptedAcquisition(const ScriptedAcquisition&) = delete;
    ScriptedAcquisition& operator=(const ScriptedAcquisition&) = delete;

    // Returned by that many starts instead of starting.
    std::atomic<int> failingStarts{0};
    std::atomic<int> startResult{-1002};
    std::atomic<int> starts{0};
    // Returned after a successful real fetch, which is released first when this is negative.
    std::atomic<int> result{0};
    std::atomic<bool> timeOut{false};
    std::atomic<int> calls{0};
    // Each fetch waits this long first: a camera slower than its exposure.
    std::atomic<int> paceMs{0};
    // With abortOnModeWrite, a write of the image mode sets `aborting`: from then on every fetch
    // answers as one that the camera's restart ended, until the test clears it, as a busy
    // machine sees fetch after fetch end before the restarted acquisition's first image.
    std::atomic<bool> abortOnModeWrite{false};
    std::atomic<bool> aborting{false};
    std::atomic<int> aborts{0};

private:
    static int32_t startAcquisition(Vexcam_CameraHandle camera, int32_t mode)
    {
        ScriptedAcquisition* self = theCurrent;
        ++self->starts;
        if (self->failingStarts.load() > 0) {
            --self->failingStarts;
            return self->startResult.load();
        }
        return self->m_base->startAcquisition(camera, mode);
    }

    static int32_t setIntParameter(Vexcam_CameraHandle camera, uint32_t id, int32_t value)
    {
        ScriptedAcquisition* self = theCurrent;
        if (id == ParameterIdImageModeIndex && self->abortOnModeWrite.load())
            self->aborting.store(true);
        return self->m_base->setIntParameter(camera, id, value);
    }

    static int32_t getImage(Vexcam_CameraHandle camera, Vexcam_ImageHandle* image, void** data, int32_t timeoutMs)
    {
        // The fetch of a camera whose restart has not delivered yet ends at once.
        constexpr int32_t kRestartAbort = -1505;
        constexpr unsigned kRestartPaceMs = 2;
        ScriptedAcquisition* self = theCurrent;
        ++self->calls;
        if (self->aborting.load()) {
            QThread::msleep(kRestartPaceMs);
            ++self->aborts;
            return kRestartAbort;
        }
        if (self->timeOut.load()) {
            QThread::msleep(10);
            return -1501;
        }
        if (self->paceMs.load() > 0)
            QThread::msleep(unsigned(self->paceMs.load()));
        const int32_t real = self->m_base->getImage(camera, image, data, timeoutMs);
        const int32_t scripted = self->result.load();
        if (real != 0 || scripted == 0)
            return real;
        if (scripted < 0) {
            self->m_base->releaseImage(*image);
            *image = nullptr;
            *data = nullptr;
        }
        return scripted;
    }

    static inline ScriptedAcquisition* theCurrent = nullptr;
    const VexcamCalls* m_base;
    VexcamCalls m_calls;
};

// The driver on the synthetic camera with scripted acquisition calls on demand.
class AcquiringDriverTest : public SynthCamDriverTest
{
protected:
    using Driver = RkPhotoDeviceDriver;

    void TearDown() override
    {
        m_driver.reset();
        m_acquisition.reset();
        SynthCamDriverTest::TearDown();
    }
    ScriptedAcquisition& acquisition()
    {
        script();
        if (!m_acquisition)
            m_acquisition = std::make_unique<ScriptedAcquisition>();
        return *m_acquisition;
    }
    int state() { return driver().getParamValueCopy(0, Driver::CamState).toInt(); }
    // Scripts (or, empty, unscripts) a read while another thread may be reading.
    void setRead(uint32_t id, std::vector<double> values)
    {
        std::lock_guard<std::mutex> locker(script().lock);
        if (values.empty())
            script().reads.erase({id, 0});
        else
            script().reads[{id, 0}] = std::move(values);
    }

    std::unique_ptr<ScriptedAcquisition> m_acquisition;
};
