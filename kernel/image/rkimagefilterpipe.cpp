/*
 * Carries each frame through two lists, a queue that the workers empty and a list of tickets that
 * keeps the input order. pushImageToInput fills both in one step, popImageFromInput hands a frame
 * to a worker, and pushImageToOutput puts the result into the waiting ticket. One semaphore counts
 * queued frames and the other finished tickets at the oldest end, so threads sleep until there is
 * work. customEvent closes the path by turning posted events into signals. The filter chain has
 * its own locks, so it can change while frames are in progress.
 */
#include "rkimagefilterpipe.h"

#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkdeliverthread.h"
#include "rkfilterpipethread.h"
#include "rkimage.h"
#include "rkimagefilter.h"
#include "rkimagefiltermask.h"
#include "rkpipeevents.h"

#include <QMetaMethod>
#include <QMutexLocker>

#include <algorithm>

namespace {

const QString kOutputSource = QStringLiteral("RkImageFilterPipe::pushImageToOutput");

// The setting is tested after the caller has built the text, so a call on the frame path costs its
// string even with messages off.
void debugLog(const QString& text)
{
    if (RkAppSettings::isDebugMessages())
        RkAppStatus::logMessage(text);
}

} // namespace

// Threads start inside the constructor, so the mask filter and the emptied semaphores must be
// ready before the first worker runs.
RkImageFilterPipe::RkImageFilterPipe(QObject* parent, const char* name)
    : QObject(parent), m_inputSemaphore(kMaxWaitingFrames), m_outputSemaphore(kTicketWindow)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    m_maskFilter = new RkImageFilterMask(-1);
    // Both start empty; the capacities bound nothing afterwards.
    m_inputSemaphore.acquire(kMaxWaitingFrames);
    m_outputSemaphore.acquire(kTicketWindow);

    // Eight ideal threads give four workers. One gives 1 / 2 = 0, raised to 1, since without a
    // worker no ticket would be filled.
    const int count = std::max(1, QThread::idealThreadCount() / 2);
    RkAppStatus::logMessage(QStringLiteral("Number of image processing threads: ") + QString::number(count));
    m_workers.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* worker = new RkFilterPipeThread(this);
        m_workers.append(worker);
        worker->start(QThread::LowestPriority);
    }
    m_deliverThread = new RkDeliverThread(this);
    m_deliverThread->start(QThread::InheritPriority);
}

RkImageFilterPipe::~RkImageFilterPipe()
{
    // The threads must have ended before the filters and queued images they use are deleted below.
    stopThreads();
    delete m_deliverThread;
    qDeleteAll(m_workers);
    qDeleteAll(m_filters);
    delete m_maskFilter;
    clearImageQueues();
    // Events still queued for the pipe go with it and free what they carry.
}

// --- filter chain ---------------------------------------------------------------------------

void RkImageFilterPipe::appendFilter(RkImageFilter* filter)
{
    if (!filter)
        return;
    // Workers copy the list under this lock, so a frame whose snapshot is already taken finishes
    // with the old chain.
    QMutexLocker locker(&m_chainLock);
    m_filters.append(filter);
}

void RkImageFilterPipe::prependFilter(RkImageFilter* filter)
{
    if (!filter)
        return;
    QMutexLocker locker(&m_chainLock);
    m_filters.prepend(filter);
}

bool RkImageFilterPipe::insertFilter(RkImageFilter* filter, const RkImageFilter* after)
{
    if (!filter)
        return false;
    QMutexLocker locker(&m_chainLock);
    if (!after) {
        m_filters.prepend(filter);
        return true;
    }
    const int position = m_filters.indexOf(const_cast<RkImageFilter*>(after));
    // On false the pipe has not taken the filter, which stays with the caller.
    if (position < 0)
        return false;
    m_filters.insert(position + 1, filter);
    return true;
}

bool RkImageFilterPipe::removeFilter(RkImageFilter* filter)
{
    {
        // This lock must be released before the run lock is awaited. A worker holds the run lock
        // while its snapshot waits for the chain lock, so keeping both here could deadlock.
        QMutexLocker locker(&m_chainLock);
        if (!m_filters.removeOne(filter))
            return false;
    }
    // The caller may delete the filter once it is out: wait for the frames that still run it.
    QWriteLocker running(&m_runLock);
    return true;
}

RkImageFilter* RkImageFilterPipe::getFilter(int position) const
{
    QMutexLocker locker(&m_chainLock);
    // A position outside the list, negative ones included, gives null.
    return m_filters.value(position, nullptr);
}

RkImageFilter* RkImageFilterPipe::getFilter(const RkImageFilter* previous) const
{
    QMutexLocker locker(&m_chainLock);
    // A filter at position 2 leads to position 3, and "not found" becomes -1 + 1 = 0. A loop that
    // feeds each result back in ends with null after the last filter, but restarts at the front if
    // its current filter has been removed.
    const int position = previous ? m_filters.indexOf(const_cast<RkImageFilter*>(previous)) : -1;
    return m_filters.value(position + 1, nullptr);
}

int RkImageFilterPipe::getFilterPosition(const RkImageFilter* filter) const
{
    QMutexLocker locker(&m_chainLock);
    return m_filters.indexOf(const_cast<RkImageFilter*>(filter));
}

int RkImageFilterPipe::getFilterCount() const
{
    QMutexLocker locker(&m_chainLock);
    return m_filters.size();
}

RkImageFilter* RkImageFilterPipe::getMaskFilter() const
{
    QMutexLocker locker(&m_chainLock);
    return m_maskProcessing ? m_maskFilter : nullptr;
}

void RkImageFilterPipe::setStopFilter(int count)
{
    QMutexLocker locker(&m_chainLock);
    m_stopFilter = count;
}

void RkImageFilterPipe::EnableMaskProcessing(bool on)
{
    QMutexLocker locker(&m_chainLock);
    m_maskProcessing = on;
}

RkImageFilterPipe::ChainSnapshot RkImageFilterPipe::takeChainSnapshot() const
{
    QMutexLocker locker(&m_chainLock);
    ChainSnapshot snapshot;
    snapshot.mask = m_maskProcessing ? m_maskFilter : nullptr;
    // With five filters, a stop count of 2 keeps the first two and 0 keeps none; the mask filter
    // is not affected by the count.
    snapshot.filters = m_stopFilter < 0 ? m_filters : m_filters.mid(0, m_stopFilter);
    return snapshot;
}

// --- input ----------------------------------------------------------------------------------

void RkImageFilterPipe::blockInput(bool block)
{
    // Refuses new frames only; those already queued are still processed and delivered.
    m_inputBlocked = block;
}

// The answer may be outdated by the time a frame is pushed, so pushImageToInput tests the block
// and the queue length again itself.
bool RkImageFilterPipe::canProcess() const
{
    if (m_inputBlocked)
        return false;
    {
        QMutexLocker locker(&m_chainLock);
        if (m_filters.isEmpty() && !m_maskProcessing)
            return false;
    }
    RkExclusiveLocker locker(&m_inputLock);
    return m_inputQueue.size() < std::size_t(kMaxWaitingFrames);
}

bool RkImageFilterPipe::pushImageToInput(const FrameData& frame)
{
    if (m_inputBlocked)
        return false;
    {
        RkExclusiveLocker inputLocker(&m_inputLock);
        // Only waiting frames count towards the limit, not those a worker has already taken.
        if (m_inputQueue.size() >= std::size_t(kMaxWaitingFrames))
            return false;
        debugLog(QStringLiteral("Frame:") + QString::number(frame.frame) + QStringLiteral(" in input queue: ")
                 + QString::number(m_inputQueue.size()));
        m_inputQueue.push_front(frame);
        // The ticket is added while the input lock is still held. Otherwise two callers could
        // queue frames in one order and tickets in the other, or a worker could finish a frame
        // before its ticket exists.
        RkExclusiveLocker outputLocker(&m_outputLock);
        FrameData ticket = frame;
        // A ticket with an image counts as finished, so the copy must start without one.
        ticket.image = nullptr;
        m_outputList.push_back(ticket);
    }
    // Released after the frame is queued, so a worker woken by it can find the frame.
    m_inputSemaphore.release();
    return true;
}

bool RkImageFilterPipe::popImageFromInput(FrameData& frame)
{
    m_inputSemaphore.acquire();
    RkExclusiveLocker locker(&m_inputLock);
    // The semaphore can count more than the queue holds: stopThreads adds one unit per worker, and
    // clearImageQueues removes frames without taking their units back. An empty queue is therefore
    // a normal result here.
    if (m_inputQueue.empty())
        return false;
    frame = m_inputQueue.back();
    m_inputQueue.pop_back();
    return true;
}

void RkImageFilterPipe::clearImageQueues()
{
    {
        RkExclusiveLocker locker(&m_inputLock);
        for (const FrameData& frame : m_inputQueue)
            delete frame.image;
        m_inputQueue.clear();
    }
    // A frame still with a worker loses its ticket here; if pushImageToOutput then finds none for
    // its number, it deletes the image.
    RkExclusiveLocker locker(&m_outputLock);
    for (const FrameData& ticket : m_outputList)
        delete ticket.image;
    m_outputList.clear();
}

// --- output ---------------------------------------------------------------------------------

void RkImageFilterPipe::logPlacementError(const QString& message) const
{
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Error, -1, message, kOutputSource);
}

// With frames 5 and 6 finished, 7 pending and 8 finished the result is 2: frame 8 has to wait for
// 7.
int RkImageFilterPipe::readyRunLength() const
{
    int ready = 0;
    for (const FrameData& ticket : m_outputList) {
        if (!ticket.image)
            break;
        ++ready;
    }
    return ready;
}

// With three tickets ready and one already released, two units are added and the count is read
// back from the semaphore. A negative difference releases nothing and is left for the caller to
// judge.
int RkImageFilterPipe::releaseReadyTickets(int ready)
{
    const int newly = ready - m_releasedCount;
    if (newly > 0)
        m_outputSemaphore.release(newly);
    if (newly >= 0)
        m_releasedCount = m_outputSemaphore.available();
    return newly;
}

// Takes over the image whatever the result: it ends up in a ticket or is deleted, so the caller
// must not use it afterwards.
bool RkImageFilterPipe::pushImageToOutput(const FrameData& frame)
{
    RkExclusiveLocker locker(&m_outputLock);
    const QString number = QString::number(frame.frame);
    if (m_outputList.empty()) {
        logPlacementError(QStringLiteral("No tickets on output list!!! Cannot put frame: ") + number);
        delete frame.image;
        return false;
    }

    const int count = int(m_outputList.size());
    // Stays true while no gap has been met, which lets one pass both place the frame and count the
    // ready run. With 5 finished, 6 pending and 7 finished, placing 6 counts all three.
    bool leading = true;
    bool placed = false;
    bool dropped = false;
    int ready = 0;
    int position = 0;
    for (auto ticket = m_outputList.begin(); ticket != m_outputList.end(); ++position) {
        if (ticket->image && leading) {
            ++ready;
        } else if (ticket->image || ticket->frame != frame.frame || placed || dropped) {
            // Reached by a finished ticket behind a gap, a pending ticket of another frame, or a
            // second pending ticket with this number: the oldest match takes the frame.
            leading = false;
        } else if (count - position <= kTicketWindow) {
            *ticket = frame;
            // The window is measured from the newest end. Of 25 tickets, position 5 has 25 - 5 =
            // 20 left and is filled, while position 4 has 21 and is dropped.
            placed = true;
            debugLog(QStringLiteral("Frame: %1 in output queue.").arg(frame.frame));
            if (leading)
                ++ready;
        } else {
            // Too old to be shown: its place is given up, the frames behind it move on.
            ticket = m_outputList.erase(ticket);
            delete frame.image;
            dropped = true;
            debugLog(QStringLiteral("Frame:") + number + QStringLiteral(" DROPPED from output queue. Items left: ")
                     + QString::number(m_outputList.size()));
            // The erase has already moved to the next ticket, so the step below must be skipped.
            continue;
        }
        ++ticket;
    }

    if (dropped) {
        releaseReadyTickets(ready);
        return false;
    }
    if (!placed) {
        logPlacementError(QStringLiteral("Ticket not found for frame: ") + number);
        delete frame.image;
        return false;
    }
    const int newly = releaseReadyTickets(ready);
    if (newly < 0) {
        // The frame stays in its ticket in this case; false only reports that the counts disagree.
        logPlacementError(QStringLiteral("Frame: ") + number + QStringLiteral(" More accesses than ready tickets: ")
                          + QString::number(newly));
        return false;
    }
    return true;
}

void RkImageFilterPipe::removeNullFrameFromList(qint64 frame)
{
    // A ticket that is never filled would end the ready run at its place and hold back the frames
    // behind it. The search starts at the newest end and passes over finished tickets.
    RkExclusiveLocker locker(&m_outputLock);
    for (auto ticket = m_outputList.rbegin(); ticket != m_outputList.rend(); ++ticket) {
        if (!ticket->image && ticket->frame == frame) {
            // The base of a reverse iterator lies one element behind the one it shows, so it is
            // advanced once to erase the ticket itself.
            m_outputList.erase(std::next(ticket).base());
            // The finished frames behind it may now lead.
            releaseReadyTickets(readyRunLength());
            return;
        }
    }
}

bool RkImageFilterPipe::getNextImageFromOutput(FrameData& frame)
{
    // Waits before taking the lock; waiting with it held would shut out pushImageToOutput, which
    // has to release the unit.
    m_outputSemaphore.acquire();
    RkExclusiveLocker locker(&m_outputLock);
    m_releasedCount = m_outputSemaphore.available();
    if (m_outputList.empty())
        return false;
    const FrameData& oldest = m_outputList.front();
    if (!oldest.image) {
        debugLog(QStringLiteral("Frame: %1 is NULL!").arg(oldest.frame));
        return false;
    }
    // Copied before pop_front, which ends the life of the referenced ticket. The image now belongs
    // to the caller.
    frame = oldest;
    m_outputList.pop_front();
    debugLog(QStringLiteral(" Frame:") + QString::number(frame.frame) + QStringLiteral(" taken from output."));
    return true;
}

// --- threads and events ---------------------------------------------------------------------

unsigned RkImageFilterPipe::getDeliverInterval() const
{
    return m_deliverThread->getInterval();
}

bool RkImageFilterPipe::isRunning() const
{
    const bool workers = std::all_of(m_workers.begin(), m_workers.end(),
                                     [](const RkFilterPipeThread* worker) { return worker->isRunning(); });
    return workers && m_deliverThread && m_deliverThread->isRunning();
}

void RkImageFilterPipe::stopThreads()
{
    // Every thread is marked and woken first: a wake-up may reach another worker than the one
    // being stopped, and each worker that wakes now leaves its loop. Then each is joined without a
    // time limit, since deleting a running thread aborts the process; a worker ends as soon as
    // the filter it is in returns.
    for (RkFilterPipeThread* worker : qAsConst(m_workers))
        worker->requestStop();
    m_inputSemaphore.release(m_workers.size());
    if (m_deliverThread)
        m_deliverThread->requestStop();
    for (RkFilterPipeThread* worker : qAsConst(m_workers))
        worker->wait();
    // Waiting for a thread that has already finished returns at once, so the destructor can repeat
    // the stop after the program's shutdown has done it.
    if (m_deliverThread)
        m_deliverThread->wait();
}

void RkImageFilterPipe::customEvent(QEvent* event)
{
    if (event->type() == ThreadStateEvent::kType) {
        auto* posted = static_cast<RkEvent*>(event);
        int* state = static_cast<int*>(posted->data());
        // The type number alone does not prove the event's class, so the cast is checked. Either
        // way the value is copied before the int is deleted, and null counts as 0.
        if (auto* own = dynamic_cast<ThreadStateEvent*>(posted))
            state = own->take();
        const int value = state ? *state : 0;
        delete state;
        emit signalThreadProcessingStarted(value);
        return;
    }
    if (event->type() == RkEvent::FrameTransfer) {
        auto* posted = static_cast<RkEvent*>(event);
        const auto* frame = static_cast<const FrameData*>(posted->data());
        if (!frame)
            return;
        // The receiver owns the image. With nobody listening it is freed: by the pipe's own event
        // when that goes, else here.
        auto* own = dynamic_cast<ProcessedFrameEvent*>(posted);
        static const QMetaMethod processed = QMetaMethod::fromSignal(&RkImageFilterPipe::signalImageProcessed);
        if (!isSignalConnected(processed)) {
            if (!own)
                delete frame->image;
            return;
        }
        // Marked before the signal goes out: the receiver owns the image from then on, and the
        // event must not free it too.
        if (own)
            own->setHandedOn();
        emit signalImageProcessed(*frame);
        return;
    }
    QObject::customEvent(event);
}
