#pragma once

// The timing of the first two kinds of war: the schedule before each begins, the time left while it runs, and a
// button to take part in each. The war-state replies hand it the two states; key O and the button bar show it.

#include "client/gui/window/GUIDialog.h"

#include <cstdint>
#include <string>

class CSiegeTimeDlg : public CGUIDialog
{
public:
    enum class Control
    {
        FirstJoin = 0,
        SecondJoin = 1,
        FirstHeading = 10,
        FirstTime,
        SecondHeading,
        SecondTime,
    };

    static constexpr int kSecondJoinLevel = 40;

    CSiegeTimeDlg(int x, int y);
    ~CSiegeTimeDlg() override;

    void SetFirstWarState(uint8_t state);
    void SetSecondWarState(uint8_t state);
    uint8_t GetFirstState() const { return m_firstState; }
    uint8_t GetSecondState() const { return m_secondState; }
    /// Milliseconds until the delayed join goes out; 0 when none waits.
    uint32_t GetDelay() const { return m_delay; }

    /// "hours:minutes" of a time left, the minutes rounded up.
    static std::string FormatRemaining(uint32_t milliseconds);
    /// The schedule value's four bytes, lowest first, in text 3584.
    static std::string FormatSchedule(uint32_t schedule);

    void Update(bool& handled, bool& over) override;
    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void InitCtrl();
    void OnButton(Control button);
    void SendJoin(uint8_t kind);

    int32_t m_secondAnswer = 0;
    int32_t m_firstAnswer = 0;
    uint8_t m_delayedKind = 0;
    uint32_t m_delay = 0;
    uint32_t m_delayStart = 0;
    uint8_t m_secondState = 0;
    uint8_t m_firstState = 0;
};

/// The one window, or null.
CSiegeTimeDlg* GetSiegeTimeDlg();
