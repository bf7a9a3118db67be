#pragma once

#include "client/net/protocol/RequestSink.h"
#include "common/net/EventHandler.h"

/// An event handler that the request builders can send through; the base of the client's links.
class CServerLink : public CEventHandler, public CRequestSink
{
public:
    /// Leaves any slot of the connection object that still holds this link.
    ~CServerLink() override;

    /// The common send path: wraps the request, passes it through the pending-command gate, queues it and marks it
    /// pending. A refusal leaves no trace and shows nothing.
    bool SendRequest(const OutgoingRequest& request) final;
};
