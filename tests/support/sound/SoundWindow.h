#pragma once

#include "common/platform/Handles.h"

namespace test
{
/// A window for a sound device to belong to. It has the focus, without which Windows mutes a program's buffers.
inline UniqueWindow CreateSoundWindow()
{
    UniqueWindow window(
        CreateWindowExA(0, "STATIC", "Sound", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    SetForegroundWindow(window.get());
    return window;
}
} // namespace test
