#pragma once

#include "client/gui/window/ControlLayout.h"
#include "client/gui/window/GUIWindow.h"
#include "client/gui/window/WindowLayout.h"

#include <cassert>
#include <memory>
#include <span>
#include <vector>

enum class ControlEventKind
{
    Click,
    DoubleClick,
    /// A key went down in an edit.
    Key,
    /// A check box was set, by a click or by the window itself.
    CheckChanged,
    /// A combo box's text changed, to the item chosen in its list or to what the window set.
    Selected,
};

struct ControlEvent
{
    int id;
    ControlEventKind kind;
    CGUIObject& control;
    /// The key of a Key event; the list's chosen item of a Selected one, -1 for none; the chosen tab or row of a
    /// strip's or a list's Click, and the row of a list's DoubleClick.
    int value = 0;

    template <class Enum>
    requires std::is_enum_v<Enum>
    bool Is(Enum control) const { return id == static_cast<int>(control); }
};

/// A window built from a table of controls, which it owns, with one event function for all of them:
///
///     CRenameDlg::CRenameDlg()
///     {
///         SetUpFrame(kLayout, kMarks);
///         BuildControls(kControls);
///     }
///
///     void CRenameDlg::OnControl(const ControlEvent& event)
///     {
///         if (event.Is(Control::Close))
///             Show(false);
///     }
///
/// Its update reports the pointer over the window, and takes the mouse when a button is used over it.
class CGUIDialog : public CGUIWindow
{
public:
    CGUIDialog() = default;
    ~CGUIDialog() override;

    /// Sizes and places the window, and gives it the frame's top as its title and the frame's body with the marks as
    /// its background. The window keeps both pictures, and gives them back to the registry when it goes.
    void SetUpFrame(const WindowLayout& layout, std::span<const BodyMark> marks = {});
    /// Creates the controls in table order, joins them to the window or their panel, and routes their events.
    void BuildControls(std::span<const ControlLayout> lines);
    /// Takes a control that no table line describes; it joins the window, or the panel `parent`.
    template <class Control>
    Control& Adopt(std::unique_ptr<Control> control, GUINumber id, GUINumber parent = CGUIRoot::kNoId)
    {
        Control& adopted = *control;
        Own(std::move(control), id.value, parent.value);
        return adopted;
    }
    /// Takes a control out of the window, or out of its panel, and deletes it; nothing for an id no control has. Not
    /// for a control whose own event is being handled.
    void Discard(GUINumber id);
    /// Routes the clicks, double clicks and keys of a control to OnControl under its id.
    void Connect(CGUIObject& control);

    /// Null if no control has that id.
    CGUIObject* Find(GUINumber id) const;
    template <class Control>
    Control& Get(GUINumber id) const
    {
        auto* control = dynamic_cast<Control*>(Find(id));
        assert(control && "no control of that id and kind");
        return *control;
    }

    void Update(bool& handled, bool& over) override;
    int DrawOnDevice(IDirect3DDevice8* /*device*/) override { return 0; }
    int DrawOverlay(IDirect3DDevice8* /*device*/) override { return 0; }

protected:
    /// Every event of the table's controls comes here; tell them apart by id.
    virtual void OnControl(const ControlEvent& /*event*/) {}
    /// Survives the window's own destruction inside OnControl.
    void Raise(CGUIObject& control, ControlEventKind kind, int value = 0);

private:
    std::unique_ptr<CGUIObject> Make(const ControlLayout& line);
    void Own(std::unique_ptr<CGUIObject> control, int id, int parent);
    void ForgetFrame();

    std::vector<std::unique_ptr<CGUIObject>> m_controls;
    CGUISprite* m_title = nullptr;
    CGUISprite* m_body = nullptr;
};
