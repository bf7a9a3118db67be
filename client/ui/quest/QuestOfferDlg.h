#pragma once

// The offer of one quest before it starts: its title, level, offer and reward texts, with accept and close.

#include "client/gamedata/item/ItemPos.h"
#include "client/gui/window/GUIDialog.h"

#include <cstdint>
#include <string>
#include <string_view>

class CQuestOfferDlg : public CGUIDialog
{
public:
    /// At most this many quests run at once.
    static constexpr size_t kMaxRunningQuests = 15;

    enum class Control
    {
        Accept = 0,
        Close = 1,
        TitleValue,
        LevelValue,
        OfferList,
        RewardList,
    };

    CQuestOfferDlg();
    ~CQuestOfferDlg() override;

    /// Callers show the dialog first. `npc` is 0 for a quest that an item starts.
    void SetQuest(uint32_t npc, uint16_t quest, std::string_view title, std::string_view level, std::string_view offer,
                  std::string_view reward);
    /// The inventory place of the item that starts the quest; kept until set again.
    void SetItemPosition(ItemPosWord position) { m_itemPosition = position; }

    uint32_t GetNpc() const { return m_npc; }
    uint16_t GetQuest() const { return m_quest; }

    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void Accept();
    void ClearLists();

    uint32_t m_npc = 0;
    uint16_t m_quest = 0;
    ItemPosWord m_itemPosition = 0;
};

/// Null while there is none.
CQuestOfferDlg* GetQuestOfferDlg();
