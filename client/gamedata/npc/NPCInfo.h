#pragma once

#include "client/gamedata/npc/NPCShop.h"
#include "client/gamedata/quest/QuestData.h"
#include "client/gamedata/ServerProfile.h"

enum class NPCDisplayMode : int32_t
{
    Always = 0,
    HomeService = 1, ///< Only on service type 0.
    OtherServices = 2,
};

/// On which servers an NPC exists.
struct NPCDisplay
{
    NPCDisplayMode mode = NPCDisplayMode::Always; ///< A value without a name means never.
    bool onTestServers = true;
    bool onNormalServers = true; ///< Of the standard region.
    bool inOtherRegions = true;
};

struct NPCDialog
{
    uint16_t page = 0;
    uint16_t line = 0;
    std::string text{};
};

/// Where a gate keeper sends the player, in metres.
struct NPCZoneMove
{
    uint16_t number = 0; ///< Its place in the list.
    uint16_t zone = 0;
    CVector3 position{};
};

/// One entry of an NPC's popup menu, and who is shown it. A requirement of 0 is none.
struct NPCPopup
{
    int32_t command = 0;
    int32_t parameter = 0;
    std::string caption{};
    int32_t questId = 0;
    int32_t minLevel = 0;
    int32_t minFame = 0;
    uint32_t classMask = 0;
    int32_t abilityId = 0;
    int32_t abilityLevel = 0;
    bool guildOnly = false;

    bool operator==(const NPCPopup&) const = default;
};

/// One NPC as the script defined it.
struct CNPCInfo : CNPCShop
{
    CreatureId id = 0;
    bool belongsToCamp = false;
    uint32_t campKey = 0; ///< If it does, the index of the castle whose taxes it charges.
    std::string modelFile{};
    std::string name{};
    CVector3 position{}; ///< Metres.
    float direction = 0; ///< Radians.
    int32_t mapIcon = 6;
    int32_t secondAttribute = 0;
    NPCDisplay display{};
    int32_t infoValue = 0; ///< From the server's NPC-info reply.

    std::vector<NPCDialog> dialogs{};
    std::vector<NPCZoneMove> zoneMoves{};
    std::vector<NPCPopup> popups{};
    std::vector<uint16_t> quests{};
    std::map<uint16_t, std::string> questWords{};

    bool IsVisibleOn(const ServerProfile& server) const;

    /// The first text of a dialog page, or null.
    const std::string* FindText(uint16_t page) const;
    /// The greeting, or null.
    const std::string* GetWords() const { return FindText(0); }

    /// The quests that the NPC offers now. Each rotation value picks five quests of one band of identifiers.
    std::vector<uint16_t> GetAvailableQuests(const QuestCandidate& candidate, uint32_t rotationA,
                                             uint32_t rotationB) const;
    /// Whether `GetAvailableQuests` would give any.
    bool OffersAnyQuest(const QuestCandidate& candidate, uint32_t rotationA, uint32_t rotationB) const;
    /// The definition of a quest that the NPC offers, or null when it offers none of that identifier.
    const CQuestData* FindEntry(uint16_t questId) const;
};
