/*
 * Gives the castle windows one way to find a castle, send a command for it and show a refusal.
 * SendCommand needs the castle's main object among the client's creatures, because the request
 * carries that object's identifier.
 */
#include "client/ui/castle/CastleWindows.h"

#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/SiegeLink.h"

namespace castle
{
namespace
{
} // namespace

CCastle* FindCastle(uint32_t castleId)
{
    return CCastleMgr::GetInstance().GetCastle(castleId);
}

TAVCreature* FindMainObject(const CCastle& castle)
{
    // An emblem of 0 means there is no object to look up. A nonzero one can still give null, so
    // callers test the result.
    return castle.GetEmblem() != 0 ? GetCreatureMgr().GetCreature(castle.GetEmblem()) : nullptr;
}

bool SendCommand(const CCastle& castle, uint32_t firstValue, uint32_t secondValue, CastleCommand command)
{
    const TAVCreature* main = FindMainObject(castle);
    if (!main)
        return false;
    return SendCharCastleCmd(SiegeLink(), {.characterId = OwnCharacterId(),
                                           .castleId = castle.id,
                                           .objectId = main->GetId(),
                                           .firstValue = firstValue,
                                           .secondValue = secondValue,
                                           .command = command});
}

void Notice(std::string_view text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kNotice);
}

void Notice(int text)
{
    Notice(TableText(text));
}

void ChatNotice(int text)
{
    // Without a chat window the notice is dropped.
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(TableText(text), OwnCharacterId(), ChatType::kNotice);
}

} // namespace castle
