#pragma once

// A page of the guild window: a panel of the window whose controls have the ids 100 x page + the page's own number.

#include "client/gui/window/GUIDialog.h"

class CGuildDlg;

/// A line of a page's control table, placed on the page's panel and numbered for it.
constexpr ControlLayout OnPage(int page, ControlLayout line)
{
    if (line.id != CGUIRoot::kNoId)
        line.id += 100 * page;
    if (line.tooltip != ControlLayout::kNoText)
        line.tooltipPlacement = 3;
    return line.On(page);
}

class CGuildPage
{
public:
    CGuildPage(CGuildDlg& window, int page);
    virtual ~CGuildPage() = default;
    CGuildPage(const CGuildPage&) = delete;
    CGuildPage& operator=(const CGuildPage&) = delete;

    int GetPage() const { return m_page; }
    bool IsVisible() const;
    virtual void Show(bool visible);

    /// Every frame while the page is visible.
    virtual void Update() {}
    /// An event of one of the page's controls, by its own number.
    virtual void OnControl(int /*id*/, const ControlEvent& /*event*/) {}
    /// The window hides.
    virtual void OnHide() {}

protected:
    CGUIObject* Find(int id) const;
    template <class Control>
    Control& Get(int id) const
    {
        return m_dialog.Get<Control>(100 * m_page + id);
    }
    void SetText(int id, std::string_view text) const;
    void Enable(int id, bool enabled) const;
    void ShowControl(int id, bool visible) const;

    CGuildDlg& m_window;

private:
    CGUIDialog& m_dialog;
    int m_page;
};
