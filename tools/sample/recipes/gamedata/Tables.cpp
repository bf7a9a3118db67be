/*
 * Gathers the sample's text tables into one set and writes that set out as packed game files.
 * ReadSampleTables fills the set from the install's content and lays out the icons once everything
 * is in. The recipe then turns each part of the set into bytes and packs it with a key row chosen
 * per file, since not all files share one.
 */
#include "tools/sample/recipes/gamedata/Tables.h"

#include "common/base/Container.h"
#include "common/base/File.h"
#include "tools/sample/Recipe.h"

namespace sample
{
CGameTableSet ReadSampleTables(const CInstall& install)
{
    CGameTableSet tables;
    for (const std::string& path : install.ListContent("tables"))
    {
        try
        {
            // Files with another extension are passed over without an error.
            if (ExtensionOf(path) == ".txt")
                tables.Read(install.Content(path));
        }
        catch (const std::runtime_error& error)
        {
            // A bare parse error would not say which file it came from, so the path is put in
            // front. Exceptions not derived from std::runtime_error pass through unchanged.
            throw std::runtime_error(Format("%s, %s", path, error.what()));
        }
    }
    // Runs after the loop, so that the layout sees the entries of all the files and not just those
    // read so far.
    tables.LayOutIcons();
    return tables;
}

namespace
{
const Recipe kTables([](CInstall& install) {
    const CGameTableSet tables = ReadSampleTables(install);
    const auto write = [&](std::string_view path, const Bytes& contents, KeyRow row) {
        install.Write(path, PackContainer(contents, row));
    };
    const auto writePerLanguage = [&](std::string_view name, const Bytes& contents, KeyRow row) {
        install.WriteLanguageFile(name, PackContainer(contents, row));
    };
    writePerLanguage("ItemScript.gsf", TableContents(tables.items), kItemTableRow);
    // The same item contents go out a second time under this name, so the two files cannot
    // disagree.
    writePerLanguage("BGItemScript.gsf", TableContents(tables.items), kItemTableRow);
    writePerLanguage("ItemScriptEx.gsf", TableContents(tables.sets), kItemTableRow);
    writePerLanguage("SkillScript.gsf", TableContents(tables.skills), kSkillTableRow);
    writePerLanguage("MonsterProtoType.gsf", TableContents(tables.monsters), kMonsterTableRow);
    write("SpeacialCompensation.gsf", tables.CompensationContents(), kItemTableRow);
    write("Chemical.gsf", TableContents(tables.combinations), kItemTableRow);
    write("Script1.gsf", tables.WordContents(), kWordFilterRow);
    write("MineralVein8.gsf", tables.VeinContents(), kMineralVeinRow);
});
} // namespace
} // namespace sample
