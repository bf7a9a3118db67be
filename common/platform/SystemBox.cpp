/*
 * Shows message boxes through a replaceable handler, or MessageBoxA when none is set; a mutex
 * guards the handler.
 */
#include "common/platform/SystemBox.h"

#include <mutex>
#include <utility>

namespace
{
std::mutex g_mutex;
SystemBoxHandler g_handler;

SystemBoxHandler CurrentHandler()
{
    // Returning a copy lets the handler run with the mutex released, so it may itself show a box
    // or replace the handler.
    const std::scoped_lock lock(g_mutex);
    return g_handler;
}
} // namespace

int ShowSystemBox(std::string_view text, std::string_view caption, UINT flags, HWND owner)
{
    const SystemBox box{std::string(text), std::string(caption), flags, owner};
    if (const SystemBoxHandler handler = CurrentHandler())
        return handler(box);
    return MessageBoxA(owner, box.text.c_str(), box.caption.c_str(), flags);
}

SystemBoxHandler SetSystemBoxHandler(SystemBoxHandler handler)
{
    const std::scoped_lock lock(g_mutex);
    return std::exchange(g_handler, std::move(handler));
}
