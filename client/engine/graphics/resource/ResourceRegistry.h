#pragma once

#include "client/engine/graphics/resource/ResourceCache.h"

#include <cstdint>
#include <map>

/// Shares the file resources by kind and name. One exists at a time; main thread only.
///
/// Each Get() is matched by a Release(), which ResourceRef does by itself. The resource stays valid in between, except
/// across ReleaseAll().
class CResourceRegistry
{
public:
    explicit CResourceRegistry(CResourceFactory& factory);
    ~CResourceRegistry();

    /// Null while there is no registry.
    static CResourceRegistry* GetInstance() { return s_instance; }

    /// Changes whenever all resources are destroyed, so that a holder can tell that its pointer is stale.
    static uint32_t GetGeneration() { return s_generation; }

    /// Starts afresh, with an empty cache for every kind.
    void Init();

    /// The resource with one more use; a new one starts loading. Null when the kind has no cache or no class.
    CFileResource* Get(ResourceKind kind, std::string_view name);
    void Release(ResourceKind kind, std::string_view name);

    /// Once per frame: frees a few idle resources of the kinds that have too many.
    void Update();

    /// While a kind has had more begins than ends, its new resources load inside Get().
    void BeginSyncLoad(ResourceKind kind);
    void EndSyncLoad(ResourceKind kind);

    /// Destroys every resource, in use or not. The resource loader must have been stopped.
    void ReleaseAll();

    /// How many resources of the kind exist, idle ones included.
    size_t GetCount(ResourceKind kind) const;

private:
    CResourceCache* FindCache(ResourceKind kind);

    static inline CResourceRegistry* s_instance = nullptr;
    static inline uint32_t s_generation = 0;

    CResourceFactory& m_factory;
    std::map<ResourceKind, CResourceCache> m_caches;
};
