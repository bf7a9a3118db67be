/*
 * Drops mouse events that were not injected, through a low-level hook on a thread of its own. The
 * constructor returns once the hook is in place, and the destructor stops the thread's message
 * loop and waits for it.
 */
#include "tests/support/driver/MouseFilter.h"

#include <future>
#include <stdexcept>

namespace test
{
namespace
{
LRESULT CALLBACK Filter(int code, WPARAM message, LPARAM event)
{
    const bool foreign = code == HC_ACTION && !(reinterpret_cast<const MSLLHOOKSTRUCT*>(event)->flags & LLMHF_INJECTED);
    // A nonzero result swallows the event; others go on to the next hook.
    return foreign ? TRUE : CallNextHookEx(nullptr, code, message, event);
}

/// Reports its thread once the hook is in place, or 0. The system calls the hook from within GetMessage.
void RunFilter(std::promise<DWORD> started)
{
    const HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, Filter, GetModuleHandleA(nullptr), 0);
    started.set_value(hook ? GetCurrentThreadId() : 0);
    for (MSG message; hook && GetMessageA(&message, nullptr, 0, 0) > 0;)
    {
    }
    UnhookWindowsHookEx(hook);
}
} // namespace

CMouseFilter::CMouseFilter()
{
    std::promise<DWORD> started;
    std::future<DWORD> threadId = started.get_future();
    m_thread = std::thread(RunFilter, std::move(started));
    m_threadId = threadId.get();
    if (m_threadId == 0)
    {
        // The thread has to be joined before the throw, because destroying a joinable std::thread
        // ends the whole program.
        m_thread.join();
        throw std::runtime_error("cannot filter the mouse");
    }
}

CMouseFilter::~CMouseFilter()
{
    // WM_QUIT makes GetMessage return 0, which lets the loop end and the hook be removed.
    PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
}
} // namespace test
