#pragma once

#include "client/gui/image/GUIImageList.h"

#include "client/gui/core/GUIObject.h"
#include "common/platform/Win32.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

class CGUIEditBase;

/// Takes what `hole` covers out of the rectangles of `parts`, which stay apart from each other.
void CutAway(std::vector<GUIRect>& parts, const GUIRect& hole);

/// Stands between the window procedure and the GUI. It keeps the z-order of the forms, the Tab order and focus of the
/// edits, the mouse capture, the modal form and the hovered object, owns none of them, and forgets any that dies.
class CGUIManager
{
public:
    static void Create();
    static void Destroy();
    /// Null outside Create and Destroy.
    static CGUIManager* GetInstance();
    static bool Exists() { return GetInstance() != nullptr; }

    void SetScreen(HWND window, int width, int height);
    HWND GetWindow() const { return m_window; }
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    /// Where the last press, move or release happened.
    const GUIPoint& GetPointer() const { return m_pointer; }

    /// True if the message is consumed, and the window procedure must return 0 at once.
    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// From the top down, until a form sets `handled`.
    void UpdateForms(bool& handled, bool& over);
    /// Once a frame, after the input state has sampled the buttons: a press that a form took since the last frame
    /// reads as down for that form, as its own controls read the buttons each frame; when the form has gone from under
    /// the pointer since, nobody reads it, and the world below does not get it either. The middle button is the
    /// world's only for turning the view: a press of it that a form took reads as none at all.
    void SettlePresses();
    /// Whether a press on a control, or the release that ends it or any other press that a form took, came since the
    /// frame before: that click is the control's or the form's, whatever its form says in its update, and nothing in
    /// the world beneath may take it. Settled with the presses.
    bool HoldsPointerFromWorld() const { return m_pointerHeldFromWorld; }
    /// The screen rectangle of a form that has just left the screen of itself, not at the player's doing: a question
    /// that timed out or a window that the server's answer closed. A press there in the next moments was aimed at the
    /// form, which was still on the screen when the hand moved, or whose leaving the picture had not shown yet: it is
    /// taken, and clicks nothing, where no other form lies now, and the world beneath never gets it.
    void KeepPressesFromVacatedPlace(const GUIRect& rect);
    void Render();

    /// At the bottom of its layer.
    void AddForm(CGUIForm* form);
    /// Also ends the capture, whoever holds it.
    void RemoveForm(CGUIForm* form);
    void BringToFront(CGUIForm* form);
    /// The living forms, the topmost first.
    std::vector<CGUIForm*> GetForms() const;
    GUIPoint GetFormPos(const CGUIForm& form) const;
    /// Whether what a shown form covers lies over any part of the screen rectangle, whose right and bottom edges are
    /// outside it.
    bool CoversAny(const GUIRect& rect) const;
    /// The parts of the screen rectangle that no shown form covers, as rectangles that do not overlap, in place of what
    /// `parts` held: the rectangle itself where no form lies over it, and nothing where forms cover it whole.
    void UncoveredParts(const GUIRect& rect, std::vector<GUIRect>& parts) const;
    /// What each shown form covers, in place of what `rects` held.
    void ShownRects(std::vector<GUIRect>& rects) const;
    void SetModal(CGUIForm* form);
    CGUIForm* GetModal() const { return m_modal; }

    /// Returns the length of the Tab order.
    size_t RegisterEdit(CGUIEditBase* edit);
    void UnregisterEdit(CGUIEditBase* edit);
    /// Null takes the focus away.
    void SetFocus(CGUIEditBase* edit);
    CGUIEditBase* GetFocus() const { return m_focus; }

    void SetCapture(CGUIObject* object) { m_capture = object; }
    void ReleaseCapture() { m_capture = nullptr; }
    CGUIObject* GetCapture() const { return m_capture; }

    /// Makes `object` the hovered one. `rect` is on the screen.
    void ShowHint(CGUIObject& object, const GUIRect& rect, std::string_view text);
    CGUIObject* GetHovered() const { return m_hovered; }
    const std::string& GetHintText() const { return m_hintText; }
    const GUIRect& GetHintRect() const { return m_hintRect; }

    // Each is true if the event was delivered or swallowed, and false if it belongs to the world.
    bool HitTestMouseDown(GUIMouseButton button, GUIModifier modifier, int x, int y);
    bool HitTestMouseMove(GUIModifier modifier, int x, int y);
    bool HitTestMouseUp(GUIMouseButton button, GUIModifier modifier, int x, int y);
    bool HitTestClick(int x, int y);
    bool HitTestDoubleClick(GUIMouseButton button, GUIModifier modifier, int x, int y);

private:
    bool FinishEditMessage(UINT message, int key);
    bool HandleSystemKey(UINT message, int key, LPARAM lParam);
    bool HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void FocusNextEdit();
    void InsertForm(CGUIForm* form, bool atFront);
    GUIPoint InCaptureForm(int x, int y) const;
    template <typename Deliver>
    bool DeliverToForm(int x, int y, Deliver deliver);
    /// The form that a press, move or release at the point goes to, if any.
    CGUIForm* FormUnder(int x, int y) const;
    /// The release of a press that a form took, let go where no form is: the world does not see it.
    void KeepReleaseFromWorld(GUIMouseButton button);
    /// Where a click at that screen point would end, if anywhere.
    CGUIObject* ClickTargetAt(int x, int y);
    /// Whether the point lies in a place that a form left of itself moments ago; forgets the places left longer ago.
    bool IsInVacatedPlace(int x, int y);
    /// Whether the second press of a double click at the point lands where its first click closed a form: on what
    /// lay beneath the form, which the player did not aim at.
    bool IsInClosedPlace(int x, int y) const;
    /// Takes the press, for no one: the settling withholds it from the world, and its release is kept from the world
    /// and the forms alike.
    bool SwallowPress(GUIMouseButton button);

    struct VacatedPlace
    {
        GUIRect rect;
        uint32_t since = 0;
    };

    HWND m_window = nullptr;
    int m_screenWidth = 640;
    int m_screenHeight = 480;
    GUIPoint m_pointer;
    GUIRefList<CGUIForm> m_forms; ///< The topmost first.
    std::vector<GUIRef<CGUIForm>> m_updateOrder;
    GUIRefList<CGUIEditBase> m_edits;
    GUIRef<CGUIEditBase> m_focus;
    GUIRef<CGUIForm> m_modal;
    GUIRef<CGUIObject> m_capture;
    GUIRef<CGUIObject> m_hovered;
    /// The form that the last move went to; it is told when the pointer leaves it.
    GUIRef<CGUIForm> m_pointed;
    /// A press as it came, until a frame has read it: whether a form took it, or it was taken for no one, and which
    /// form.
    struct UnreadPress
    {
        bool taken = false;
        GUIRef<CGUIForm> taker;
    };
    /// By `GUIMouseButton`, the first first. Two presses that come before one frame are read by two frames, the second
    /// press some frames after the first, and each keeps what became of it.
    std::array<std::deque<UnreadPress>, 3> m_unreadPresses;
    /// By `GUIMouseButton`: whether the button's last press went to a control, until its release.
    std::array<bool, 3> m_pressOnControl{};
    /// By `GUIMouseButton`: whether the button's last press went to a form, until its release.
    std::array<bool, 3> m_pressOnForm{};
    /// A press on a control or its release came since the last settling; and what the last settling found.
    bool m_controlPointerPending = false;
    bool m_pointerHeldFromWorld = false;
    /// Where the last left press would have clicked: the release clicks only that.
    GUIRef<CGUIObject> m_clickTarget;
    std::string m_hintText;
    GUIRect m_hintRect;
    std::vector<VacatedPlace> m_vacatedPlaces;
    /// The form that the last left click went to, and what it covered then; until the next fresh left press.
    GUIRef<CGUIForm> m_clickedForm;
    std::optional<GUIRect> m_clickedRect;
    /// By `GUIMouseButton`: whether the button's last press was taken for no one, until its release.
    std::array<bool, 3> m_pressSwallowed{};
};

/// Makes the object's tooltip the current one, unless a slot is showing its own.
void PointTooltipAt(const CGUIObject& object);

/// Creates what every window needs, with the interface sheets read now or those read ahead. GUIStop is due even after
/// a failure.
HRESULT GUIStart(HWND window, int screenWidth, int screenHeight);
HRESULT GUIStart(HWND window, int screenWidth, int screenHeight, InterfaceSheets sheets);
void GUIStop();
