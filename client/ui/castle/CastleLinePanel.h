#pragma once

// A panel of five lines of the castle management window, each with a button that asks for a number: the tax rates
// and the treasury. The number box writes its answer and number into the panel, and the panel's refresh takes them.

#include <cstdint>

class CCastle;
class CGUIDialog;
class CMessageBox;

class CCastleLinePanel
{
public:
    CCastleLinePanel(CGUIDialog& window, int firstButton);
    /// A number box still open lets go of the panel.
    virtual ~CCastleLinePanel();
    CCastleLinePanel(const CCastleLinePanel&) = delete;
    CCastleLinePanel& operator=(const CCastleLinePanel&) = delete;

    void SetCastle(uint32_t castleId) { m_castleId = castleId; }
    uint32_t GetCastle() const { return m_castleId; }
    /// The line whose button opened the number box.
    uint8_t GetPendingLine() const { return m_pendingLine; }

    /// Takes the number box's answer; false while there is none yet.
    bool ProcessAnswer();
    /// A line's button.
    virtual void OnButton(int line) = 0;
    /// Every frame while the panel is shown.
    virtual void Refresh() = 0;

protected:
    /// The box with its question for a line.
    void AskNumber(int line, int text);
    /// An accepted answer: the amount for the pending line.
    virtual void Accept(uint32_t amount) = 0;

    CGUIDialog& m_window;
    int m_firstButton;
    uint32_t m_castleId = 0;
    uint8_t m_pendingLine = 0;
    int32_t m_answer = 0;
    uint32_t m_amount = 0;
    CMessageBox* m_box = nullptr;
};
