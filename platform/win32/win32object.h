#pragma once

// The stand-ins' kernel objects behind HANDLE values. A handle is a number in one process-wide
// table; a closed or unknown handle finds nothing, so it never reaches freed memory.
#include "win32types.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace win32 {

class Object
{
public:
    virtual ~Object() = default;
    // Called when the handle is closed (the object may live on in other holders).
    virtual void onClose() {}
};

// Signalled state with auto- or manual-reset semantics; threads and events are waitable.
class Waitable : public Object
{
public:
    explicit Waitable(bool manualReset, bool signalled = false)
        : m_manual(manualReset), m_signalled(signalled) {}
    void set();
    void reset();
    // Real milliseconds; INFINITE waits without limit. Consumes the signal of an auto-reset object.
    bool wait(DWORD milliseconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_manual;
    bool m_signalled;
};

HANDLE addHandle(std::shared_ptr<Object> object);
std::shared_ptr<Object> findHandle(HANDLE handle);
template<class T>
std::shared_ptr<T> findHandleAs(HANDLE handle)
{
    return std::dynamic_pointer_cast<T>(findHandle(handle));
}

} // namespace win32
