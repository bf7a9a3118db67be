#pragma once

#include "common/platform/Win32.h"

#include <thread>

namespace test
{
/// While it lives, programs see only the mouse events that a test makes.
///
/// The X server reports the pointer too, whenever it is moved or a window comes or goes under it, and a busy program
/// reads those reports late. One that lands between a press and its release drags the pointer off the button.
class CMouseFilter
{
public:
    /// Throws when the system refuses.
    CMouseFilter();
    ~CMouseFilter();

private:
    std::thread m_thread;
    DWORD m_threadId = 0;
};
} // namespace test
