#pragma once

// Every handler keeps the error word of the reply it has parsed, whatever the word says.

#include "client/core/NetworkData.h"
#include "client/net/protocol/Reply.h"

/// The error word goes to the network data, as for every reply; without the network data the reply only passes.
template <typename Body>
Reply<Body> Keep(Reply<Body> reply)
{
    if (CNetworkData* network = FindNetworkData())
        network->lastError = reply.error;
    return reply;
}
