#pragma once

// What the camp, castle and siege windows share: the own character, camp look-ups, the camp commands they send and
// the way they hold the mouse.

#include "client/net/protocol/CampPackets.h"
#include "client/ui/chat/ChatTypes.h"

#include <cstdint>
#include <string_view>

class CCampObject;
class CGUIWindow;
class CSlotItem;
class TAVCreature;
struct CharData;

namespace siegeui
{

/// The message-box style of a plain refusal: no buttons, gone by itself.
constexpr uint32_t kRefusalStyle = 0;

/// Null for a camp the client holds no record of.
CCampObject* FindCamp(uint32_t campId);
/// The creature of a camp, or null.
TAVCreature* CampCreature(uint32_t campId);
/// The character data of a camp's creature, or null.
CharData* CampCharData(uint32_t campId);
/// The second state byte of a camp's creature: the step of a mining camp or a world weapon; 0 when unknown.
uint8_t CampSubStage(uint32_t campId);

/// Camp command 171 with the own character's identifier.
bool SendCampCommand(uint32_t campId, uint32_t firstValue, uint32_t secondValue, CampCommand command);

void ShowRefusal(int text);
void PrintRefusal(int text);

/// The cursor inside the window counts as over it; any mouse button held or released there takes the mouse.
void HoldMouse(const CGUIWindow& window, bool& handled, bool& over);
/// True when the left button went down in this frame, not as a double click, inside the rectangle given from the
/// window's corner (edges included).
bool LeftPressIn(const CGUIWindow& window, int left, int top, int right, int bottom);
bool CursorIn(const CGUIWindow& window, int left, int top, int right, int bottom);
/// Draws the item's icon centred on a point given from the window's corner.
void DrawItemCentred(const CGUIWindow& window, CSlotItem& item, int centreX, int centreY);
/// Fills a rectangle given from the window's corner with alpha 128.
void FillMark(const CGUIWindow& window, int left, int top, int right, int bottom, uint32_t argb);
} // namespace siegeui
