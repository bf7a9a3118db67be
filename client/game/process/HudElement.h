#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/game/process/SlotTooltipList.h"
#include "client/game/process/StatueColumn.h"
#include "client/gui/sprite/SpriteRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTexture;

/// What a HUD element needs of the frame that draws it.
struct HudFrame
{
    int screenWidth = 800;
    int screenHeight = 600;
    /// Ticks of the 500-per-second game timer in this frame.
    int gameTicks = 0;
};

/// A piece of the screen that the game process draws itself rather than as a window.
class CHudElementBase
{
public:
    CHudElementBase() = default;
    CHudElementBase(const CHudElementBase&) = delete;
    CHudElementBase& operator=(const CHudElementBase&) = delete;
    virtual ~CHudElementBase();

    virtual void Build(int x, int y) = 0;
    virtual void Reserved() = 0;
    /// Runs only while the element is active; answers 1 when it ran.
    virtual int Update(int* mouseTaken, int* inputTaken) = 0;
    virtual bool SetActive(bool active) = 0;
    virtual void Render(IDirect3DDevice8* device, const HudFrame& frame) = 0;

    bool IsActive() const { return m_active; }

protected:
    std::vector<std::unique_ptr<CSpriteRecord>> m_sprites;
    CSlotTooltipList m_tooltips;
    uint8_t m_alpha = 255;
    bool m_active = true;
};

/// The war-statue column at the right edge of the screen in the war zones: each statue's stage and side as an icon
/// that blinks after a change, its hit-point gauge, and the two figures of the war below.
class CHudElement final : public CHudElementBase
{
public:
    static constexpr int kIconSprites = StatueColumn::kStatues * StatueColumn::kIconsPerStatue;

    /// The icons come from the first world texture and the gauges from the second.
    CHudElement(const CTexture* icons, const CTexture* gauges, int screenWidth);

    /// The game process passes a place that the panel does not use: it stands at the screen's right edge.
    void Build(int x, int y) override;
    void Reserved() override {}
    int Update(int* mouseTaken, int* inputTaken) override;
    bool SetActive(bool active) override;
    void Render(IDirect3DDevice8* device, const HudFrame& frame) override;

    /// The statue news of the war zone. A statue index above 2 is ignored. A non-zero currency value goes to the
    /// own character first; without one the news is dropped entirely.
    void SetStatueState(uint8_t statue, uint16_t kind, uint8_t side, uint16_t hitPoints, uint32_t currency,
                        uint16_t firstFigure, uint16_t secondFigure);

    const StatueColumn& GetColumn() const { return m_column; }
    const CSpriteRecord& GetSprite(int index) const { return *m_sprites.at(index); }

private:
    const CTexture* m_icons;
    const CTexture* m_gauges;
    int m_screenWidth;
    StatueColumn m_column;
};
