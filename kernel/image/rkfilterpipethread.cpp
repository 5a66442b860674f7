#include "rkfilterpipethread.h"

#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkpipeevents.h"

#include <QCoreApplication>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Linux's default scheduler ignores QThread priorities; the nice value of the thread counts.
constexpr int kLowestNice = 19;

} // namespace

RkFilterPipeThread::RkFilterPipeThread(RkImageFilterPipe* pipe) : QThread(pipe), m_pipe(pipe) {}

bool RkFilterPipeThread::stopProcessing()
{
    m_stop = true;
    m_pipe->m_inputSemaphore.release();
    // No time limit: a thread deleted while it runs aborts the process, and a worker ends as soon
    // as the filter it is in returns.
    return wait();
}

void RkFilterPipeThread::postState(int state)
{
    QCoreApplication::postEvent(m_pipe, new ThreadStateEvent(state));
}

void RkFilterPipeThread::run()
{
    setpriority(PRIO_PROCESS, id_t(gettid()), kLowestNice);
    while (!m_stop) {
        postState(0);
        FrameData frame;
        if (!m_pipe->popImageFromInput(frame)) {
            m_pipe->removeNullFrameFromList(-1);
            continue;
        }
        postState(1);

        RkImage* image = frame.image;
        {
            QReadLocker running(&m_pipe->m_runLock);
            const RkImageFilterPipe::ChainSnapshot chain = m_pipe->takeChainSnapshot();
            if (chain.mask)
                image = chain.mask->process(image, frame.frame, frame.flags, frame.scale, &frame.area);
            for (int i = 0; image && i < chain.filters.size(); ++i)
                image = chain.filters.at(i)->process(image, frame.frame, frame.flags, frame.scale, &frame.area);
        }

        if (!image) {
            // Whoever returned null answers for the image it was given.
            m_pipe->removeNullFrameFromList(frame.frame);
            continue;
        }
        frame.image = image;
        m_pipe->pushImageToOutput(frame);
    }
    m_stop = false;
}
