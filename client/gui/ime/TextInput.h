#pragma once

// The input method, the keyboard layout and the clipboard, behind one interface so that a test can stand in for them.

#include "common/platform/Win32.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct IMEComposition
{
    std::string text;
    size_t cursor = 0;
    std::string attributes; ///< One for each byte of the text.
    std::vector<uint32_t> clauses;
};

struct IMECandidateList
{
    std::vector<std::string> entries;
    size_t selection = 0;
    size_t pageStart = 0;
};

class CTextInput
{
public:
    virtual ~CTextInput() = default;

    virtual uint32_t KeyboardLayout() = 0;
    virtual void SetEnglishMode(HWND window, bool english) = 0;
    virtual IMEComposition Composition(HWND window) = 0;
    virtual std::string CompositionResult(HWND window) = 0;
    virtual void CompleteComposition(HWND window) = 0;
    virtual void CancelComposition(HWND window) = 0;
    virtual std::optional<IMECandidateList> Candidates(HWND window) = 0;
    virtual void SetCandidatePageStart(HWND window, size_t start) = 0;
    virtual std::optional<std::string> ClipboardText(HWND window) = 0;
    virtual void SetClipboardText(HWND window, const std::string& text) = 0;
};

CTextInput& TextInput();
/// Puts `input`, or the system's for null, behind TextInput().
void ReplaceTextInput(CTextInput* input);
