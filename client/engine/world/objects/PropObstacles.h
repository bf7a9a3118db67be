#pragma once

// The props as obstacles to a view's eye: each prop of the loaded sectors that bodies cannot pass counts as its box,
// turned and placed as it is drawn, grown on every side by a margin. A prop whose mesh has not loaded has no box yet
// and counts for nothing.

#include "client/engine/world/objects/SectorObjects.h"

#include <optional>

/// Props whose mesh name holds "ZXC", in either case, are walked through.
bool IsPassable(const CSectorObject& object);

/// How far along the segment, as a share of its length from `from`, it goes before it comes into a prop; 1 when it
/// comes into none. A prop that holds `from` itself is passed over, since no part of the segment keeps out of it.
float ShareBeforeProps(const CVector3& from, const CVector3& to, float margin);

/// The least height at which the point is above each prop that holds it and whose top is at most `reach` above the
/// point; none when no such prop holds it.
std::optional<float> HeightAboveProps(const CVector3& point, float margin, float reach);
