#pragma once

// The character select's requests on the authentication link, each with the client status that its reply clears.

#include "client/net/protocol/AuthPackets.h"

#include <string_view>

class CGUIObject;

bool RequestCharCreate(uint32_t slot, const CharCreationRecord& record);
bool RequestCharDelete(uint32_t slot, CreatureId characterId, std::string_view code);
bool RequestCharSelect(CreatureId characterId);

/// True while no request of the character select waits for its reply.
bool IsClientIdle();

/// The chat window's input edit takes the keyboard and lets it go again, so that no edit of the character select
/// keeps it.
void ReleaseSelectFocus();
