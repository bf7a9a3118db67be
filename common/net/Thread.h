#pragma once

#include "common/platform/Handles.h"

#include <chrono>

/// A thread whose end can be waited for with a time limit. The object must outlive its `Run`.
class CThread
{
public:
    virtual ~CThread() = default;

    bool Start();

    /// Asks the thread to stop and waits for it. False when it still runs after `limit`; it may be joined again.
    [[nodiscard]] bool Join(std::chrono::milliseconds limit);

protected:
    /// The body of the thread; gives its exit code.
    virtual unsigned Run() = 0;

    /// Called on the joining thread; must make `Run` return soon.
    virtual void Stop() = 0;

private:
    static unsigned __stdcall ThreadEntry(void* thread);

    UniqueHandle m_handle;
};
