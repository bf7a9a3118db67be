// Apart from the other wrappers: the exchange packets and the network data each name a different enumeration
// `ExchangeCommand`.

#include "client/core/RequestWrappers.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ExchangePackets.h"

bool RequestExchangeCmd(CreatureId partner, uint8_t subCommand)
{
    return SendCharExchangeCmd(GameLink(), OwnIdForRequests(), partner, static_cast<ExchangeCommand>(subCommand));
}
