#pragma once

// What the stand-in's authentication server knows: the sample account and the servers and channels it offers.

#include <array>
#include <cstdint>
#include <string>

namespace standin
{
/// The servers that the login server lists and the slot window offers, numbered from 1 as both count them, with the
/// names that the sample's texts give them (texts 2229 on for the groups, 3382 on for the slot window's rows).
constexpr const char* kServerNames[] = {"Ashmoor", "Saltmere", "Greywatch"};

struct AuthState
{
    std::string accountName = "tester";
    std::string password = "secret";
    uint32_t accountId = 1001;
    /// The server that reply 1 names as the account's own, and how many servers the slot window lists.
    uint8_t homeServer = 1;
    uint8_t serverCount = 3;
    /// Of the character-select reply: the zone to enter and the load of each of the five channels, 0 for closed.
    uint8_t zone = 1;
    std::array<uint16_t, 5> channels{400, 0, 0, 0, 0};
    /// The error that the next account login gets instead of its answer; 0 for none.
    uint16_t nextLoginError = 0;
    /// Set by a successful account login.
    bool loggedIn = false;
    /// The server that the unified choice named, from 1; 0 before the choice.
    uint8_t chosenServer = 0;
};
} // namespace standin
