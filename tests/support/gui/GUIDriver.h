#pragma once

#include "client/gui/core/GUIForm.h"
#include "client/gui/ime/TextInput.h"
#include "common/platform/Handles.h"

namespace test
{
/// Runs the GUI on an 800 x 600 screen behind a real window, and sends that window the messages a player would cause.
/// Each action tells whether the GUI consumed it. The message boxes are deleted and the hooks reset when the driver
/// goes.
class CGUIDriver
{
public:
    CGUIDriver();
    ~CGUIDriver();

    HWND Window() const { return m_window.get(); }
    bool Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool Mouse(UINT message, int x, int y, WPARAM keys = 0) { return Send(message, keys, MAKELPARAM(x, y)); }
    bool MoveTo(int x, int y) { return Mouse(WM_MOUSEMOVE, x, y); }
    /// Moves there first.
    bool Press(int x, int y);
    bool Release(int x, int y) { return Mouse(WM_LBUTTONUP, x, y); }
    bool Click(int x, int y);
    /// A click, then the second press as the window reports it when it follows soon enough, and its release.
    bool DoubleClick(int x, int y);
    bool Key(WPARAM key);
    /// Presses the keys one after another while `modifier` is held.
    void Chord(WPARAM modifier, std::initializer_list<WPARAM> keys);
    void Type(std::string_view text);

private:
    UniqueWindow m_window;
};

/// A visible form with nothing of its own.
class CPlainForm : public CGUIForm
{
public:
    CPlainForm(int x, int y, int width, int height);

    void Place(CGUIObject& control, int x, int y, int width, int height);
    void Update(bool& handled, bool& over) override;
    int GetFrameType() const override { return frameType; }

    int frameType = 0;
    int updates = 0;
    bool takesMouse = false;
};

/// Stands in for the input method and the clipboard while it lives. The layout is Korean.
class CFakeTextInput : public CTextInput
{
public:
    CFakeTextInput() { ReplaceTextInput(this); }
    ~CFakeTextInput() override { ReplaceTextInput(nullptr); }

    uint32_t KeyboardLayout() override { return 0x04120412; }
    void SetEnglishMode(HWND, bool value) override { english = value; }
    IMEComposition Composition(HWND) override { return composition; }
    std::string CompositionResult(HWND) override { return result; }
    void CompleteComposition(HWND) override {}
    void CancelComposition(HWND) override { composition = {}; }
    std::optional<IMECandidateList> Candidates(HWND) override { return candidates; }
    void SetCandidatePageStart(HWND, size_t start) override { requestedPageStart = start; }
    std::optional<std::string> ClipboardText(HWND) override { return clipboard; }
    void SetClipboardText(HWND, const std::string& text) override { clipboard = text; }

    bool english = false;
    IMEComposition composition;
    std::string result;
    std::optional<IMECandidateList> candidates;
    std::optional<size_t> requestedPageStart;
    std::optional<std::string> clipboard;
};
} // namespace test
