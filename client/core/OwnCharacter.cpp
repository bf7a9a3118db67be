#include "client/core/OwnCharacter.h"

bool HasOwnCharacterData()
{
    // TODO(L): the creature registry's own creature and its character data.
    return false;
}

void SetOwnSpeechBubble(std::string_view /*text*/, float /*milliseconds*/)
{
    // TODO(L): the own character data's chat text and bubble time.
}
