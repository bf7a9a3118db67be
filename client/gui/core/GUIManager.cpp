/*
 * Keeps the forms topmost first and the edits in Tab order, and walks these lists to update, draw
 * and measure what the forms cover. Updates run from the top down and end once the input is
 * handled, while drawing runs from the bottom up so that upper forms paint over lower ones. Focus
 * and hover each pass from one object to the next by emptying or replacing the stored reference
 * before either object is told. GUIStart creates the single manager before it loads the images,
 * and GUIStop destroys it before clearing the sprites and images.
 */
#include "client/gui/core/GUIManager.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIEditBase.h"
#include "client/gui/core/GUIForm.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/tooltip/Tooltip.h"

#include <algorithm>
#include <utility>

namespace
{
std::unique_ptr<CGUIManager> g_manager;

bool IsEmpty(const GUIRect& rect)
{
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: 0 to 10
// beside 10 to 20 fails at b.left < a.right.
bool Overlap(const GUIRect& a, const GUIRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

// Each part that the hole lies over gives way to what of it lies outside the hole: the bands above and below the hole,
// as wide as the part, and the pieces to its left and right between them.
void CutAway(std::vector<GUIRect>& parts, const GUIRect& hole)
{
    // An empty hole lying inside a part would still pass Overlap and split the part for nothing.
    if (IsEmpty(hole))
        return;
    for (size_t index = parts.size(); index-- > 0;)
    {
        // A copy, because the slot is overwritten below and push_back may move the storage.
        const GUIRect part = parts[index];
        if (!Overlap(part, hole))
            continue;
        // The last part, put in its place, has been looked at already, and the new pieces lie outside the hole.
        parts[index] = parts.back();
        parts.pop_back();
        // The side pieces span just the rows shared with the hole. A part from (0, 0) to (10, 10)
        // with a hole from (4, 4) to (6, 6) leaves rows 0 to 4 and 6 to 10 at full width, and
        // columns 0 to 4 and 6 to 10 in rows 4 to 6.
        const int top = std::max(part.top, hole.top);
        const int bottom = std::min(part.bottom, hole.bottom);
        if (part.top < hole.top)
            parts.push_back({part.left, part.top, part.right, hole.top});
        if (hole.bottom < part.bottom)
            parts.push_back({part.left, hole.bottom, part.right, part.bottom});
        if (part.left < hole.left)
            parts.push_back({part.left, top, hole.left, bottom});
        if (hole.right < part.right)
            parts.push_back({hole.right, top, part.right, bottom});
    }
}

void CGUIManager::Create()
{
    // A second call keeps the existing manager and everything registered with it.
    if (!g_manager)
        g_manager = std::make_unique<CGUIManager>();
}

void CGUIManager::Destroy()
{
    g_manager.reset();
}

CGUIManager* CGUIManager::GetInstance()
{
    return g_manager.get();
}

void CGUIManager::SetScreen(HWND window, int width, int height)
{
    m_window = window;
    m_screenWidth = width;
    m_screenHeight = height;
}

void CGUIManager::UpdateForms(bool& handled, bool& over)
{
    // A form that shows or hides itself changes the z-order in the middle of the walk.
    m_updateOrder.clear();
    for (size_t slot = 0; slot < m_forms.SlotCount(); ++slot)
        m_updateOrder.emplace_back(m_forms.Slot(slot));

    for (CGUIForm* form : m_updateOrder)
    {
        // An earlier form's update may have destroyed this one, whose reference then reads as
        // null.
        if (form)
            form->Update(handled, over);
        // Tested after the update, so the first slot's form gets its turn even if the caller
        // passes `handled` already true.
        if (handled)
            break;
    }
}

bool CGUIManager::CoversAny(const GUIRect& rect) const
{
    return m_forms.Find([&](const CGUIForm& form) {
        if (!form.IsVisible())
            return false;
        const GUIRect shown = form.GetCoveredRect();
        // An empty rectangle inside `rect` would count as an overlap without the first test.
        return !IsEmpty(shown) && Overlap(rect, shown);
    }) != nullptr;
}

void CGUIManager::UncoveredParts(const GUIRect& rect, std::vector<GUIRect>& parts) const
{
    parts.clear();
    if (IsEmpty(rect))
        return;
    parts.push_back(rect);
    m_forms.Find([&](const CGUIForm& form) {
        if (form.IsVisible())
            CutAway(parts, form.GetCoveredRect());
        // Ends the walk early once nothing is left to cut.
        return parts.empty();
    });
}

void CGUIManager::ShownRects(std::vector<GUIRect>& rects) const
{
    rects.clear();
    m_forms.Find([&](const CGUIForm& form) {
        if (form.IsVisible())
            rects.push_back(form.GetCoveredRect());
        // Never matches, so that Find visits every form; a shown form that covers nothing still
        // adds its empty rectangle.
        return false;
    });
}

void CGUIManager::Render()
{
    // Where the slots look for the mouse.
    const POINT mouse = CInputState::GetInstance().GetCursorPosition();
    for (size_t slot = m_forms.SlotCount(); slot-- > 0;)
    {
        if (CGUIForm* form = m_forms.Slot(slot); form && form->IsVisible())
        {
            // A form over the mouse covers the slots of the forms beneath it: their tooltips are not the hovered
            // one, whichever slot of this form, if any, lies under the mouse.
            if (form->IsHit(mouse.x, mouse.y))
                HoveredSlotTooltip() = nullptr;
            form->Render(form->GetX(), form->GetY());
        }
    }
}

void CGUIManager::InsertForm(CGUIForm* form, bool atFront)
{
    // Lower layer numbers lie nearer the top. With layers 1, 2, 2, 3 in the list, a form of layer
    // 2 goes in at 1 when brought to the front, ahead of its equals, and at 3 otherwise, behind
    // them.
    size_t above = 0;
    m_forms.Find([&](const CGUIForm& other) {
        const bool liesBelow = atFront ? other.GetLayer() >= form->GetLayer() : other.GetLayer() > form->GetLayer();
        above += liesBelow ? 0 : 1;
        return liesBelow;
    });
    m_forms.Insert(above, form);
}

std::vector<CGUIForm*> CGUIManager::GetForms() const
{
    std::vector<CGUIForm*> forms;
    for (size_t slot = 0; slot < m_forms.SlotCount(); ++slot)
        if (CGUIForm* form = m_forms.Slot(slot))
            forms.push_back(form);
    return forms;
}

void CGUIManager::AddForm(CGUIForm* form)
{
    InsertForm(form, false);
}

void CGUIManager::RemoveForm(CGUIForm* form)
{
    if (m_forms.RemoveLast(form))
        ReleaseCapture();
}

void CGUIManager::BringToFront(CGUIForm* form)
{
    // A form that is not in the list stays out of it.
    if (m_forms.RemoveFirst(form))
        InsertForm(form, true);
}

GUIPoint CGUIManager::GetFormPos(const CGUIForm& form) const
{
    return {form.GetX(), form.GetY()};
}

void CGUIManager::SetModal(CGUIForm* form)
{
    m_modal = form;
}

size_t CGUIManager::RegisterEdit(CGUIEditBase* edit)
{
    m_edits.Add(edit);
    return m_edits.Count();
}

void CGUIManager::UnregisterEdit(CGUIEditBase* edit)
{
    m_edits.RemoveLast(edit);
}

void CGUIManager::SetFocus(CGUIEditBase* edit)
{
    if (edit == m_focus.Get())
        return;
    // Telling the previous edit may destroy the next one; the reference then turns null, where the
    // bare pointer would dangle.
    const GUIRef<CGUIEditBase> next = edit;
    if (CGUIEditBase* previous = std::exchange(m_focus, {}))
        previous->SetFocusState(false);
    m_focus = next;
    if (next)
        next->SetFocusState(true);
}

void CGUIManager::FocusNextEdit()
{
    // `first` ends just past the focused edit, or at 0 if no slot matches. With the focus in slot
    // 1 of 4, the slots are tried in the order 2, 3, 0, 1, so the focused edit itself comes last.
    // An empty list skips both loops, and the remainder is never taken by zero.
    const size_t count = m_edits.SlotCount();
    size_t first = count;
    while (first > 0 && m_edits.Slot(first - 1) != m_focus.Get())
        --first;

    for (size_t step = 0; step < count; ++step)
    {
        CGUIEditBase* edit = m_edits.Slot((first + step) % count);
        if (edit && edit->IsVisible() && edit->GetParentForm() && edit->GetParentForm()->IsVisible())
            return edit->SetFocus();
    }
}

void CGUIManager::ShowHint(CGUIObject& object, const GUIRect& rect, std::string_view text)
{
    // Text and rectangle are refreshed even for the object already hovered, which gets no second
    // enter event.
    m_hintText = text;
    m_hintRect = rect;
    if (&object == m_hovered.Get())
        return;
    if (CGUIObject* previous = std::exchange(m_hovered, &object))
        previous->OnMouseLeave(previous);
    // Tested again because the leave handler above may have destroyed the object.
    if (m_hovered)
        m_hovered->OnMouseEnter(m_hovered);
}

void PointTooltipAt(const CGUIObject& object)
{
    CurrentTooltip() = TheGUIHooks().isSlotTooltipShown() ? nullptr : object.GetTooltip();
}

HRESULT GUIStart(HWND window, int screenWidth, int screenHeight)
{
    return GUIStart(window, screenWidth, screenHeight, ReadInterfaceSheets(GetDataPaths().NeoInterfacePath));
}

HRESULT GUIStart(HWND window, int screenWidth, int screenHeight, InterfaceSheets sheets)
{
    CGUIManager::Create();
    CGUIManager::GetInstance()->SetScreen(window, screenWidth, screenHeight);
    return GetImageList().LoadInterfaceImages(std::move(sheets)) ? S_OK : E_FAIL;
}

void GUIStop()
{
    CGUIManager::Destroy();
    GetSpriteRegistry().Clear();
    GetImageList().ReleaseImages();
}
