/*
 * Routes requests to one cache per resource kind. Init() creates the caches; until then Get()
 * returns null and Release() does nothing. ReleaseAll() raises a generation counter shared by the
 * whole class, and ResourceRef compares it with its own copy to learn that its pointer is dead.
 * The destructor goes the same way, so a reference that outlives the registry does not call into
 * it.
 */
#include "client/engine/graphics/resource/ResourceRegistry.h"

CResourceRegistry::CResourceRegistry(CResourceFactory& factory) : m_factory(factory)
{
    s_instance = this;
}

CResourceRegistry::~CResourceRegistry()
{
    ReleaseAll();
    if (s_instance == this)
        s_instance = nullptr;
}

void CResourceRegistry::Init()
{
    // Goes first so that the generation rises before clear() destroys the caches.
    ReleaseAll();
    m_caches.clear();
    // The first `kind` is the map's key, the second an argument for the cache's constructor.
    for (const ResourceKind kind : {ResourceKind::Texture, ResourceKind::Mesh, ResourceKind::Octree})
        m_caches.try_emplace(kind, kind, m_factory);
}

CFileResource* CResourceRegistry::Get(ResourceKind kind, std::string_view name)
{
    CResourceCache* cache = FindCache(kind);
    return cache ? cache->Get(name) : nullptr;
}

void CResourceRegistry::Release(ResourceKind kind, std::string_view name)
{
    if (CResourceCache* cache = FindCache(kind))
        cache->Release(name);
}

void CResourceRegistry::Update()
{
    for (auto& [kind, cache] : m_caches)
        cache.Update();
}

void CResourceRegistry::BeginSyncLoad(ResourceKind kind)
{
    if (CResourceCache* cache = FindCache(kind))
        cache->BeginSyncLoad();
}

void CResourceRegistry::EndSyncLoad(ResourceKind kind)
{
    if (CResourceCache* cache = FindCache(kind))
        cache->EndSyncLoad();
}

void CResourceRegistry::ReleaseAll()
{
    // First, because the meshes that are destroyed here still refer to textures that are gone by then.
    ++s_generation;
    for (auto& [kind, cache] : m_caches)
        cache.ReleaseAll();
}

size_t CResourceRegistry::GetCount(ResourceKind kind) const
{
    const auto found = m_caches.find(kind);
    return found != m_caches.end() ? found->second.GetCount() : 0;
}

CResourceCache* CResourceRegistry::FindCache(ResourceKind kind)
{
    const auto found = m_caches.find(kind);
    return found != m_caches.end() ? &found->second : nullptr;
}
