/*
 * Carries out text input requests through Windows: the keyboard layout, input-method compositions
 * and candidates, and the clipboard. Callers go through TextInput, which returns the system
 * implementation unless ReplaceTextInput has set another. Input-method calls reach the window's
 * context through a short-lived CInputContext. Text travels as bytes, by way of the ANSI functions
 * and CF_TEXT.
 */
#include "client/gui/ime/TextInput.h"

#include "common/platform/Handles.h"

#include <algorithm>
#include <cstring>

#include <imm.h>

namespace
{
constexpr DWORD kPagedCandidateList = 2;

// Holds a window's input context for as long as the object lives. It cannot be copied, since one
// ImmGetContext must be matched by one release.
class CInputContext
{
public:
    explicit CInputContext(HWND window) : m_window(window), m_context(ImmGetContext(window)) {}
    CInputContext(const CInputContext&) = delete;
    ~CInputContext() { ImmReleaseContext(m_window, m_context); }

    operator HIMC() const { return m_context; }

    template <typename Container>
    Container Read(DWORD what) const
    {
        constexpr size_t kElementSize = sizeof(typename Container::value_type);
        // The system answers in bytes, so 12 bytes of clause marks make three 32-bit values. A
        // failed query makes an empty container, and the second call is skipped.
        Container data(Query(what) / kElementSize, {});
        if (!data.empty())
            ImmGetCompositionStringA(m_context, what, data.data(), static_cast<DWORD>(data.size() * kElementSize));
        return data;
    }

    /// A size or a position; 0 on failure.
    size_t Query(DWORD what) const
    {
        // Errors come back as negative numbers, which would turn into huge sizes if not raised to
        // 0. For GCS_CURSORPOS the return value is the position itself.
        return static_cast<size_t>(std::max<LONG>(ImmGetCompositionStringA(m_context, what, nullptr, 0), 0));
    }

private:
    HWND m_window;
    HIMC m_context;
};

std::string TextUpToNul(std::string_view bytes)
{
    // Without a NUL, find gives npos and substr takes all the bytes.
    return std::string(bytes.substr(0, bytes.find('\0')));
}

class CSystemTextInput : public CTextInput
{
public:
    uint32_t KeyboardLayout() override
    {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)));
    }

    void SetEnglishMode(HWND window, bool english) override
    {
        // The temporary context lives until the end of the full statement, so it is released only
        // after the call has used it.
        ImmSetConversionStatus(CInputContext(window),
                               english ? IME_CMODE_ALPHANUMERIC : IME_CMODE_NATIVE | IME_CMODE_ROMAN,
                               english ? IME_SMODE_AUTOMATIC : IME_SMODE_PHRASEPREDICT);
    }

    IMEComposition Composition(HWND window) override
    {
        const CInputContext context(window);
        return {context.Read<std::string>(GCS_COMPSTR), context.Query(GCS_CURSORPOS),
                context.Read<std::string>(GCS_COMPATTR), context.Read<std::vector<uint32_t>>(GCS_COMPCLAUSE)};
    }

    std::string CompositionResult(HWND window) override
    {
        return CInputContext(window).Read<std::string>(GCS_RESULTSTR);
    }

    void CompleteComposition(HWND window) override
    {
        ImmNotifyIME(CInputContext(window), NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    }

    void CancelComposition(HWND window) override
    {
        ImmNotifyIME(CInputContext(window), NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    }

    std::optional<IMECandidateList> Candidates(HWND window) override
    {
        constexpr size_t kOffsetsWord = offsetof(CANDIDATELIST, dwOffset) / sizeof(DWORD);
        const CInputContext context(window);
        const DWORD size = ImmGetCandidateListA(context, 0, nullptr, 0);
        // DWORDs give the list its alignment. The extra one rounds up, so 30 bytes get 8 words,
        // and keeps the buffer from being empty when the size is 0.
        std::vector<DWORD> words(size / sizeof(DWORD) + 1);
        auto* list = reinterpret_cast<CANDIDATELIST*>(words.data());
        // The size is tested before the second call, so a buffer too short for the structure is
        // never read as one.
        if (size < sizeof(CANDIDATELIST) || ImmGetCandidateListA(context, 0, list, size) == 0)
            return std::nullopt;

        const std::string_view bytes(reinterpret_cast<const char*>(words.data()), size);
        IMECandidateList result{{}, list->dwSelection, list->dwPageStart};
        // The count and the offsets come from the input method, so both are held to the buffer.
        // Offsets are in bytes from the start of the list; one past the end gives an empty entry,
        // where substr would otherwise throw.
        for (size_t index = 0; index < list->dwCount && kOffsetsWord + index < words.size(); ++index)
            result.entries.push_back(TextUpToNul(bytes.substr(std::min(words[kOffsetsWord + index], size))));
        return result;
    }

    void SetCandidatePageStart(HWND window, size_t start) override
    {
        ImmNotifyIME(CInputContext(window), NI_SETCANDIDATE_PAGESTART, kPagedCandidateList, static_cast<DWORD>(start));
    }

    std::optional<std::string> ClipboardText(HWND window) override
    {
        if (!OpenClipboard(window))
            return std::nullopt;
        std::optional<std::string> text;
        const HANDLE block = GetClipboardData(CF_TEXT);
        if (const void* bytes = block ? GlobalLock(block) : nullptr)
        {
            // A global block can be larger than what was asked for, so the text ends at the first
            // NUL and not at the block's size.
            text = TextUpToNul({static_cast<const char*>(bytes), GlobalSize(block)});
            GlobalUnlock(block);
        }
        // Reached whether or not there was text, because other programs cannot open the clipboard
        // until it is closed.
        CloseClipboard();
        return text;
    }

    void SetClipboardText(HWND window, const std::string& text) override
    {
        // GHND fills the block with zeros, so the extra byte already ends the text and only the
        // characters are copied.
        UniqueResource<HGLOBAL, GlobalFree> block(GlobalAlloc(GHND, text.size() + 1));
        if (!block || !OpenClipboard(window))
            return;
        std::memcpy(GlobalLock(block.get()), text.data(), text.size());
        GlobalUnlock(block.get());
        // Once SetClipboardData succeeds the system owns the block, so it must not be freed here.
        // On failure it stays with the holder, which frees it.
        if (EmptyClipboard() && SetClipboardData(CF_TEXT, block.get()))
            block.release();
        CloseClipboard();
    }
};

CTextInput* g_replacement = nullptr;
} // namespace

CTextInput& TextInput()
{
    static CSystemTextInput system;
    return g_replacement ? *g_replacement : system;
}

void ReplaceTextInput(CTextInput* input)
{
    // The replacement is not owned and must outlive its use here; null brings the system
    // implementation back.
    g_replacement = input;
}
