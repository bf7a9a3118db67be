#pragma once

#include "client/net/ServerLink.h"

/// The link that stands in for a missing one. It is never connected, so it refuses every request.
class CNullEventHandler final : public CServerLink
{
public:
    static CNullEventHandler& GetInstance()
    {
        static CNullEventHandler instance;
        return instance;
    }

    bool OnDispatch(ByteView, const PeerAddress&) override { return true; }
    bool OnOpen(int) override { return true; }
    void OnClose() override {}

private:
    CNullEventHandler() = default;
};
