/*
 * Returns the installed sink, or the game link while the pointer is null.
 */
#include "client/game/guild/GuildLink.h"

#include "client/net/ClientSocket.h"

namespace
{
CRequestSink* g_sink = nullptr;
} // namespace

CRequestSink& GuildLink()
{
    return g_sink ? *g_sink : GameLink();
}

void SetGuildLink(CRequestSink* sink)
{
    g_sink = sink;
}
