/*
 * Turns the raw words of a map description into the settings of one gem object, then loads its
 * model and enables its meshes.
 */
#include "client/engine/effect/map/MapGemObject.h"

#include "client/engine/graphics/DataPaths.h"

CMapGemObject::CMapGemObject(const CMapEffectObjectDesc& description)
{
    const auto& a = description.a;
    const auto& b = description.b;
    // The flags in b hold when above zero. The distance a[1] takes effect only if b[0] is above
    // zero; otherwise no cull distance is set.
    m_gem.Settings() = {.position = description.position,
                        .angles = {a[4], a[5], a[6]},
                        .sourceBlend = D3DBLEND_ONE,
                        .destinationBlend = D3DBLEND_ZERO,
                        .lit = true,
                        .flat = b[1] > 0,
                        .looping = b[3] > 0,
                        .speed = a[0],
                        .minimumSpeed = a[2],
                        .maximumSpeed = a[3],
                        .randomizeOnRestart = b[2] > 0,
                        .cullDistance = b[0] > 0 ? std::optional(a[1]) : std::nullopt};
    m_gem.Load(GetDataPaths().GemPath + description.fileName);
    m_gem.EnableAllMeshes(true);
}
