#pragma once

// The button captions that windows of every part of the game share. A caption that one window alone shows stays with
// that window.

/// "OK": the button that carries out what a window offers, whatever that is (accept, load, fire, respawn, confirm).
constexpr int kOkText = 2164;
/// "Cancel": the button that closes a window, or leaves a scene, without doing what it offers.
constexpr int kCancelText = 1897;
