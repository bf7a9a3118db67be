#pragma once

// The mini map: the ground around the player as nine world tiles seen through a round mask, a mark for every
// creature the player may see, quest marks over NPCs, the player's arrow and coordinates.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"
#include "client/ui/minimap/MiniMapView.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CTexture;
struct CSpriteRecord;

class CMiniMapDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Close = 0,
        Size = 1,
        ZoomIn = 2,
        ZoomOut = 3,
        Coordinates = 4,
    };

    /// Builds the window at (x, y) in the given size mode (any value but 1 and 2 is mode 0).
    CMiniMapDlg(int x, int y, int sizeMode);
    ~CMiniMapDlg() override;

    /// -1 advances 0 -> 1 -> 2 -> 0; 1 and 2 select those modes, anything else mode 0.
    void SetSizeMode(int mode);
    int GetSizeMode() const { return m_sizeMode; }
    void ZoomIn();
    void ZoomOut();
    int GetZoom() const { return m_zoom; }

    /// Loads the nine tiles around the player's creature, dropping those held before; nothing without a player.
    void LoadTiles();
    /// Drops every loaded tile from the texture cache and forgets which tile was loaded.
    void UnloadTiles();
    /// The player's tile that the nine tiles were loaded for; empty before the first load and after an unload.
    std::optional<MiniMap::Tile> GetLoadedTile() const { return m_loadedTile; }
    const CTexture& GetTileTexture(int slot) const { return *m_tiles[static_cast<size_t>(slot)]; }

    const CSpriteRecord& GetMarker(int index) const { return *m_markers[static_cast<size_t>(index)]; }
    const CTexture& GetMarkerTexture() const { return *m_markerTexture; }
    /// What the last draw put on the map, in draw order.
    const std::vector<MiniMap::Mark>& GetLastMarks() const { return m_marks; }
    const std::vector<MiniMap::QuestMark>& GetLastQuestMarks() const { return m_questMarks; }

    void Update(bool& handled, bool& over) override;
    void Render(int x, int y) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void RenderTiles(int x, int y);
    void CollectMarks(int x, int y);
    void DrawMarks(int x, int y);

    CHudSprites m_sprites;
    /// The frame of each size, cut when the size is first shown.
    std::array<CGUISprite*, 3> m_frames{};
    std::unique_ptr<CTexture> m_markerTexture;
    std::unique_ptr<CTexture> m_maskTexture;
    std::vector<std::unique_ptr<CSpriteRecord>> m_markers;
    std::array<std::unique_ptr<CTexture>, MiniMap::kTileSlots> m_tiles;
    std::optional<MiniMap::Tile> m_loadedTile;
    /// The figures that the coordinates label shows.
    std::optional<std::pair<int, int>> m_shownCoordinates;
    int m_zoom = MiniMap::kStartZoom;
    int m_sizeMode = 2;
    /// The creatures' ids, kept from frame to frame so that the list keeps its memory.
    std::vector<uint32_t> m_creatureIds;
    std::vector<MiniMap::Mark> m_marks;
    std::vector<MiniMap::QuestMark> m_questMarks;
};

/// The one mini map, null while there is none.
CMiniMapDlg* GetMiniMapDlg();
