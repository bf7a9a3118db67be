#pragma once

/// The notice that the world is being entered, from the moment the authentication server takes the chosen character.
/// Until the game server's last entry packet comes, the client builds the chosen character's windows and changes
/// links, which on a busy machine takes seconds with no frame drawn: the notice is drawn first, so that the start is
/// seen to have been taken. Main thread only.

/// The notice's text, which the entry's own notice, as the last entry packet comes, shows again.
constexpr int kEnteringText = 24;

/// Shows the notice and draws a frame with it.
void ShowEntryNotice();
/// Removes the notice that `ShowEntryNotice` showed, when it still stands: the entry's own notice takes its place, or
/// the hand-over was refused.
void CloseEntryNotice();
