#pragma once

// The notices across the top of the screen. A notice of any length is wrapped into lines and grouped into pages of at
// most three lines; only the first page shows, for the notice's lifetime, and then the next one takes its place.
// A priority notice drops every ordinary page, the one on show included.

#include "common/base/SingleInstance.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace NoticeColour
{
constexpr uint32_t kWar = 0xFFD3DC2C;
constexpr uint32_t kNormal = 0xFFFFB400;
constexpr uint32_t kTip = 0xFF81FF81;
} // namespace NoticeColour

struct CNoticePage
{
    static constexpr size_t kLineLimit = 3;

    int32_t number = 0;
    uint32_t colour = 0;
    float lifetime = 0; ///< Milliseconds left; only the first page's runs.
    bool priority = false;
    std::vector<std::string> lines;
};

class CNoticeMgr : public CSingleInstance<CNoticeMgr>
{
public:
    static constexpr int kWideLineLimit = 471;   ///< After a double-byte character.
    static constexpr int kNarrowLineLimit = 475; ///< After a single-byte character.
    static constexpr int kBandWidth = 503;
    static constexpr int kLineHeight = 16;

    /// Plays the sound file of a page colour that has one, named relative to the data folder.
    using SoundPlayer = std::function<void(const std::string& file)>;

    CNoticeMgr();
    virtual ~CNoticeMgr();

    /// Adds the text as pages; 0 when there was nothing to add.
    int AddNotice(std::string_view text, uint32_t colour, float lifetime, bool priority);
    /// Runs the first page's lifetime, and plays the sound of a page that has just come first.
    void Update(float elapsedMilliseconds);
    /// False without pages; otherwise the first page's lines and colour.
    bool GetFrontPage(std::vector<std::string>& lines, uint32_t& colour) const;

    void SetSoundPlayer(SoundPlayer player) { m_playSound = std::move(player); }
    size_t GetPageCount() const { return m_pages.size(); }
    void Clear();
    /// Drops every page of that colour, the one on show included.
    void DropPagesOf(uint32_t colour);

    /// "Sound\NoticeWar.mnd", "Sound\NoticeNormal.mnd", or empty for a silent colour.
    static std::string_view SoundOf(uint32_t colour);
    /// The lines of a text as the notices wrap it, measured in the interface font when there is one.
    static std::vector<std::string> WrapLines(std::string_view text);

private:
    void DropOrdinaryPages();
    void PlayFrontSound();

    std::map<int32_t, CNoticePage> m_pages;
    SoundPlayer m_playSound;
    bool m_soundPending = false;
};

/// Plays the notices' sounds from the data folder, through the sound manager.
CNoticeMgr::SoundPlayer NoticeSoundsFrom(std::string dataFolder);
