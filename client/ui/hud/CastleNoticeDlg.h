#pragma once

// The notice that the player's guild holds the castle: it counts ten seconds down and hides itself.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <cstdint>
#include <string>
#include <string_view>

class CCastleNoticeDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Line1 = 1,
        Line2,
        Line3,
        Line4,
        Progress,
    };

    CCastleNoticeDlg();

    /// Restarts the countdown with the guild's name, as many of its 11 bytes as it holds.
    void SetNotice(std::string_view guildName);
    const std::string& GetGuildName() const { return m_guildName; }
    void Update(bool& handled, bool& over) override;
    void DrawBackground(CGUIObject* sender, const GUIRect& rect) override;

private:
    void HideCloseControl();
    void ShowCountdown(uint32_t elapsed);
    CHudSprites m_sprites;
    uint32_t m_arrival = 0;
    std::string m_guildName;
};
