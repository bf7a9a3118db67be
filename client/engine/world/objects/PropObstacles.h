#pragma once

// What stands solid in a view: each prop of the loaded sectors that bodies cannot pass, as its box turned and placed as
// it is drawn, and each placed effect that draws faces of its own, such as a banner's flag, as the box of the faces it
// draws now. The eye keeps out of them, grown on every side by a margin, and those in the way are left out of the
// picture. A prop whose mesh has not loaded has no box yet and counts for nothing.

#include "client/engine/world/objects/PlacedBox.h"
#include "client/engine/world/objects/SectorObjects.h"

#include <optional>

class CViewCamera;

/// Props whose mesh name holds "ZXC", in either case, are walked through.
bool IsPassable(const CSectorObject& object);

/// The prop's mesh box, placed as it is drawn.
PlacedBox PlacedBoxOf(const CSectorObject& object);

/// Whether the box holds the eye, or stands between it and the character that the view looks at, from his head down to
/// his feet: a fence, a stone or a flag there would hide the character.
bool IsInTheWay(const PlacedBox& placed, const CViewCamera& camera);

/// How far along the segment, as a share of its length from `from`, it goes before it comes into a solid box; 1 when
/// it comes into none. A box that holds `from` itself is passed over, since no part of the segment keeps out of it.
float ShareBeforeProps(const CVector3& from, const CVector3& to, float margin);

/// The least height at which the point is above each solid box that holds it and whose top is at most `reach` above
/// the point; none when no such box holds it.
std::optional<float> HeightAboveProps(const CVector3& point, float margin, float reach);
