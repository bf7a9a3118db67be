#pragma once

// Tab 3 of the community window: the two lists of the server's party-finding reply (characters looking for a party,
// and open parties), the two options with which the player announces himself, a refresh, and a whisper to a clicked
// entry.

#include "client/ui/community/CommunityPage.h"

#include <span>

class CPartyOptionPanel : public CDialogPage
{
public:
    enum Control
    {
        UpperOption = 0,
        LowerOption = 1,
        RefreshButton = 2,
        UpperList = 3,
        LowerList = 4,
    };

    static constexpr int kUpperRows = 30;
    /// The lower list never shows more, however many the reply holds.
    static constexpr int kLowerRows = 9;
    static constexpr int32_t kOptionInterval = 3000;

    explicit CPartyOptionPanel(CGUIDialog& window);

    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    int FillUpperList();
    int FillLowerList();
    /// Sets the two boxes to the server's confirmed states, without sending anything.
    void EnableButtons(bool upper, bool lower);
    void ToggleUpperOption();
    void ToggleLowerOption();
    void Refresh();
    void WhisperUpper();
    void WhisperLower();

    void OnControl(int id, const ControlEvent& event) override;

private:
    void ToggleOption(Control box, uint32_t subCommand);
    void Whisper(Control list, bool upper);
    void SetBox(Control box, bool checked);

    bool m_settingBoxes = false;
};

CPartyOptionPanel* GetPartyOptionPanel();
