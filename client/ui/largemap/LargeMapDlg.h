#pragma once

// The large map: the zone's 512 x 512 picture with the targets of the chosen quest, the other party members in this
// zone and channel, the player's arrow and, in the battle-ground zones, the war marks.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CGUISprite;
class CTexture;
struct CSpriteRecord;
struct QuestEntry;

/// One entry of the war-message packet, as it comes, and how the window blinks it.
struct WarMark
{
    static constexpr size_t kEntrySize = 23;

    uint32_t key = 0;
    uint32_t objectId = 0;
    uint8_t kind = 0;
    uint8_t secondState = 0;
    uint8_t alert = 0;
    float x = 0;
    float y = 0;
    float z = 0;
    uint8_t alpha = 255;
    uint32_t stepTime = 0;
    uint8_t steps = 0;

    /// The battle-ground mark sprite (0-9) of its kind and flags, or -1 for a kind that draws nothing.
    int Sprite() const;
    bool Blinks() const;
    /// One blink step when more than 300 ms have passed since the last.
    void Step(uint32_t now);
};

/// A statue mark of zone 13, as the statue packet last set it.
struct StatueSlot
{
    uint16_t kind = 0;
    uint8_t state = 0;
};

class CLargeMapDlg : public CGUIDialog
{
public:
    static constexpr int kQuarters = 4;
    static constexpr int kStatueSlots = 3;
    static constexpr size_t kMaxRespawnButtons = 100;
    static constexpr int kChoices = 6;

    enum class Control
    {
        Tabs = 0,
        LargePanel = 100,
        ZonePanel = 101,
        Large1 = 110,
        Zone1 = 120,
        /// The large map panel's six respawn choices and their pictures, and its general respawn button.
        Choice0 = 130,
        ChoicePicture0 = 140,
        GeneralRespawn = 150,
        /// One button per offered respawn point, in list order.
        RespawnPoint0 = 200,
    };

    CLargeMapDlg();
    ~CLargeMapDlg() override;

    /// Panel 0 is the large map, 1 the zone map; every caller selects 0.
    void SelectPanel(int panel);
    /// Loads both panels' pictures of the current zone, except in zones 14 and 100.
    void ReloadZoneMap();
    /// The running quest whose targets are shown; null for none. The window keeps the quest's identifier, not the
    /// entry, since the status may drop its entries while the choice stands (a new link empties it).
    void SetQuest(const QuestEntry* quest);
    /// Takes one 23-byte entry of the war message under its key.
    void UpdateWarMark(uint32_t key, std::span<const uint8_t, WarMark::kEntrySize> entry);
    const std::map<uint32_t, WarMark>& GetWarMarks() const { return m_warMarks; }
    bool IsBattleGround() const { return m_battleGround != 0; }

    const CTexture& GetQuarter(int panel, int quarter) const;

    // The respawn choice of the large map panel: offered in zones 3 and 6 by the player's nation, and as the general
    // button alone in zones 10 and 13.
    void EnterPointSelect(int pointIndex);
    void HidePointSelect();
    void ResetPointSelect(int flag);
    int IsPointSelectActive() const { return m_pointSelect; }
    /// Slots 0-2; any other slot is ignored.
    void SetStatue(int slot, uint16_t kind, uint8_t state);
    const StatueSlot& GetStatue(int slot) const { return m_statues[static_cast<size_t>(slot)]; }

    // The respawn points that the server offers after death, one button each.
    void BuildRespawnButtons();
    void DeleteRespawnButtons();
    /// Deletes the buttons and forgets the respawn points.
    void ClearMarkers();
    size_t GetRespawnButtonCount() const { return m_respawnButtons; }
    void SetRespawnPointMode(int flag) { m_respawnPointMode = flag; }
    int GetRespawnPointMode() const { return m_respawnPointMode; }
    void SetKeepPoints(int flag) { m_keepPoints = flag; }
    int GetKeepPoints() const { return m_keepPoints; }

    void Show(bool visible) override;
    void Render(int x, int y) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void LoadQuarters(int panel, const char* pattern);
    void DrawQuestTargets(IDirect3DDevice8* device, int x, int y, int zone);
    void DrawPartyMembers(IDirect3DDevice8* device, int x, int y, int zone);
    void DrawPlayer(IDirect3DDevice8* device, int x, int y, int zone);
    void DrawWarMarks(IDirect3DDevice8* device, int x, int y, int zone);
    void DrawStatues(int x, int y);
    void DrawCastleIcons(int x, int y, int zone);
    void DrawCastleNames(int x, int y, int zone);
    void DrawRespawnButtons(int x, int y);
    void OnChoiceClick(int choice);
    void OnGeneralRespawnClick();
    void ShowChoices(int nation, bool visible);

    CHudSprites m_sprites;
    std::optional<uint16_t> m_questId;
    std::unique_ptr<CTexture> m_markerTexture;
    std::unique_ptr<CSpriteRecord> m_arrow;
    std::array<std::unique_ptr<CSpriteRecord>, 4> m_questIcons;
    std::unique_ptr<CSpriteRecord> m_partyMarker;
    std::array<std::array<std::unique_ptr<CTexture>, kQuarters>, 2> m_quarters;
    std::map<uint32_t, WarMark> m_warMarks;
    int m_battleGround = 1;
    int m_pointSelect = 0;
    std::array<StatueSlot, kStatueSlots> m_statues{};
    /// The three statue pictures and the attack mark.
    std::array<CGUISprite*, 4> m_statueSprites{};
    /// The castle objects' icons by nation 1-3, and the alert picture over them.
    std::array<CGUISprite*, 4> m_castleIcons{};
    size_t m_respawnButtons = 0;
    int m_respawnPointMode = 0;
    int m_keepPoints = 0;
    /// The battle-ground mark sprites, cut from the game process's first world texture when it is there.
    const CTexture* m_markTexture = nullptr;
    std::vector<std::unique_ptr<CSpriteRecord>> m_battleMarks;
};

CLargeMapDlg* GetLargeMapDlg();
