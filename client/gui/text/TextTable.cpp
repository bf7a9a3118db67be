/*
 * Keeps the client's texts in a table of numbered slots, filled by a script. The script's
 * `AddString` calls run back into `SetText`, which drops numbers outside the table and cuts long
 * texts. The key-message file is read afterwards, so its macros replace script texts with the same
 * numbers. `TableText` reads a slot and reports one that was never filled to the handler.
 */
#include "client/gui/text/TextTable.h"

#include "client/gamedata/DataScript.h"
#include "common/base/File.h"
#include "common/base/Text.h"

#include <optional>

namespace
{
std::array<std::optional<std::string>, kTextCount> g_texts;
MissingTextHandler g_onMissingText;

bool IsSlot(int64_t number)
{
    return number >= 0 && number < kTextCount;
}

void SetText(int64_t number, std::string_view text)
{
    if (IsSlot(number))
        g_texts[static_cast<size_t>(number)] = CutText(text, kMaxTextSize);
}

/// A line's place in the file decides its key; the digit after "KEY" is not read.
void LoadKeyMessages(std::string_view path)
{
    constexpr size_t kNameSize = 4;
    const FileStream file = OpenFileStream(path, "r");
    char buffer[256];
    for (int key = 0; file && key < kMacroTextCount && std::fgets(buffer, sizeof(buffer), file.get()); ++key)
    {
        std::string_view line = buffer;
        if (!line.starts_with("KEY"))
            continue;
        line = line.substr(0, line.find('\n'));
        // For "KEY1=hello" the search starts at index 4 and stops at 5, leaving "hello". With
        // nothing after the "=" it finds no position, `min` limits the cut to the whole line, and
        // an empty text is stored.
        line.remove_prefix(std::min(line.find_first_not_of("= ", kNameSize), line.size()));
        SetText(kFirstMacroText + key, line);
    }
}
} // namespace

bool LoadTextTable(const std::string& scriptPath, std::string_view keyMessagePath)
{
    UnloadTextTable();
    ScriptSetErrorHandler(ShowScriptError);

    // Both forms of `AddString` share this: a text added at 100 is followed by one at 101 when the
    // next call gives no number.
    int64_t next = 0;
    const auto addNext = [&](std::string_view text) { SetText(next++, text); };
    const auto addAt = [&](int number, std::string_view text) {
        next = number;
        addNext(text);
    };
    const bool loaded = RunDataScript(scriptPath, [&](const ScriptHandle& script) {
        ScriptRegisterFunction(script, addNext, "AddString");
        ScriptRegisterFunction(script, addAt, "AddString");
        // Scripts announce a service and server type, but every installation runs as type 1.
        ScriptRegisterFunction(
            script, [](int, int, std::string_view) {}, "TavNation");
    });
    if (loaded)
        LoadKeyMessages(keyMessagePath);
    return loaded;
}

void UnloadTextTable()
{
    g_texts.fill(std::nullopt);
}

const std::string& TableText(int number)
{
    static const std::string kNone;
    if (IsSlot(number) && g_texts[number])
        return *g_texts[number];
    if (g_onMissingText)
        g_onMissingText(number);
    return kNone;
}

MissingTextHandler SetMissingTextHandler(MissingTextHandler handler)
{
    return std::exchange(g_onMissingText, std::move(handler));
}
