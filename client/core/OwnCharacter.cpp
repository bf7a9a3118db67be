/*
 * Reaches the player's creature by two routes, the own identifier from the network data and the
 * creature manager's controlled creature, and puts speech on the latter. The text goes into the
 * character record, its display time into the creature's marks.
 */
#include "client/core/OwnCharacter.h"

#include "client/core/NetworkData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"

namespace
{
TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetControlledCreature();
}

CharData* OwnRecord(const TAVCreature* creature)
{
    return creature ? GetCreatureMgr().GetCharDataMgr().GetCharData(creature->GetId()) : nullptr;
}
} // namespace

TAVCreature* FindOwnCreature()
{
    const CreatureId own = OwnCharacterId();
    return own != 0 ? GetCreatureMgr().GetCreature(own) : nullptr;
}

bool HasOwnCharacterData()
{
    return OwnRecord(OwnCreature()) != nullptr;
}

void SetOwnSpeechBubble(std::string_view text, float milliseconds)
{
    TAVCreature* creature = OwnCreature();
    CharData* record = OwnRecord(creature);
    // A record implies a creature, since OwnRecord answers null without one; this single test
    // guards both writes.
    if (!record)
        return;
    record->speech = text;
    creature->marks.balloonTime = milliseconds;
}
