#pragma once

// The slash commands of administrators.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <string_view>

enum class AdminCommand : uint16_t
{
    Move = 1,
    MoveParty = 2,
    MoveIt = 3,
    MoveItParty = 4,
    Respawn = 5,
    Kick = 7,
    DuelInit = 9,
    DropItem = 10,
    CreateMob = 11,
    GiveExp = 13,
    GiveGold = 14,
    LevelUp = 15,
    PeaceMode = 16,
    BattleMode = 17,
    SetFame = 18,
    SetMileage = 19,
    Trace = 20,
    Hide = 21,
    Show = 22,
    God = 23,
    Human = 24,
    Logout = 25,
    Apo = 26,
    CreateItem = 27,
    EliteBonus = 28,
    StatueInit = 29,
    RespawnAll = 30,
    Class = 31,
    LearnSkill = 32,
    EraseSkill = 33,
    LevelDown = 34,
    GetQuest = 35,
    AddQuest = 36,
    DeleteQuest = 37,
    Finish = 38,
    Draw = 39,
    IgnoreGame = 40,
    Max = 41,
    Score = 42,
    Time = 43,
    Rest = 44,
    AddTempInven = 45,
    AddSpell = 46,
    DeleteSpell = 47,
    Stop = 48,
    StopOff = 49,
    NoChat = 50,
    YesChat = 51,
    Neo = 52,
    Smith = 53,
    Relation = 55,
    GmForm = 56,
    PcForm = 57,
    RealmPoint = 58,
    LearnAbility = 60,
    EraseAbility = 61,
};

/// Each command uses its own few fields and leaves the rest 0. Refused without a name.
struct CharAdminCmdRequest
{
    AdminCommand command{};
    std::string_view name{}; ///< The target, or the player's own name.
    uint8_t zone = 0;
    uint8_t channel = 0;
    /// An item, monster, class, skill or quest. Unless 0, it travels in place of `zone` and `channel`.
    uint16_t subject = 0;
    CVector3 position{}; ///< Metres.
    uint32_t amount = 0;
    uint32_t firstExtra = 0;
    uint32_t secondExtra = 0;
};
bool SendCharAdminCmd(CRequestSink& link, const CharAdminCmdRequest& request);

struct CharAdminCmdReply
{
    AdminCommand command{};
};
Reply<CharAdminCmdReply> ReadCharAdminCmd(PacketBytes packet);
