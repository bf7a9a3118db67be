/*
 * Loads one guild mark from a bitmap file, tells the player why a parsed file was refused, and
 * keeps the accepted pixels for the mark window to send.
 */
#include "client/ui/guild/GuildMarkHelper.h"

#include "client/gamedata/guild/GuildMarkBitmap.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/guild/GuildWindowSupport.h"
#include "common/base/File.h"

#include <variant>

namespace
{
enum Text
{
    NotABitmap = 1220,
    WrongDepth = 1221,
    WrongSize = 1222,
};

/// Bitmaps are far smaller; anything larger is not a mark.
constexpr size_t kMaxBitmapSize = 64 * 1024;

} // namespace

bool CGuildMarkHelper::LoadBitmap(std::string_view path, GuildMarkImage& mark)
{
    const std::optional<Bytes> file = ReadWholeFile(path, kMaxBitmapSize);
    // Nothing is shown from here; CGuildMarkDlg::ScanMarks follows any false with its own notice
    // naming the file.
    if (!file)
        return false;
    const auto parsed = ParseGuildMarkBitmap(*file);
    if (const auto* error = std::get_if<GuildMarkBitmapError>(&parsed))
    {
        switch (*error)
        {
        case GuildMarkBitmapError::NotABitmap:
            guildui::ShowNotice(TableText(Text::NotABitmap));
            break;
        case GuildMarkBitmapError::WrongDepth:
            guildui::ShowNotice(TableText(Text::WrongDepth));
            break;
        case GuildMarkBitmapError::WrongSize:
            guildui::ShowNotice(TableText(Text::WrongSize));
            break;
        case GuildMarkBitmapError::Unreadable:
            break;
        }
        return false;
    }
    // Reached only after a successful parse, so a refused file leaves the stored mark, its size
    // and the caller's image as they were.
    m_mark = std::get<GuildMarkImage>(parsed);
    m_width = static_cast<int>(kGuildMarkWidth);
    m_height = static_cast<int>(kGuildMarkHeight);
    mark = m_mark;
    return true;
}
