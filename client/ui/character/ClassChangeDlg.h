#pragma once

// The class change window: a description in a scrolling list and one button for each advanced class that the
// character's starting class may become. A choice is confirmed before the request goes out; the server's reply is
// the game event handlers'.

#include "client/gui/window/GUIDialog.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CClassChangeDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Description = 30,
    };

    struct ClassButton
    {
        int id;
        uint16_t classId;
        int x;
    };

    static constexpr size_t kLineSize = 259;

    CClassChangeDlg();
    ~CClassChangeDlg() override;

    void SetDescription(std::string_view text);
    /// Opened by the game process rather than by an NPC: the description is that of the own character's starting
    /// class (any other class keeps the description it had), and the window is shown.
    void ShowForOwnClass();
    /// The description text of a starting class, when it has one.
    static std::optional<int> DescriptionTextOf(uint16_t classId);
    /// The buttons shown to a character of that class, by id.
    static std::span<const int> ButtonsFor(uint16_t classId);
    /// The class of a button id.
    static std::optional<uint16_t> ClassOfButton(int id);

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

    void AskConfirm(uint16_t classId);
    const std::vector<std::string>& GetLines() const { return m_lines; }
    uint16_t GetChosenClass() const { return m_chosenClass; }

protected:
    void OnControl(const ControlEvent& event) override;

private:
    std::vector<std::string> m_lines;
    int32_t m_answer = 0;
    uint16_t m_chosenClass = 0;
};

CClassChangeDlg* GetClassChangeDlg();
