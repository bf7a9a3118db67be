#pragma once

#include "common/platform/Win32.h"

#include <functional>
#include <string>
#include <string_view>

struct SystemBox
{
    std::string text;
    std::string caption;
    UINT flags = MB_OK;
    HWND owner = nullptr;
};

/// Shows a modal system message box, from any thread, and returns the button (IDOK, IDYES...).
/// Every such box goes through here, so that it can be observed and answered.
int ShowSystemBox(std::string_view text, std::string_view caption, UINT flags = MB_OK, HWND owner = nullptr);

using SystemBoxHandler = std::function<int(const SystemBox&)>;

/// Sends boxes to `handler` instead of the screen; an empty one restores the screen. Returns the previous handler.
SystemBoxHandler SetSystemBoxHandler(SystemBoxHandler handler);
