#pragma once

// What the battle-ground windows share.

#include <cstdint>
#include <string>

namespace battle
{
/// A list window takes the cursor from the world while it shows, and gives it back when it hides.
void TakeCursor(bool take);
/// A path of the data folder, from a format with one %s.
std::string InDataFolder(const char* format);
/// The zone number, which tells the battle-ground modes apart.
int32_t CurrentZone();
} // namespace battle
