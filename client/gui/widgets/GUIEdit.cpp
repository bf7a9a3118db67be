/*
 * Draws an edit field from filled rectangles and font text, and runs the candidate bar below it.
 * The bar follows the buffer: each background draw creates, moves, renders or drops it according
 * to whether there are candidates. The draw methods call the base first and go on only if the edit
 * survives that call.
 */
#include "client/gui/widgets/GUIEdit.h"

#include "client/gui/sprite/FilledRect.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/widgets/GUICandidateBar.h"

namespace
{
constexpr uint32_t kEditBackColour = 0xFF000000;
constexpr uint8_t kOpaque = 255;

void Fill(const GUIRect& rect, uint8_t alpha, uint32_t colour)
{
    // Turns edges into a size: left 10 and right 50 give a width of 40.
    CGUIRectFiller::FillRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, alpha, colour);
}
} // namespace

CGUIEdit::CGUIEdit(CGUIForm* parentForm) : CGUIEditBase(parentForm)
{
    SetBackColor(kEditBackColour);
}

CGUIEdit::~CGUIEdit() = default;

void CGUIEdit::UpdateCandidateBar(const GUIRect& rect)
{
    // An empty list destroys the bar, so from then on TakeMouseMessage returns false.
    if (GetBuffer().GetCandidates().empty())
    {
        m_candidateBar.reset();
        return;
    }
    if (!m_candidateBar)
    {
        m_candidateBar = std::make_unique<CGUICandidateBar>();
        m_candidateBar->SetWidth(kCandidateBarWidth);
        // The bar reads the selected candidate from the linked edit's buffer, so it needs the link
        // before it renders.
        m_candidateBar->LinkEdit(this);
    }
    // The edit may have moved with its window since the bar opened.
    m_candidateBar->SetPosition(rect.left, rect.bottom);
    // A new or hidden bar is shown and linked again before it is rendered.
    if (!m_candidateBar->IsVisible())
    {
        m_candidateBar->Show(true);
        m_candidateBar->LinkEdit(this);
    }
    m_candidateBar->Render(rect.left, rect.bottom);
}

bool CGUIEdit::TakeMouseMessage(UINT message, LPARAM lParam)
{
    // Without a bar the message is left to others.
    return m_candidateBar && m_candidateBar->TakeMouseMessage(message, lParam);
}

void CGUIEdit::DrawBackground(CGUIObject* sender, const GUIRect& rect)
{
    if (!Survives([&] { CGUIEditBase::DrawBackground(sender, rect); }))
        return;
    // Done in the draw because rect gives the edit's current place, which the bar must follow.
    UpdateCandidateBar(rect);
    // A background picture takes the place of the fill, and the edit's alpha then has no part
    // here.
    if (m_background)
        m_background->Draw(rect.left, rect.top);
    else
        Fill(rect, static_cast<uint8_t>(GetAlpha()), GetBackColor());
}

void CGUIEdit::DrawSelection(CGUIObject* sender, const GUIRect& rect)
{
    // The selection is filled with full opacity, whatever the edit's own alpha.
    if (Survives([&] { CGUIEditBase::DrawSelection(sender, rect); }))
        Fill(rect, kOpaque, kSelectionColour);
}

void CGUIEdit::DrawCaret(CGUIObject* sender, const GUIRect& rect)
{
    // The caret takes the text colour, so it changes along with it.
    if (Survives([&] { CGUIEditBase::DrawCaret(sender, rect); }))
        Fill(rect, kOpaque, GetTextColor());
}

void CGUIEdit::DrawText(CGUIObject* sender, const GUIRect& rect, std::string_view text)
{
    // The base is called for an empty text too; only the drawing is skipped.
    if (!Survives([&] { CGUIEditBase::DrawText(sender, rect, text); }) || text.empty())
        return;
    if (CFontManager* fonts = CFontManager::GetInstance())
        fonts->DrawText(rect.left, rect.top, text, GetTextColor());
}
