#pragma once

// The battle-ground exchange: the player trades his second currency for one of six rewards, ten units of the reward
// for each unit spent.

#include "client/gui/window/GUIDialog.h"

#include <cstdint>
#include <string>

class CBGExchangeDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Kinds = 0,
        Amount = 1,
        Exchange = 2,
        Close = 3,
        KindName = 10,
        Reward,
        Available,
        Result,
    };

    static constexpr uint8_t kKindCount = 6;
    static constexpr uint32_t kRewardPerUnit = 10;
    static constexpr uint64_t kRewardLimit = 4200000000;

    CBGExchangeDlg();

    /// A kind outside 1 to 6 is refused, and nothing changes.
    void SetInfo(uint8_t kind, uint32_t reward, uint32_t available);
    void EnableExchange(bool enabled);
    uint8_t GetKind() const { return m_kind; }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void SelectKind();
    void Exchange();
    void OnEdit();
    void OnAmountChanged();
    void ClearValues();
    uint32_t TypedAmount() const;

    uint8_t m_kind = 0;
    uint32_t m_reward = 0;
    uint32_t m_available = 0;
    /// What the edit held after the last check, so that a change is seen once.
    std::string m_seenAmount;
};
