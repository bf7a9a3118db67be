#pragma once

// How the quest windows show a quest's texts.

#include "client/gamedata/quest/QuestData.h"

#include <cstddef>
#include <string>
#include <string_view>

class CGUIListBox;

namespace questui
{
/// "There is no room in your inventory for the quest's items.": a quest offered, its items handed over or the server's
/// refusal of them, while the inventory cannot take them.
constexpr int kNoRoomForItemsText = 3569;
/// The width to which the texts are wrapped, the lists' inside.
constexpr int kWrapWidth = 220;
/// Bytes of one shown line; a longer text is cut.
constexpr size_t kLineSize = 259;

/// Appends the text to the list wrapped to the width and broken at its own backslashes, one row for every piece,
/// empty pieces too.
void AddTextRows(CGUIListBox& list, std::string_view text);

/// Why the quest is not offered, as the notice says it: its level or fame range for any verdict of level or fame, the
/// name of the quest that must come first; empty for an available quest.
std::string RefusalOf(const CQuestData& quest, QuestAvailability verdict);
} // namespace questui
