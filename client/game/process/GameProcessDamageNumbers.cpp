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

void CGameProcess::DrawDamageNumbers(IDirect3DDevice8* device, TAVCreature& creature, const CharacterOverlay& overlay,
                                     bool hostile)
{
    // They start above the head, over the creature's own place: just clear above what it showed this frame of its name,
    // board, marks and words, or at its label point when it showed none, so that they climb away from them and never
    // through them.
    std::optional<GUIRect> shown = m_overlayRoom;
    if (m_wordsRoom)
        AddRoom(shown, *m_wordsRoom);
    const int top = shown ? std::min(shown->top, overlay.y) : overlay.y;
    const int start = shown ? top - kNumberRows : top;
    if (CDamageNumber* numbers = creature.GetDamageNumbers())
        numbers->Render(device, GetGameData().display.interfaceHidden, static_cast<float>(overlay.anchorX),
                        static_cast<float>(start), hostile ? 1 : 0, &m_numberPlaces);
}
