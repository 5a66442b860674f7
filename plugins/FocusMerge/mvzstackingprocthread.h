#pragma once

#include "mvzstackfocus.h"

#include <QThread>

#include <atomic>

class QObject;
class RkImage;
class RkProConQueue;

// Analyses every live frame of the z-stack tool: reduces and greys it, keeps a focus window on a
// strong corner and flags marked contrast changes; posts one 1105 event per frame to the receiver.
class MvZStackingProcThread : public QThread
{
public:
    // `busy` is the receiver's flag: while it is set the next event is held back.
    MvZStackingProcThread(RkProConQueue* input, QObject* receiver, const std::atomic<bool>* busy);
    ~MvZStackingProcThread() override;

    // Only while the thread is not running.
    void setReduction(double factor);
    double reduction() const { return m_factor; }
    // Clears the stop flag and starts the thread (clearing it in run would lose a stop that
    // comes before the thread got going).
    void launch();
    // Sets the stop flag once and waits for the thread to end.
    void requestStop();
    // The next frame gets a new focus window.
    void requestReset() { m_reset = true; }
    bool isStopRequested() const { return m_stop; }
    // Set the flag without waiting (the tests time the end themselves).
    void setStopFlag() { m_stop = true; }

protected:
    void run() override;

private:
    void analyse(void* entry);

    RkProConQueue* m_input;
    QObject* m_receiver;
    const std::atomic<bool>* m_busy;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_reset{false};
    MvZStackFocus m_focus;
    RkImage* m_grey = nullptr;
    double m_factor = 2.0;
};
