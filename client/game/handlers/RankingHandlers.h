#pragma once

#include "client/net/protocol/Reply.h"

class CGameEventHandler;

/// A page of the character ranking: stored under its filter and shown.
bool ParseCharRankingInfo(CGameEventHandler& link, PacketBytes packet);
