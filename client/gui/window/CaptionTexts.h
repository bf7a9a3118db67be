#pragma once

// The button captions and hints that windows of more than one part of the game share. A caption or a hint that one
// window alone shows stays with that window.

/// "OK": the button that carries out what a window offers, whatever that is (accept, load, fire, respawn, confirm).
constexpr int kOkText = 2164;
/// "Cancel": the button that closes a window, or leaves a scene, without doing what it offers.
constexpr int kCancelText = 1897;
/// "Close": the hint of a window's close button, and of the chat's button that folds it up.
constexpr int kCloseHintText = 1868;
/// The hint of the first tab of the community window and of the castle's management window.
constexpr int kFirstTabHintText = 1821;
/// The hint of the party page's kick button and of the buttons of the castle's tax and treasury lines.
constexpr int kLineButtonHintText = 1822;
