#pragma once

// Tab 1 of the guild window: the guild's safe, with withdrawal, deposit and pay-out; the members against the most of
// the level; the purchase of a mark; and the raising of the guild's level.

#include "client/net/protocol/GuildPackets.h"
#include "client/ui/guild/GuildPage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class CSpriteRecord;

class CGuildPanel3 : public CGuildPage
{
public:
    enum Control
    {
        Withdraw = 0,
        Deposit = 1,
        PayOut = 2,
        Spare = 3,
        Mark = 4,
        LevelUp = 5,
        Gold = 10,
        MarkIcon = 11,
        MemberCount = 12,
    };

    static constexpr uint32_t kMarkPrice = 5000000;
    static constexpr int kTopLevel = 4;

    explicit CGuildPanel3(CGuildDlg& window);

    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();
    /// The fame and the safe's gold that level L needs to rise; none at the top level or beyond.
    static std::optional<uint32_t> FameNeeded(int level);
    static std::optional<uint32_t> GoldNeeded(int level);

    /// The withdrawal, deposit and pay-out buttons by the player's rank and rights.
    void Refresh();
    void SetGuildValues(int memberCount, int level, uint32_t fame);
    /// The own guild's figures and mark, whatever guild the list handed over last; nothing while the table lacks it.
    void ShowOwnGuild();
    /// None clears the icon.
    void SetMark(const CSpriteRecord* mark);
    void ClearMark() { SetMark(nullptr); }
    /// Forgets the guild's figures, mark, purse and open questions, as for another character.
    void Reset();
    /// Lets go of a sprite that its guild's record is freeing.
    void ForgetMark(const CSpriteRecord* mark);
    void SetSafeGold(uint32_t gold) { m_safeGold = gold; }
    uint32_t GetSafeGold() const { return m_safeGold; }
    /// A successful reply 146.
    void OnSafeResult(CreatureId actor, std::string_view name, uint32_t safeGold, uint32_t actorGold,
                      GuildSafeAction kind);

    void Update() override;
    void OnControl(int id, const ControlEvent& event) override;
    void OnHide() override { m_boxOpen = false; }

    void AskNumber(Control button);
    void AskMark();
    void AskLevelUp();
    void ProcessAnswers();
    bool IsBoxOpen() const { return m_boxOpen; }

private:
    struct NumberAnswer
    {
        int32_t answer = 0;
        uint32_t amount = 0;
    };

    /// Sends the safe request and marks it pending, only when it was queued.
    void SendSafe(uint32_t amount, GuildSafeAction action);

    int m_memberCount = 0;
    int m_level = 0;
    uint32_t m_fame = 0;
    int32_t m_markAnswer = 0;
    int32_t m_levelAnswer = 0;
    NumberAnswer m_deposit;
    NumberAnswer m_withdraw;
    NumberAnswer m_payOut;
    uint32_t m_safeGold = 0;
    bool m_boxOpen = false;
};
