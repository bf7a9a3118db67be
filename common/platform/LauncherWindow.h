#pragma once

// How the client and the launcher that started it find each other: the client looks for the launcher's window by its
// title before it runs, and once it has started sends it this message, on which the launcher closes.

constexpr char kLauncherWindowTitle[] = "Login";
constexpr unsigned kClientStartedMessage = 0x7B77;
