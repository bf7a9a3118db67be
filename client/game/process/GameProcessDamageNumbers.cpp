// The floating numbers over the creatures.

#include "client/core/GameData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/process/CharacterOverlay.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/OverlayPainter.h"

#include <algorithm>

namespace
{
/// The rows of a number's small digits at their full size, from the point that they are drawn at.
constexpr int kNumberRows = 23;
} // namespace

int NumbersStart(const std::optional<GUIRect>& shown, int y)
{
    const int top = shown ? std::min(shown->top, y) : y;
    return shown ? top - kNumberRows : top;
}

void CGameProcess::DrawDamageNumbers(IDirect3DDevice8* device, TAVCreature& creature, const CharacterOverlay& overlay,
                                     bool hostile)
{
    if (m_overlayPainter.IsMeasuring())
        return;
    std::optional<GUIRect> shown = m_overlayRoom;
    if (m_wordsRoom)
        AddRoom(shown, *m_wordsRoom);
    if (CDamageNumber* numbers = creature.GetDamageNumbers())
        numbers->Render(device, GetGameData().display.interfaceHidden, static_cast<float>(overlay.anchorX),
                        static_cast<float>(NumbersStart(shown, overlay.y)), hostile ? 1 : 0, &m_numberPlaces);
}
