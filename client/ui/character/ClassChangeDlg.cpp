/*
 * Offers the advanced classes open to the character's current class and sends the chosen one to
 * the server. Every class button is built hidden, and OnShow reveals the few that the tables list
 * for the character. A click goes through ClassOfButton to AskConfirm, which opens a yes/no box
 * and hands it the address of m_answer. Update polls that field each frame while the window is
 * visible, and either sends the request and closes the window or drops the choice.
 */
#include "client/ui/character/ClassChangeDlg.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/StatusPackets.h"
#include "common/base/Text.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace
{
using Control = CClassChangeDlg::Control;
using ClassButton = CClassChangeDlg::ClassButton;

// The window that GetClassChangeDlg returns: set by the constructor, cleared by the destructor,
// null while there is none.
CClassChangeDlg* g_classChangeDlg = nullptr;

constexpr int kCaptionText = 2166;
constexpr int kConfirmText = 185;
constexpr int32_t kWideLanguage = 2;
constexpr uint32_t kLineColour = 0xFFFFFFFF;
constexpr int kButtonRow = 377;

// Button id, class id and x position. The ids jump from 9 to 16, so a button must be looked up by
// id and not by its place in the table.
constexpr ClassButton kButtons[] = {
    {0, 6, 172}, {1, 5, 90}, {2, 12, 172}, {3, 11, 90},   {4, 9, 172}, {5, 10, 90},  {6, 8, 172},
    {7, 7, 90},  {8, 19, 8}, {9, 20, 90},  {16, 21, 172}, {17, 22, 8}, {18, 23, 90}, {19, 24, 172},
};

// The buttons offered to one class. Unused places in the array hold 0, which is itself a valid
// button id, so readers must stop at count.
struct Choice
{
    uint16_t classId;
    std::array<int, 3> buttons;
    size_t count;
};

// Class 1, for example, gets buttons 0 and 1, which kButtons maps to classes 6 and 5; class 17
// gets buttons 8, 9 and 16 for classes 19, 20 and 21.
constexpr Choice kChoices[] = {
    {1, {0, 1}, 2}, {2, {6, 7}, 2}, {3, {4, 5}, 2}, {4, {2, 3}, 2}, {17, {8, 9, 16}, 3}, {18, {17, 18, 19}, 3},
};

struct ClassDescription
{
    uint16_t classId;
    int text;
};

constexpr ClassDescription kDescriptions[] = {
    {1, 3896}, {2, 3897}, {3, 3898}, {4, 3899}, {17, 3900}, {18, 3901},
};

constexpr ControlLayout ClassLine(const ClassButton& button)
{
    // All buttons share one row and only three x positions, so those of different starting classes
    // lie on top of each other; they start hidden, and no more than one set may be shown. The text
    // number follows the class: class 6 takes text 456.
    return Button(button.id, {button.x, kButtonRow}, 5, 450 + button.classId).Hidden();
}

/// The caption and the description, then a button for every class.
const std::vector<ControlLayout>& Lines()
{
    static const std::vector<ControlLayout> lines = [] {
        std::vector<ControlLayout> all = {Label({9, 18}, kCaptionText),
                                          ListBox(Control::Description, {10, 46}, {237, 322})};
        for (const ClassButton& button : kButtons)
            all.push_back(ClassLine(button));
        return all;
    }();
    return lines;
}

constexpr WindowLayout kLayout = {.size = {256, 419}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Box({2, 0}, {251, 22}, BodyMark::kBoxInside, BodyMark::kBoxInside),
    Line({2, 20}, {251, 1}, 0xFFB99E6B),
    Box({7, 28}, {242, 330}, 0xFFB99E6B),
};

int32_t Language()
{
    const CClientApp* app = FindClientApp();
    // Without an application the language counts as 0, which selects the plain byte-wise split.
    return app ? app->GetDisplay().language : 0;
}

/// Split at the backslashes; for the wide language in wide characters, so that a backslash byte inside a two-byte
/// character does not split it.
std::vector<std::string> DescriptionLines(const std::string& text, bool wide)
{
    std::vector<std::string> pieces;
    if (!wide)
    {
        for (const std::string_view line : SplitLines(text))
            pieces.emplace_back(line);
        return pieces;
    }
    // The first call only measures the text. A failed or empty conversion gives 0, which leaves
    // the wide text empty and the result a single empty piece.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring units(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), units.data(), length);
    std::wstring_view rest = units;
    while (true)
    {
        // Searching whole wide characters is what keeps a two-byte character intact; each piece is
        // then converted back to the ANSI code page by itself.
        const size_t end = rest.find(static_cast<wchar_t>(kLineBreak));
        const std::wstring_view piece = rest.substr(0, end);
        const int bytes =
            WideCharToMultiByte(CP_ACP, 0, piece.data(), static_cast<int>(piece.size()), nullptr, 0, nullptr, nullptr);
        std::string narrow(static_cast<size_t>(std::max(bytes, 0)), '\0');
        if (bytes > 0)
            WideCharToMultiByte(CP_ACP, 0, piece.data(), static_cast<int>(piece.size()), narrow.data(), bytes, nullptr,
                                nullptr);
        pieces.push_back(std::move(narrow));
        // The last piece has no break after it. The loop must end here, because npos + 1 wraps to
        // 0 and nothing would be removed from the rest.
        if (end == std::wstring_view::npos)
            return pieces;
        rest.remove_prefix(end + 1);
    }
}
} // namespace

CClassChangeDlg* GetClassChangeDlg()
{
    return g_classChangeDlg;
}

CClassChangeDlg::CClassChangeDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(Lines());
    Show(false);
    g_classChangeDlg = this;
}

CClassChangeDlg::~CClassChangeDlg()
{
    // Destroying a window that is no longer the registered one leaves the pointer to the newer
    // window in place.
    if (g_classChangeDlg == this)
        g_classChangeDlg = nullptr;
}

std::span<const int> CClassChangeDlg::ButtonsFor(uint16_t classId)
{
    const auto choice = std::ranges::find(kChoices, classId, &Choice::classId);
    if (choice == std::end(kChoices))
        return {};
    // The span points into the constant table, so it stays valid; a class without an entry gets an
    // empty span and therefore no buttons.
    return std::span<const int>(choice->buttons.data(), choice->count);
}

std::optional<uint16_t> CClassChangeDlg::ClassOfButton(int id)
{
    const auto button = std::ranges::find(kButtons, id, &ClassButton::id);
    return button == std::end(kButtons) ? std::nullopt : std::optional(button->classId);
}

void CClassChangeDlg::SetDescription(std::string_view text)
{
    auto& list = Get<CGUIListBox>(Control::Description);
    list.ClearRows();
    m_lines.clear();
    const bool wide = Language() == kWideLanguage;
    // The text is wrapped to a pixel width before it is split, so the breaks that wrapping adds
    // and those already in the text are handled alike.
    const std::string wrapped = WrapText(text, wide ? 230 : 220);
    for (const std::string& piece : DescriptionLines(wrapped, wide))
    {
        // Two breaks in a row leave no blank line in the list.
        if (piece.empty())
            continue;
        // Each line is cut to kLineSize, and m_lines keeps the same lines in the same order as the
        // list rows.
        m_lines.emplace_back(CutText(piece, kLineSize));
        list.AddRow(m_lines.back(), kLineColour, kLineColour);
    }
}

std::optional<int> CClassChangeDlg::DescriptionTextOf(uint16_t classId)
{
    const auto found = std::ranges::find(kDescriptions, classId, &ClassDescription::classId);
    return found == std::end(kDescriptions) ? std::nullopt : std::optional(found->text);
}

void CClassChangeDlg::ShowForOwnClass()
{
    if (const CGameData* game = FindGameData())
        if (const std::optional<int> text = DescriptionTextOf(game->status.character.profile.classId))
            SetDescription(TableText(*text));
    Show(true);
}

void CClassChangeDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    // Find is used without a null check because Lines() creates a control for every entry of
    // kButtons. All are hidden first, since the character's class may have changed since the
    // window was last shown.
    for (const ClassButton& button : kButtons)
        Find(button.id)->Show(false);
    // An answer or choice left from an earlier showing must not take effect in this one.
    m_answer = 0;
    m_chosenClass = 0;
    const CGameData* game = FindGameData();
    // Without game data the class is unknown, and the window opens with no buttons.
    if (!game)
        return;
    for (const int id : ButtonsFor(game->status.character.profile.classId))
        Find(id)->Show(true);
}

void CClassChangeDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    m_lines.clear();
}

// Remembers the class and asks; nothing is sent here. m_answer is zeroed before its address is
// handed over, so that Update sees nothing until the player answers.
void CClassChangeDlg::AskConfirm(uint16_t classId)
{
    m_chosenClass = classId;
    m_answer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(FormatTableText(kConfirmText, GetClassNameText(classId)), MessageBoxStyle::kYesNo);
    box.answer = &m_answer;
}

void CClassChangeDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    // The description list has id 30, which is not in kButtons, so clicks on it end here.
    if (const std::optional<uint16_t> classId = ClassOfButton(event.id))
        AskConfirm(*classId);
}

void CClassChangeDlg::Update(bool& handled, bool& over)
{
    // A hidden window does not act on an answer; OnShow clears it at the next opening.
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    if (IsAcceptedAnswer(m_answer))
    {
        // Without network data the request carries the character id 0.
        const CNetworkData* network = FindNetworkData();
        // The status holds back the world's input until the reply; a request that never went out must not set it.
        if (SendCharClassUpgrade(GameLink(), network ? network->ownCharacterId : 0,
                                 static_cast<uint8_t>(m_chosenClass)))
        {
            if (CClientSocket* socket = CClientSocket::GetInstance())
                socket->SetStatus(ClientStatus::ClassChange);
        }
        // Cleared whether or not the request went out, so that one answer sends at most one
        // request; the window closes in both cases.
        m_answer = 0;
        m_chosenClass = 0;
        Show(false);
    }
    else if ((m_answer & 0x11) != 0)
    {
        // Any other answer with one of these bits set drops the choice but leaves the window open,
        // so the player can pick again. An answer of 0 means the question is still open.
        m_answer = 0;
        m_chosenClass = 0;
    }
}
