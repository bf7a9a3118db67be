#pragma once

// The chat window: the one list in which the client prints lines for the player, and the input line for chat and
// slash commands. There is one instance, reached through GetChatDlg(); the in-game scene builds it into its slot.
//
// Every line printed through AddMessage survives a layout change, because the window rebuilds its list from the
// history; lines given only to AddWrappedLines do not. Texts of any length are accepted: every copy is cut at a
// character boundary, and no text is ever used as a format.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/chat/ChatTypes.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CGUIButton;
class CGUICheckBox;
class CGUIEdit;
class CGUILabel;
class CGUIListBox;
class CGUISprite;
class CGUITooltipBox;
class CItemTradeDlg;

/// One kept line: what the window wraps again after a layout change.
struct CChatHistoryRecord
{
    static constexpr size_t kTextCapacity = 259;

    int type = 0;
    std::string text; ///< At most kTextCapacity bytes, cut at a character boundary.
};

/// One row of the layout table.
struct ChatLayout
{
    GUISize window;
    GUISize list;
    int inputWidth;
    int inputMaxLength;
    int rowY;
    int layoutButtonX;
    int collapseButtonX;
    int visibleRows;
    int wideWrapLimit;   ///< After a double-byte character.
    int narrowWrapLimit; ///< After a single-byte character.
};

class CChatDlg : public CGUIDialog
{
public:
    static constexpr int kLayoutCount = 4;
    static constexpr int kFilterCount = 6;
    static constexpr size_t kHistoryLimit = 100;
    static constexpr int kListRowLimit = 100;
    /// Bytes of text that one wrapped row holds behind its indent.
    static constexpr size_t kRowTextLimit = 245;
    /// Bytes of a name taken from a clicked row.
    static constexpr size_t kNameLimit = 63;
    static constexpr int kBalloonTime = 8000;

    enum class Control
    {
        Layout = 0,
        Collapse = 1,
        Input = 2,
        WhisperMode = 3,
        ShoutMode = 4,
        TradeMode = 5,
        GuildMode = 6,
        PartyMode = 7,
        Messages = 8,
        Filter1 = 9,
        Filter2 = 16,
        Filter3 = 17,
        Filter4 = 18,
        Filter5 = 19,
        Filter6 = 20,
    };

    /// Shows the given layout type; one outside 0 to 3 is taken as 1.
    CChatDlg(int x, int y, int layoutType);
    ~CChatDlg() override;

    /// Wraps the text into the list and keeps it in the history.
    void AddMessage(std::string_view text, uint32_t sender, int type);
    /// Wraps the text into the list only. A sender other than the own character gets the text as its balloon.
    void AddWrappedLines(std::string_view text, uint32_t sender, int type);
    /// Keeps the text in the history only; at 100 records the oldest goes.
    void PushHistory(std::string_view text, int type);
    /// Wraps a line at 325 pixels into the chat list of a stall or camp-shop window.
    void AddTradeChatLine(CItemTradeDlg& window, std::string_view text, uint32_t sender, int type);

    /// Leaves no input line holding the keyboard.
    void ReleaseInputFocus();
    /// Expands the window when collapsed and gives the input line the focus.
    void OpenInput();
    /// Enter in the application's window: opens the input line, or closes it.
    void ToggleInput();

    /// True when the text holds anything but ASCII letters, digits and the usual punctuation.
    static bool IsForeignText(std::string_view text);
    /// True for the primary languages whose lines filter 6 holds back.
    static bool IsFilteredLanguage(uint16_t primaryLanguage);

    /// Runs the input line: chat, emotes and slash commands.
    void ParseCommand();

    void Expand();
    void Collapse();
    void CycleLayout();
    void WhisperToSelectedRow();
    void ToggleWhisperMode();
    void ToggleShoutMode();
    void ToggleTradeMode();
    void ToggleGuildMode();
    void TogglePartyMode();

    int GetLayoutType() const { return m_layoutType; }
    bool IsExpanded() const { return m_expanded; }
    /// Filter 1 to 6 of the top row; a checked box lets its lines in.
    bool IsFilterChecked(int filter) const;
    void SetFilterChecked(int filter, bool checked);
    uint16_t GetSystemLanguage() const { return m_systemLanguage; }
    void SetSystemLanguage(uint16_t language) { m_systemLanguage = language; }
    CGUIEdit& GetInputEdit() const { return *m_input; }
    bool IsInputFocused() const;
    CGUIListBox& GetMessageList() const { return *m_messages; }
    const std::deque<CChatHistoryRecord>& GetHistory() const { return m_history; }
    /// Empties the list and the input line, as on leaving the world.
    void ClearMessages();

    /// Which window's input the storage replies last pointed the keyboard at (2 the chat line).
    int GetInputMode() const { return m_inputMode; }
    void SetInputMode(int mode) { m_inputMode = mode; }

    int GetShoutMode() const { return m_shoutMode; }
    int GetTradeMode() const { return m_tradeMode; }
    int GetPartyMode() const { return m_partyMode; }
    int GetGuildMode() const { return m_guildMode; }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;
    void Render(int x, int y) override;

    /// A type outside the table has the row of type 1.
    static const ChatLayout& LayoutOf(int layoutType);
    /// The lines of a stall or camp-shop chat line, wrapped at 325 pixels.
    static std::vector<std::string> WrapTradeChat(std::string_view text);

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void BuildBackgrounds();
    void CreateControls();
    void AddLine(std::string_view text, uint32_t colour);
    void ApplyChatPrefix();
    void ScrollWithPageKeys();
    void UpdateHint();
    /// Null for the whisper mode, whose flag lies in the whisper state.
    void ToggleMode(int* mode, Control box);
    void UncheckModesBut(Control box);
    void ReleaseBackgrounds();

    int m_layoutType = 0;
    int m_shoutMode = 0;
    int m_tradeMode = 0;
    int m_partyMode = 0;
    int m_guildMode = 0;
    int m_inputMode = 2;
    std::deque<CChatHistoryRecord> m_history;
    CGUIListBox* m_messages = nullptr;
    CGUIEdit* m_input = nullptr;
    CGUIButton* m_layoutButton = nullptr;
    CGUIButton* m_collapseButton = nullptr;
    CGUICheckBox* m_filters[kFilterCount] = {};
    CGUICheckBox* m_modeBoxes[5] = {};
    CGUISprite* m_fullBackgrounds[kLayoutCount] = {};
    CGUISprite* m_reducedBackgrounds[kLayoutCount] = {};
    std::unique_ptr<CGUITooltipBox> m_hintBox;
    bool m_expanded = false;
    bool m_hintShown = false;
    bool m_settingModes = false;
    uint16_t m_systemLanguage = 0;
};

/// Null when there is no chat window.
CChatDlg* GetChatDlg();
