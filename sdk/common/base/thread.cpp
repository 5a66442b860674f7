/*
 * Runs a derived class's run() on one std::thread: start() returns after the new thread has
 * signalled, and join() must have ended it before the base destructor.
 */
#include "common/base/thread.h"

#include <cassert>
#include <future>
#include <system_error>

namespace Threading {

Thread::~Thread()
{
    // With NDEBUG defined, std::thread's own destructor would terminate the program instead.
    assert(!m_thread.joinable() && "a derived destructor joins the thread");
}

void Thread::start()
{
    std::promise<void> started;
    std::future<void> running = started.get_future();
    m_thread = std::thread([this, &started] {
        started.set_value();
        run();
    });
    running.wait();
}

void Thread::join()
{
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
    m_thread.join();
}

} // namespace Threading
