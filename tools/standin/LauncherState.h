#pragma once

#include <cstdint>
#include <string>

namespace standin
{
/// What the login server tells a launcher; change it through `CServer::State`.
struct LauncherState
{
    uint32_t patchVersion = 1;
    /// Empty for the patch server on the server's own address.
    std::string patchAddress;
};
} // namespace standin
