// The icon sheets of the items and skills, laid out by the tables: each icon a framed square of its own colour with
// the first letter of its name in its corner, and every skill sheet with a grey twin for the skills that cannot be
// used.

#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/gamedata/Tables.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

#include <map>
#include <memory>

namespace sample
{
namespace
{
constexpr int kSheetSize = 256;

using Sheets = std::map<std::string, std::unique_ptr<CCanvas>>;

CCanvas& SheetOf(Sheets& sheets, const std::string& name)
{
    std::unique_ptr<CCanvas>& sheet = sheets[name];
    if (!sheet)
        sheet = std::make_unique<CCanvas>(kSheetSize, kSheetSize, 0u);
    return *sheet;
}

/// A colour of its own for each identifier, bright enough to read white letters on.
uint32_t ColourOf(uint32_t id)
{
    const uint32_t hash = id * 2654435761u;
    return 0xFF000000u | (0x40 + (hash >> 8 & 0x7F)) << 16 | (0x40 + (hash >> 16 & 0x7F)) << 8 |
           (0x40 + (hash >> 24 & 0x7F));
}

uint32_t Grey(uint32_t colour)
{
    const uint32_t level = ((colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF)) / 3 / 2;
    return 0xFF000000u | level << 16 | level << 8 | level;
}

void PaintIcon(CCanvas& sheet, const IconRect& rect, std::string_view name, uint32_t colour)
{
    const Rect area{rect.left, rect.top, rect.right, rect.bottom};
    sheet.Fill(area, colour).Frame(area, 0xFF201810u);
    if (!name.empty())
        sheet.Text(area.left + 3, area.top + 2, name.substr(0, 1), 0xFFFFFFFFu);
}

const Recipe kIcons([](CInstall& install) {
    const CGameTableSet tables = ReadSampleTables(install);
    Sheets sheets;
    for (const auto& [id, item] : tables.items)
        PaintIcon(SheetOf(sheets, std::string(item.iconFile.View()) + ".dds"), item.iconRect, item.name, ColourOf(id));
    for (const auto& [id, skill] : tables.skills)
    {
        const SkillGradeInfo& grade = skill.grades[0];
        const std::string file(grade.iconFile.View());
        PaintIcon(SheetOf(sheets, file), grade.iconRect, grade.name, ColourOf(id));
        PaintIcon(SheetOf(sheets, "d" + file), grade.iconRect, grade.name, Grey(ColourOf(id)));
    }
    for (const auto& [name, sheet] : sheets)
        WriteTexture(install, "Interface\\item\\" + name, sheet->GetImage(), PixelFormat::A8R8G8B8, MipLevels::One);
});
} // namespace
} // namespace sample
