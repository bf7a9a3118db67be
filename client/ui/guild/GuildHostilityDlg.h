#pragma once

// The relations of the player's guild with other guilds: the two guilds that the server names at the top, and a
// paged list of guild names with their relation.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/GuildListPackets.h"

#include <cstdint>
#include <span>
#include <string_view>

class CGuildHostilityDlg : public CGUIDialog
{
public:
    enum class Control
    {
        List = 0,
        PrevPage = 1,
        NextPage = 2,
        FirstName = 3,
        SecondName = 4,
        Pages = 5,
    };

    static constexpr int kEntriesPerPage = 5;

    CGuildHostilityDlg();

    void SetGuildId(uint32_t id) { m_guildId = id; }
    /// Asks for the current page with the direction of the last arrow pressed.
    void Request();
    void PrevPage();
    void NextPage();
    /// Reply 213.
    void SetList(int page, int total, std::string_view firstName, std::string_view secondName,
                 std::span<const GuildHostilityRecord> entries);
    static int PageCount(int total);

    void Show(bool visible) override;

    int GetPage() const { return m_page; }
    int GetTotal() const { return m_total; }
    PageDirection GetDirection() const { return m_direction; }

protected:
    void OnControl(const ControlEvent& event) override;

private:
    uint32_t m_guildId = 0;
    int m_page = 1;
    int m_total = 0;
    PageDirection m_direction = PageDirection::None;
};
