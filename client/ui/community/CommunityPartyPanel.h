#pragma once

// Tab 0 of the community window: the members of the own party with their class and level, the details of a clicked
// member, the party commands (kick, hand over the lead, leave, open the party window, switch every member's option
// flag) and a check box per member for that member's option flag.

#include "client/ui/community/CommunityPage.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CCommunityPartyPanel : public CDialogPage
{
public:
    enum Control
    {
        FirstFlag = 0, ///< The member flags are 0 to 9, one per member slot.
        List = 17,
        Kick = 18,
        Leader = 19,
        Leave = 20,
        PartyWindow = 21,
        AllFlags = 22,
        NameValue = 23,
        ClassValue = 24,
        LevelValue = 25,
        ZoneValue = 26,
        GuildMark = 27,
    };

    static constexpr int kFlagCount = 10;

    explicit CCommunityPartyPanel(CGUIDialog& window);

    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    /// Rebuilds the member list from the party record.
    void UpdateList();
    /// The buttons' enabled states and the member check boxes.
    void UpdateButtons();
    /// Once a frame while tab 0 is checked and the window visible.
    void UpdateFrame();
    void SelectMember();
    /// The first row whose name cell is that name, or -1.
    int FindRow(std::string_view name) const;
    /// Empties the list and hides the ten check boxes.
    void ClearList();
    void ClearSelection();
    void ToggleAllFlags();

    void OnControl(int id, const ControlEvent& event) override;

    const std::string& GetSelectedName() const { return m_selectedName; }
    int GetAllFlags() const { return m_allFlags; }

private:
    void SendCommand(uint32_t target, uint8_t subCommand) const;

    std::string m_selectedName;
    int m_allFlags = 1;
    /// While the page sets its boxes itself, their changes send nothing.
    bool m_settingFlags = false;
};

CCommunityPartyPanel* GetCommunityPartyPanel();
