#pragma once

#include "client/engine/effect/gem/GemObject.h"
#include "client/engine/world/format/ZoneRecords.h"

/// A GEM object that stands in the map and plays by itself, such as a windmill.
class CMapGemObject
{
public:
    explicit CMapGemObject(const CMapEffectObjectDesc& description);

    void Update(const CVector3& viewer) { m_gem.UpdateVisibility(m_gem.Settings().position, viewer); }
    void Render() { m_gem.Render(); }
    std::optional<MeshBox> GetDrawnBox() const { return m_gem.GetDrawnBox(); }
    CMatrix GetPlacement() const { return m_gem.GetPlacement(); }

private:
    CGemObject m_gem;
};
