// Each compiled script of the language folder is made of all the sources in one content folder, joined in name order.
// "0-natives.dat" comes first and declares what the game registers; every feature adds a file of its own.

#include "tools/sample/recipes/script/LanguageScripts.h"
#include "common/base/Format.h"
#include "common/base/Text.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/writers/ScriptImageWriter.h"
#include "tools/sample/writers/TextNumbers.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace sample
{
namespace
{
/// The paths of the joined sources, by the line on which each begins.
using SourceMap = std::map<int, std::string>;

/// Turns the first line number in the compiler's messages back into a source and a line of that.
std::string Locate(std::string_view messages, const SourceMap& sources)
{
    constexpr std::string_view kLineMark = "(line ";
    const size_t mark = messages.find(kLineMark);
    const int line = mark == std::string_view::npos ? 0 : ParseInt(messages.substr(mark + kLineMark.size()));
    const auto next = sources.upper_bound(line);
    if (next == sources.begin())
        return "an unknown line";

    const auto& [firstLine, path] = *std::prev(next);
    return Format("%s:%d", path, line - firstLine + 1);
}

constexpr std::string_view kTextFolder = "language\\texts";
constexpr std::string_view kTextScript = "Script.mcf";
} // namespace

script::Image CompileContentScript(const CInstall& install, std::string_view folder, std::string_view fileName)
{
    std::string source;
    SourceMap sources;
    int line = 1;
    for (const std::string& path : install.ListContent(folder))
    {
        const std::string text = install.Content(path) + '\n';
        sources[line] = path;
        line += static_cast<int>(std::ranges::count(text, '\n'));
        source += text;
    }

    try
    {
        return CompileScript(source);
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error(Format("%s, at %s: %s", fileName, Locate(error.what(), sources), error.what()));
    }
}

std::map<int64_t, std::string> ReadSampleTexts(const CInstall& install)
{
    return ReadTexts(CompileContentScript(install, kTextFolder, kTextScript));
}

namespace
{
/// What a script must satisfy beyond compiling; it throws std::runtime_error when the script does not.
using ScriptCheck = void (*)(const script::Image&);

void WriteScript(CInstall& install, std::string_view folder, std::string_view fileName, ScriptCheck check = nullptr)
{
    const script::Image image = CompileContentScript(install, folder, fileName);
    try
    {
        if (check)
            check(image);
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error(Format("%s, from %s: %s", fileName, folder, error.what()));
    }
    install.WriteLanguageFile(fileName, WriteScriptImage(image));
}

const Recipe kLanguageScripts([](CInstall& install) {
    WriteScript(install, kTextFolder, kTextScript, CheckTextNumbers);
    WriteScript(install, "language\\quests", "Quest.mcf");
    WriteScript(install, "language\\npcs", "NPCScript.mcf");
});
} // namespace
} // namespace sample
