/*
 * Hands out the installed sink, which it does not own, or GameLink().
 */
#include "client/ui/siege/SiegeLink.h"

#include "client/net/ClientSocket.h"

namespace
{
CRequestSink* g_sink = nullptr;
} // namespace

CRequestSink& SiegeLink()
{
    return g_sink ? *g_sink : GameLink();
}

void SetSiegeLink(CRequestSink* sink)
{
    g_sink = sink;
}
