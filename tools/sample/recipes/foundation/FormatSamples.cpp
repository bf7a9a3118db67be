// One small file of each basic format, in a folder that the game never reads: for tests, as fuzz seeds, and for anyone
// who writes a tool for these formats.

#include "common/base/Container.h"
#include "common/base/Format.h"
#include "common/base/Installation.h"
#include "common/base/KeyedText.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/writers/OctreeWriter.h"

namespace sample
{
namespace
{
std::string WithCrLf(std::string_view text)
{
    std::string result;
    for (const char c : text)
        result += c == '\n' ? "\r\n" : std::string(1, c);
    return result;
}

const Recipe kTextsAndContainers([](CInstall& install) {
    const std::string text = install.Content("foundation/Description.txt");
    install.Write("Samples/Plain.txt", text);
    install.Write("Samples/Keyed.txt", WriteKeyedText(WithCrLf(text), kInstallation.textKey));

    for (const KeyRow row : {kItemTableRow, kSkillTableRow, kMonsterTableRow, kMineralVeinRow, kWordFilterRow})
    {
        install.Write(Format("Samples/Row%d%d.gsf", row.group, row.row),
                      PackContainer(AsBytes(text), row, AsBytes("Sample container")));
    }
});

const Recipe kOctree([](CInstall& install) {
    // A floor that spans four leaves, and a ramp in one of them.
    constexpr OctreeCorners kTriangles[] = {
        {{{0, 0, 0}, {0, 0, 400}, {400, 0, 400}}},
        {{{0, 0, 0}, {400, 0, 400}, {400, 0, 0}}},
        {{{50, 0, 50}, {50, 100, 150}, {150, 100, 150}}},
    };
    install.Write("Samples/TwoLevels.oct", WriteOctreeFile(kTriangles, 2));
});
} // namespace
} // namespace sample
