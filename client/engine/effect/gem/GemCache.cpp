/*
 * Hands out shared effect meshes by path through a linear search, and drops at most one unused
 * mesh before adding another.
 */
#include "client/engine/effect/gem/GemCache.h"

#include <algorithm>

namespace
{
/// A soft limit: meshes in use stay.
constexpr size_t kPurgeAbove = 60;
} // namespace

std::shared_ptr<CGemObject> CGemCache::Get(const std::string& path, bool lit)
{
    if (const auto found = std::ranges::find(m_meshes, path, &CGemObject::GetFileName); found != m_meshes.end())
        return *found;

    if (m_meshes.size() > kPurgeAbove)
        PurgeOneMesh();
    const auto mesh = m_meshes.emplace_back(std::make_shared<CGemObject>());
    // Loading builds the normals, so `lit` must be in place first.
    mesh->Settings().lit = lit;
    mesh->Load(path, false);
    return mesh;
}

void CGemCache::PurgeOneMesh()
{
    // A count of 1 means that just the cache holds the mesh.
    const auto unused = std::ranges::find_if(m_meshes, [](const auto& mesh) { return mesh.use_count() == 1; });
    if (unused != m_meshes.end())
        m_meshes.erase(unused);
}
