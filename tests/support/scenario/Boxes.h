#pragma once

// The message boxes as a player reads them.

namespace test
{
/// Whether the box in front shows the table text of that number, however its lines were broken (at a blank or inside a
/// word); false without a box or for an empty text.
bool FrontBoxSays(int text);
/// The same of any box that stands, in front or behind.
bool AnyBoxSays(int text);
} // namespace test
