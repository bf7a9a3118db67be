/*
 * Queues notices as numbered pages and times the one in front. AddNotice wraps a text into lines,
 * groups them into pages and stores these in m_pages under rising numbers, so the map's first
 * entry is the page on show. Update counts that page down, erases it when its time is up and plays
 * the sound of its successor. Adding or dropping pages plays nothing itself: it raises
 * m_soundPending when another page comes first, and the next Update plays the sound.
 */
#include "client/ui/notice/NoticeMgr.h"

#include "client/core/ClientApp.h"
#include "client/engine/sound/Sound.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/text/FontManager.h"
#include "common/base/File.h"

#include <cstdint>

namespace
{
/// Collects wrapped lines into pages of at most three.
class CPageBuilder
{
public:
    explicit CPageBuilder(std::vector<std::vector<std::string>>& pages) : m_pages(pages) {}

    void Append(std::string_view line)
    {
        // Seven lines give pages of 3, 3 and 1; a page is opened only when a line needs it, so
        // none is ever empty.
        if (m_pages.empty() || m_pages.back().size() >= CNoticePage::kLineLimit)
            m_pages.emplace_back();
        m_pages.back().emplace_back(line);
    }

private:
    // Held by reference, so the vector must outlive the builder.
    std::vector<std::vector<std::string>>& m_pages;
};
} // namespace

CNoticeMgr::CNoticeMgr()
{
    // The application's data folder, looked up when a sound plays, since the manager may be made before it is known.
    m_playSound = [](const std::string& file) {
        if (const CClientApp* app = FindClientApp())
            NoticeSoundsFrom(app->GetDataFolder())(file);
    };
}
CNoticeMgr::~CNoticeMgr() = default;

std::string_view CNoticeMgr::SoundOf(uint32_t colour)
{
    if (colour == NoticeColour::kWar)
        return "Sound\\NoticeWar.mnd";
    if (colour == NoticeColour::kNormal)
        return "Sound\\NoticeNormal.mnd";
    // Any other colour, kTip among them, is silent; PlayFrontSound takes the empty view as no
    // sound.
    return {};
}

// Walks the bytes once, with start and length marking the current line as a slice of the text. The
// width is tested after a character is added, so the one that reaches the limit stays on its line:
// at 470 pixels, an 8-pixel single-byte character makes 478, which is past 475, and the line
// closes with it.
std::vector<std::string> CNoticeMgr::WrapLines(std::string_view text)
{
    std::vector<std::string> lines;
    int width = 0;
    size_t start = 0;
    size_t length = 0;
    size_t i = 0;
    while (i < text.size())
    {
        const auto byte = static_cast<uint8_t>(text[i]);
        int limit = kNarrowLineLimit;
        size_t step = 1;
        if (byte >= 0x80)
        {
            // A lead byte without its second byte ends the text.
            if (i + 1 >= text.size())
                break;
            width += DrawnCharWidth(text.substr(i, 2));
            length += 2;
            step = 2;
            limit = kWideLineLimit;
        }
        else if (text[i] == kLineBreak)
        {
            // The break and the character after it belong to no line.
            lines.emplace_back(text.substr(start, length));
            // Skipping two bytes could pass the end when the break is the last one, so the
            // position is held at the text's size.
            i = std::min(text.size(), i + 2);
            start = i;
            length = 0;
            width = 0;
            continue;
        }
        else
        {
            width += DrawnCharWidth(text.substr(i, 1));
            length += 1;
        }
        i += step;
        if (width >= limit)
        {
            lines.emplace_back(text.substr(start, length));
            start = i;
            length = 0;
            width = 0;
        }
    }
    // The remainder becomes the last line; a text that ended exactly at a wrap or a break adds no
    // empty one.
    if (length > 0)
        lines.emplace_back(text.substr(start, length));
    return lines;
}

int CNoticeMgr::AddNotice(std::string_view text, uint32_t colour, float lifetime, bool priority)
{
    if (priority && !m_pages.empty())
        DropOrdinaryPages();

    std::vector<std::vector<std::string>> groups;
    CPageBuilder builder(groups);
    for (const std::string& line : WrapLines(text))
        builder.Append(line);
    if (groups.empty())
        return 0;

    // One above the highest number in use keeps new pages behind all waiting ones; an empty queue
    // starts again at 1.
    int32_t number = m_pages.empty() ? 1 : m_pages.rbegin()->first + 1;
    for (std::vector<std::string>& lines : groups)
    {
        // True at most for the notice's first page, since the map is filled from then on.
        if (m_pages.empty())
            m_soundPending = true;
        m_pages.emplace(number, CNoticePage{.number = number,
                                            .colour = colour,
                                            .lifetime = lifetime,
                                            .priority = priority,
                                            .lines = std::move(lines)});
        ++number;
    }
    return 1;
}

// Needs at least one page, as it reads the first entry. Priority pages stay, and the sound is due
// only if the removal brought a different one to the front.
void CNoticeMgr::DropOrdinaryPages()
{
    const int32_t firstBefore = m_pages.begin()->first;
    std::erase_if(m_pages, [](const auto& entry) { return !entry.second.priority; });
    if (!m_pages.empty() && m_pages.begin()->first != firstBefore)
        m_soundPending = true;
}

void CNoticeMgr::Update(float elapsedMilliseconds)
{
    if (m_pages.empty())
        return;
    if (m_soundPending)
    {
        // Lowered before playing, so that the sound is heard once for each change.
        m_soundPending = false;
        PlayFrontSound();
    }
    CNoticePage& front = m_pages.begin()->second;
    front.lifetime -= elapsedMilliseconds;
    if (front.lifetime > 0)
        return;
    // At most one page ends in a call, and time left over is not taken from the next page.
    m_pages.erase(m_pages.begin());
    if (!m_pages.empty())
        PlayFrontSound();
}

// Needs at least one page; both calls in Update are made with the queue filled.
void CNoticeMgr::PlayFrontSound()
{
    const std::string_view sound = SoundOf(m_pages.begin()->second.colour);
    if (!sound.empty() && m_playSound)
        m_playSound(std::string(sound));
}

bool CNoticeMgr::GetFrontPage(std::vector<std::string>& lines, uint32_t& colour) const
{
    if (m_pages.empty())
        return false;
    lines = m_pages.begin()->second.lines;
    colour = m_pages.begin()->second.colour;
    return true;
}

void CNoticeMgr::Clear()
{
    m_pages.clear();
    // Without this, a sound could stay due for a page that is gone.
    m_soundPending = false;
}

void CNoticeMgr::DropPagesOf(uint32_t colour)
{
    if (m_pages.empty())
        return;
    const int32_t firstBefore = m_pages.begin()->first;
    std::erase_if(m_pages, [colour](const auto& entry) { return entry.second.colour == colour; });
    if (!m_pages.empty() && m_pages.begin()->first != firstBefore)
        m_soundPending = true;
}

CNoticeMgr::SoundPlayer NoticeSoundsFrom(std::string dataFolder)
{
    constexpr size_t kBufferCount = 5;
    return [folder = std::move(dataFolder)](const std::string& file) {
        if (CSound* sound = CSoundMgr::GetInstance().GetSound(JoinPath(folder, file), kBufferCount))
            sound->Play();
    };
}
