/*
 * Shows notices through the message box and finds the player's guild, where the record lookup
 * builds on the identifier read from the game data.
 */
#include "client/ui/guild/GuildWindowSupport.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"

namespace guildui
{
void ShowNotice(std::string_view text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kNotice);
}

void ShowNotice(int text)
{
    ShowNotice(TableText(text));
}

int32_t OwnGuildId()
{
    const CGameData* game = FindGameData();
    return game ? static_cast<int32_t>(game->status.character.profile.guildId) : 0;
}

const CGuildRecord* OwnGuildRecord()
{
    const int32_t own = OwnGuildId();
    // A pending application leaves the identifier negative, so the mark is stripped before the
    // lookup; 0 skips the table.
    return own != 0 ? GetGuildTable().FindGuild(static_cast<int32_t>(StripGuildPending(own))) : nullptr;
}
} // namespace guildui
