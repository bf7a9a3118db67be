#pragma once

// The guild mark window: the master picks one of the bitmaps of the mark folder, sees it, and sends it as the
// guild's new mark.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/GuildRecords.h"
#include "client/ui/guild/GuildMarkHelper.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSpriteRecord;
class CTexture;

class CGuildMarkDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Send = 0,
        Cancel = 1,
        Files = 2,
        Preview = 3,
    };

    CGuildMarkDlg();
    ~CGuildMarkDlg() override;

    void SetGuildId(uint32_t id) { m_guildId = id; }
    uint32_t GetGuildId() const { return m_guildId; }

    /// Showing loads every mark of the folder again; hiding frees them.
    void Show(bool visible) override;
    /// False when the folder holds no bitmap.
    bool ScanMarks();
    void ShowPreview();
    void SendMark();

    size_t GetEntryCount() const { return m_entries.size(); }
    const GuildMarkImage& GetEntryMark(size_t index) const { return m_entries.at(index)->helper.GetMark(); }
    const CSpriteRecord* GetPreview() const;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    struct Entry
    {
        Entry();
        ~Entry();

        std::string fileName;
        CGuildMarkHelper helper;
        std::unique_ptr<CTexture> texture;
        std::unique_ptr<CSpriteRecord> sprite;
    };

    void FreeEntries();

    std::vector<std::unique_ptr<Entry>> m_entries;
    uint32_t m_guildId = 0;
};
