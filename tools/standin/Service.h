#pragma once

#include "client/net/protocol/AuthPackets.h"

#include <cstdint>

namespace standin
{
/// The servers that the stand-in plays, each as the TCP port that it listens on.
enum class Service : uint16_t
{
    Launcher = 10101,
    Auth = kAuthPort,
    Game = 10400,
};

constexpr Service kServices[] = {Service::Launcher, Service::Auth, Service::Game};

constexpr uint16_t PortOf(Service service)
{
    return static_cast<uint16_t>(service);
}
} // namespace standin
