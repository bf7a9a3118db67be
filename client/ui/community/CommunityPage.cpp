/*
 * Gives the community pages a cell text that is safe to use for a cell that does not exist, and
 * picks the guild whose mark stands beside a character.
 */
#include "client/ui/community/CommunityPage.h"

#include "client/core/GameData.h"
#include "client/game/guild/GuildTable.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/widgets/GUIIconLabel.h"

std::string CommunityCellText(const CGUIListView& list, int row, int column)
{
    const std::string* text = list.GetCellText(row, column);
    return text ? *text : std::string();
}

void ShowCommunityGuildMark(CGUIIconLabel& label, std::string_view name, uint32_t guildId)
{
    const CGameData* game = FindGameData();
    // The own character is recognised by name, and its guild comes from the own profile, whatever
    // guildId the caller passed.
    const uint32_t guild =
        game && name == game->status.character.profile.name ? game->status.character.profile.guildId : guildId;
    if (const CSpriteRecord* mark = GetGuildTable().GetGuildMark(static_cast<int32_t>(guild)))
    {
        label.SetIcon(mark);
        label.Show(true);
    }
}
