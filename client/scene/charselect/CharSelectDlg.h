#pragma once

#include "client/gui/window/GUIDialog.h"

#include <array>
#include <string>

/// The small window at the bottom right of the character select: the information of the character under the mouse
/// or of the selected one, and the start, delete, back and exit buttons. It also carries the mouse side of the
/// character select: hovering and clicking the slot characters, the camera's flights between the overview and a
/// slot, the start request with its guards, and the clean-up after a deletion.
class CCharSelectDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Exit = 0,
        Start = 1,
        Delete = 2,
        Back = 3,
        Title = 10,
        /// Name, level, class, count, guild and nation values from here on.
        FirstValue = 20,
    };

    enum class Value
    {
        Name,
        Level,
        Class,
        Count,
        Guild,
        Nation,
    };

    static constexpr uint32_t kStartGuard = 2000;

    CCharSelectDlg();
    ~CCharSelectDlg() override;

    static CCharSelectDlg* GetInstance();

    /// Start, delete and back for 1, the exit button for 0.
    void SetButtonsVisible(bool selected);
    void ResetSelection();
    void ResetTimers();
    void ShowSlotInfo(int32_t slot);
    /// The overview's frame: hover, click and the flight to a slot.
    void UpdateOverview();
    void RequestStart();
    void BackToOverview();
    /// Once a deletion's reply has been handled: the slot gets the placeholder and the camera flies back.
    void FinishDelete();
    /// The server refused the start: another may be asked for at once.
    void OnStartRefused() { m_sendStamp = 0; }

    void Update(bool& handled, bool& over) override;

    int32_t GetHoveredSlot() const { return m_hoveredSlot; }
    bool IsSelected() const { return m_selected; }
    const std::string& GetValue(Value value) const;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void HideCloseButton();
    void SetValue(Value value, const std::string& text);
    /// Sends the start request and stamps it.
    void SendStart();

    int32_t m_hoveredCreature = -1;
    int32_t m_hoveredSlot = -1;
    int m_moveTimer = -1;
    int m_startTimer = -1;
    bool m_selected = false;
    uint32_t m_sendStamp = 0;
};
