#include "client/ui/chat/ChatWorld.h"

namespace
{
// TODO(L): the whisper fields and the own identifier belong to the social-request state and the network data (issue 13).
WhisperState g_whisper;
uint32_t g_ownId = 0;
} // namespace

WhisperState& GetWhisperState()
{
    return g_whisper;
}

uint32_t OwnCharacterId()
{
    return g_ownId;
}

void SetOwnCharacterId(uint32_t id)
{
    g_ownId = id;
}

void ShowChatBalloon(uint32_t /*sender*/, std::string_view /*text*/, int /*milliseconds*/)
{
    // TODO(L): the creature's character data record takes the balloon text (issue 13).
}
