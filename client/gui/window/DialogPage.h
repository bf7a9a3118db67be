#pragma once

// A page of a window with tabs: a panel of the window whose controls have the ids 100 x page + the page's own number,
// so that the window's one event function can hand each event to its page. A page owns no controls; the window does.

#include "client/gui/window/GUIDialog.h"

#include <span>
#include <string>
#include <string_view>

class CGUIImage;

/// The ids of a page's controls start at this multiple of the page's number.
constexpr int kPageIdStep = 100;

/// A line of a page's control table, placed on the page's panel and numbered for it. A page's tooltips sit lower
/// than a window's.
constexpr ControlLayout OnDialogPage(int page, ControlLayout line)
{
    if (line.id != CGUIRoot::kNoId)
        line.id += kPageIdStep * page;
    if (line.tooltip != ControlLayout::kNoText)
        line.tooltipPlacement = 3;
    return line.On(page);
}

/// The number of the page whose control has this id.
constexpr int PageOfControl(int id)
{
    return id / kPageIdStep;
}

/// A page's background that is a body of its own: the frame's middle strip down to `bodyRows`, where the window's
/// end band begins, so that the window's body shows only through the page's body; clear below. The marks are laid
/// over the body, so that a translucent fill darkens it.
CGUIImage PaintPageBody(GUISize size, int bodyRows, std::span<const BodyMark> marks);

class CDialogPage
{
public:
    /// The page's panel has the id `page` in the window.
    CDialogPage(CGUIDialog& window, int page) : m_dialog(window), m_page(page) {}
    virtual ~CDialogPage() = default;
    CDialogPage(const CDialogPage&) = delete;
    CDialogPage& operator=(const CDialogPage&) = delete;

    int GetPage() const { return m_page; }
    bool IsVisible() const;
    virtual void Show(bool visible);

    /// Every frame while the page is visible, where the window runs it.
    virtual void Update() {}
    /// An event of one of the page's controls, by its own number.
    virtual void OnControl(int /*id*/, const ControlEvent& /*event*/) {}
    /// An event of one of the page's controls, as the window received it.
    void Receive(const ControlEvent& event) { OnControl(event.id % kPageIdStep, event); }

    CGUIObject* Find(int id) const { return m_dialog.Find(kPageIdStep * m_page + id); }
    template <class Control>
    Control& Get(int id) const
    {
        return m_dialog.Get<Control>(kPageIdStep * m_page + id);
    }
    /// Empty for a control that shows no text.
    std::string GetText(int id) const;

protected:
    void SetText(int id, std::string_view text) const;
    void Enable(int id, bool enabled) const;
    void ShowControl(int id, bool visible) const;

    CGUIDialog& m_dialog;

private:
    int m_page;
};
