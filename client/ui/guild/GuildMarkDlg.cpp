/*
 * Lists the bitmaps of the mark folder, previews the chosen one and sends its pixels as the
 * guild's new mark. Showing the window scans the folder into m_entries and the list box in the
 * same order, so a row number is also an index into m_entries; ShowPreview and SendMark rely on
 * that. Each entry owns the sprite the preview icon points to, so the icon has to be cleared
 * before the entries go. The guild id goes out with the mark, so SetGuildId has to come before
 * sending.
 */
#include "client/ui/guild/GuildMarkDlg.h"

#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/GuildTable.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/ui/guild/GuildWindowSupport.h"
#include "common/base/Format.h"

#include <windows.h>

namespace
{
using Control = CGuildMarkDlg::Control;

enum Text
{
    NoMarks = 1130,
    MarkRefused = 1131,
    NothingSelected = 2791,
};

constexpr WindowLayout kLayout = {.size = {256, 265}, .frameType = 1, .centred = true};
constexpr GUIPoint kPreviewAt = {197, 65};

constexpr BodyMark kMarks[] = {
    Box({22, 38}, {148, 184}),
    Box({192, 46}, {28, 22}),
};

constexpr ControlLayout kControls[] = {
    Label({9, 18}, 2079),
    ListBox(Control::Files, {24, 55}, {144, 180}),
    IconLabel(Control::Preview, kPreviewAt, {18, 12}),
    Button(Control::Send, {114, 238}, 3, 125),
    Button(Control::Cancel, {182, 238}, 3, 126),
};

std::string MarkFolder()
{
    std::string root = GetDataPaths().RootPath;
    if (!root.empty() && root.back() != '\\')
        root += '\\';
    return root + "GuildBMP\\";
}
} // namespace

// Defined here because the header only forward-declares CTexture and CSpriteRecord, and unique_ptr
// needs the complete types to delete them.
CGuildMarkDlg::Entry::Entry() = default;
CGuildMarkDlg::Entry::~Entry() = default;

CGuildMarkDlg::CGuildMarkDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
}

CGuildMarkDlg::~CGuildMarkDlg()
{
    // The entries are destroyed after this body but before the base class, so the icon lets go of
    // its sprite first.
    Get<CGUIIconLabel>(Control::Preview).ClearIcon();
}

const CSpriteRecord* CGuildMarkDlg::GetPreview() const
{
    return Get<CGUIIconLabel>(Control::Preview).GetIcon();
}

void CGuildMarkDlg::FreeEntries()
{
    Get<CGUIIconLabel>(Control::Preview).ClearIcon();
    Get<CGUIListBox>(Control::Files).Clear();
    m_entries.clear();
}

void CGuildMarkDlg::Show(bool visible)
{
    // Both are worked out before the base call changes the visibility, so showing a visible window
    // again does not rescan.
    const bool showing = visible && !IsVisible();
    const bool hiding = !visible && IsVisible();
    CGUIDialog::Show(visible);
    if (hiding)
        FreeEntries();
    if (!showing)
        return;
    FreeEntries();
    if (!ScanMarks())
    {
        CGUIDialog::Show(false);
        return;
    }
    auto& files = Get<CGUIListBox>(Control::Files);
    if (files.GetRowCount() > 0)
    {
        files.SetSelectedRow(0);
        ShowPreview();
    }
}

bool CGuildMarkDlg::ScanMarks()
{
    const std::string folder = MarkFolder();
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + "*.BMP").c_str(), &found);
    // A missing folder ends here too, not just one without bitmaps.
    if (search == INVALID_HANDLE_VALUE)
    {
        guildui::ShowNotice(TableText(Text::NoMarks));
        return false;
    }
    auto& files = Get<CGUIListBox>(Control::Files);
    do
    {
        // In a do-while, continue jumps to the FindNextFileA condition, so a skipped file still
        // advances the search.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        auto entry = std::make_unique<Entry>();
        entry->fileName = found.cFileName;
        GuildMarkImage mark;
        if (!entry->helper.LoadBitmap(folder + entry->fileName, mark))
        {
            guildui::ShowNotice(Format(TableText(Text::MarkRefused), entry->fileName));
            continue;
        }
        // The row is added only once the bitmap has loaded, and nothing below skips the push_back,
        // which keeps rows and entries in step.
        files.AddRow(entry->fileName, ControlLayout::kWhite, ControlLayout::kWhite);
        entry->texture = std::make_unique<CTexture>();
        entry->texture->CreateEmpty(kGuildMarkTextureWidth, kGuildMarkTextureHeight, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED);
        if (entry->texture->GetTexture())
            entry->texture->FillTexture16(kGuildMarkWidth, kGuildMarkHeight, GuildMarkBlock(mark));
        entry->sprite = std::make_unique<CSpriteRecord>();
        entry->sprite->Set(kPreviewAt.x, kPreviewAt.y, 0, 0, static_cast<int>(kGuildMarkWidth),
                           static_cast<int>(kGuildMarkHeight), entry->texture.get());
        m_entries.push_back(std::move(entry));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Also true when every bitmap was refused; the window then stays open with an empty list.
    return true;
}

void CGuildMarkDlg::ShowPreview()
{
    const int row = Get<CGUIListBox>(Control::Files).GetSelectedRow();
    if (row >= 0 && static_cast<size_t>(row) < m_entries.size())
        Get<CGUIIconLabel>(Control::Preview).SetIcon(m_entries[static_cast<size_t>(row)]->sprite.get());
}

void CGuildMarkDlg::SendMark()
{
    if (m_entries.empty())
        return;
    const int row = Get<CGUIListBox>(Control::Files).GetSelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= m_entries.size())
        return guildui::ShowNotice(TableText(Text::NothingSelected));
    // Show(false) frees the entries, so the mark has to be handed over before the window closes.
    SendCharGuildMark(GuildLink(), OwnCharacterId(), m_guildId, m_entries[static_cast<size_t>(row)]->helper.GetMark());
    Show(false);
}

void CGuildMarkDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Send))
        SendMark();
    else if (event.Is(Control::Cancel))
        Show(false);
    else if (event.Is(Control::Files))
        ShowPreview();
}
