#pragma once

// A page of the community window: a panel of the window whose controls have the ids 100 x page + the page's own
// number, so that the window's one event function can hand each event to its page.

#include "client/gui/window/GUIDialog.h"

#include <string_view>

class CGUIImage;

/// A line of a page's control table, placed on the page's panel and numbered for it.
constexpr ControlLayout OnCommunityPage(int page, ControlLayout line)
{
    if (line.id != CGUIRoot::kNoId)
        line.id += 100 * page;
    if (line.tooltip != ControlLayout::kNoText)
        line.tooltipPlacement = 3;
    return line.On(page);
}

/// The frames of the boxes on the pages.
constexpr uint32_t kCommunityFrame = 0xFFB99E6B;
constexpr uint32_t kCommunityLine = 0xFF959595;
constexpr uint32_t kCommunityWhite = 0xFFFFFFFF;
constexpr uint32_t kCommunityGrey = 0xFF808080;

/// A page's background: transparent over the window's body, with the marks drawn into it.
CGUIImage PaintCommunityPage(GUISize size, std::span<const BodyMark> marks);

class CCommunityPage
{
public:
    CCommunityPage(CGUIDialog& window, int page) : m_dialog(window), m_page(page) {}
    virtual ~CCommunityPage() = default;
    CCommunityPage(const CCommunityPage&) = delete;
    CCommunityPage& operator=(const CCommunityPage&) = delete;

    int GetPage() const { return m_page; }
    bool IsVisible() const;
    void Show(bool visible);

    /// An event of one of the page's controls, by its own number.
    virtual void OnControl(int /*id*/, const ControlEvent& /*event*/) {}

    CGUIObject* Find(int id) const { return m_dialog.Find(100 * m_page + id); }
    template <class Control>
    Control& Get(int id) const
    {
        return m_dialog.Get<Control>(100 * m_page + id);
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
