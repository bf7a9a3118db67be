/*
 * Puts a spoken line over a creature: the text goes into its character record and the display time
 * onto the creature itself.
 */
#include "client/ui/chat/ChatWorld.h"

#include "client/core/NetworkData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/Text.h"

void ShowChatBalloon(uint32_t sender, std::string_view text, int milliseconds)
{
    TAVCreature* creature = GetCreatureMgr().GetCreature(sender);
    if (!creature)
        return;
    // A creature without a record still gets its balloon time below; only the text is dropped.
    if (CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(sender))
        record->speech = CutText(text, CChatHistoryRecord::kTextCapacity);
    creature->marks.balloonTime = static_cast<float>(milliseconds);
}
