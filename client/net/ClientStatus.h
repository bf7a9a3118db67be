#pragma once

#include <cstdint>

/// The step of the login flow or of the game that waits for the server. Whoever starts a step sets it, and the
/// handler of its reply returns to `Idle`.
enum class ClientStatus : uint32_t
{
    Idle = 0,
    ConnectingGameLink = 2,
    CharLogin = 3,
    UserLogin = 5,
    CharCreate = 7,
    CharDelete = 8,
    SelectNation = 9,
    MoveItem = 10,
    Respawn = 12,
    ClassChange = 13,
    UseItem = 14,
    SkillErase = 15,
    TransferGold = 16,
    ServerZone = 20,
    UpgradeItem = 23,
    AuthAccount = 24,
    StartQuest = 29,
    UseCashItem = 30,
};
