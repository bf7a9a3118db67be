/*
 * Splits tooltip texts into lines and draws them in a shaded box near the cursor, moved back where
 * it would cross the right or bottom edge of the screen. `SetText` works out the lines and the
 * width; the first `Draw` after a change builds the list view that shows them, and later draws
 * reuse it. One shared reference names the tooltip that `DrawCurrentTooltip` shows, and making a
 * new tooltip list clears it.
 */
#include "client/gui/tooltip/GUITooltipBox.h"

#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/sprite/FilledRect.h"
#include "common/base/Text.h"

namespace
{
constexpr size_t kMaxChars = 1024;
/// Room beside the text.
constexpr int kTextPadding = 10;
constexpr int kLineHeight = 18;
constexpr int kInset = 5;
/// The box is this much wider and higher than its lines.
constexpr int kBorder = 6;
constexpr GUIPoint kPointerOffset = {7, 27};
constexpr int kShadeAlpha = 153;
constexpr uint32_t kTextColor = 0xFFFFFFFF;

int ScreenWidth()
{
    return CGUIManager::Exists() ? CGUIManager::GetInstance()->GetScreenWidth() : 0;
}

int ScreenHeight()
{
    return CGUIManager::Exists() ? CGUIManager::GetInstance()->GetScreenHeight() : 0;
}
} // namespace

CGUITooltipBox::CGUITooltipBox() = default;
CGUITooltipBox::~CGUITooltipBox() = default;

void CGUITooltipBox::ClearLines()
{
    m_lines.clear();
    m_rows.reset();
}

void CGUITooltipBox::SetText(std::string_view text, int id, int placement)
{
    if (text.empty())
        return ClearLines();

    std::vector<std::string> lines;
    bool startsLine = true;
    for (size_t count = 0; count < kMaxChars && !text.empty(); ++count)
    {
        // Going by whole characters keeps a backslash that is the second byte of a double-byte
        // character from being taken as a line break.
        const std::string_view character = text.substr(0, CharSize(text, 0));
        text.remove_prefix(character.size());
        const bool isBreak = character == "\\";
        if (!isBreak)
            (startsLine ? lines.emplace_back() : lines.back()) += character;
        // A new line is opened only when a character follows, so repeated or trailing breaks add
        // no empty lines: "A" and "B" with two backslashes between them give two lines.
        startsLine = isBreak;
    }
    // The same lines keep their textures, for owners that set their tooltips every frame.
    if (lines != m_lines)
    {
        m_rows.reset();
        m_lines = std::move(lines);
    }
    m_width = 0;
    // The padding is in the width already, so a 100-pixel line makes `m_width` 110 and the box
    // 116.
    for (const std::string& line : m_lines)
        m_width = std::max(m_width, TextPixelWidth(line) + kTextPadding);
    m_id = id;
    m_placement = placement;
}

void CGUITooltipBox::Draw(IDirect3DDevice8* device)
{
    Draw(device, CInputState::GetInstance().GetCursorPosition());
}

void CGUITooltipBox::Draw(IDirect3DDevice8* device, POINT mouse)
{
    const int lineCount = static_cast<int>(m_lines.size());
    const int height = kLineHeight * lineCount;
    int x = static_cast<int16_t>(mouse.x + kPointerOffset.x);
    // On a screen 800 wide with `m_width` 110, a cursor at 700 gives x 707; 707 + 110 + 6 is 823,
    // so the box moves to 684.
    if (x + m_width + kBorder > ScreenWidth())
        x = static_cast<int16_t>(ScreenWidth() - m_width - kBorder);
    int y = static_cast<int16_t>(mouse.y + kPointerOffset.y);
    if (y + height + kBorder > ScreenHeight())
        y = static_cast<int16_t>(ScreenHeight() - height - kBorder);

    DrawFilledRect(device, x, y, x + m_width + kBorder, y + height + kBorder, 0, kShadeAlpha);
    if (m_lines.empty())
        return;
    if (!m_rows)
    {
        m_rows = std::make_unique<CGUIListView>(nullptr, false);
        m_rows->SetSize(m_width, height);
        m_rows->SetRowHeight(kLineHeight);
        m_rows->SetMarginX(0);
        m_rows->SetMarginY(0);
        m_rows->SetColumnCount(1);
        for (const std::string& line : m_lines)
            m_rows->SetCell(0, line, m_width, kTextColor);
    }
    m_rows->DrawRows(x + kInset, y + kInset);
}

CGUITooltipList::CGUITooltipList()
{
    CurrentTooltip() = nullptr;
}

CGUITooltipBox* CGUITooltipList::FindById(int id) const
{
    const auto found = std::ranges::find(m_boxes, id, &CGUITooltipBox::GetId);
    return found == m_boxes.end() ? nullptr : found->get();
}

GUIRef<CGUITooltipBox>& CurrentTooltip()
{
    static GUIRef<CGUITooltipBox> current;
    return current;
}

bool DrawCurrentTooltip(IDirect3DDevice8* device)
{
    CGUITooltipBox* tooltip = CurrentTooltip().Get();
    if (!tooltip)
        return false;
    // The manager's pointer position goes first; the input state's cursor serves only while there
    // is no manager.
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        tooltip->Draw(device, POINT{manager->GetPointer().x, manager->GetPointer().y});
    else
        tooltip->Draw(device);
    return true;
}
