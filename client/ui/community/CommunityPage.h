#pragma once

// The look that the pages of the community window share. Each page is a window page of the community window.

#include "client/gui/window/DialogPage.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The frames of the boxes on the pages.
constexpr uint32_t kCommunityFrame = 0xFFB99E6B;
constexpr uint32_t kCommunityLine = 0xFF959595;
constexpr uint32_t kCommunityWhite = 0xFFFFFFFF;
constexpr uint32_t kCommunityGrey = 0xFF808080;

namespace communityui
{
/// The captions of a character's columns and fields on the pages: "Name", "Guild", "Class", "Lv" and "Zone".
constexpr int kNameText = 1926;
constexpr int kGuildText = 1927;
constexpr int kClassText = 1928;
constexpr int kLevelText = 1930;
constexpr int kZoneText = 1966;
} // namespace communityui

class CGUIIconLabel;
class CGUIListView;

/// The cell's text; empty for a cell that the row does not have.
std::string CommunityCellText(const CGUIListView& list, int row, int column);

/// The label shows the mark of the guild of the character `name`: the own guild for the own character, `guildId` for
/// anyone else. Without a mark the label is left as it is.
void ShowCommunityGuildMark(CGUIIconLabel& label, std::string_view name, uint32_t guildId);
