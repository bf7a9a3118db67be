#pragma once

// Tab 0 of the castle management window: the castle's name, grade and territory, its grade counter and its gold.

#include <cstdint>
#include <string>

class CCastle;
class CGUIDialog;

class CCastleStatusPanel
{
public:
    explicit CCastleStatusPanel(CGUIDialog& window) : m_window(window) {}

    void SetCastle(uint32_t castleId) { m_castleId = castleId; }
    /// Every frame while the panel is shown; keeps the last texts while the castle is unknown.
    void Refresh();

    /// "grade name, castle name, (+level)".
    static std::string CastleLine(const CCastle& castle);

private:
    CGUIDialog& m_window;
    uint32_t m_castleId = 0;
};
