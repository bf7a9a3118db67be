/*
 * Holds the installed status host without owning it, and an idle fallback.
 */
#include "client/gamedata/StatusHost.h"

namespace
{
CStatusHost* g_host = nullptr;
} // namespace

CStatusHost& GetStatusHost()
{
    static CStatusHost idleHost;
    return g_host ? *g_host : idleHost;
}

void SetStatusHost(CStatusHost* host)
{
    g_host = host;
}
