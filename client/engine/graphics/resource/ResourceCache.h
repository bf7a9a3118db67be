#pragma once

#include "client/engine/graphics/resource/FileResource.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

class CResourceFactory;

/// The resources of one kind, by exact name.
///
/// Idle resources are kept for their next user. Only when a new one takes the cache over its limit are they freed, a
/// few per update, oldest release first.
class CResourceCache
{
public:
    static constexpr size_t kLimit = 70;
    static constexpr size_t kPurgedPerUpdate = 5;

    CResourceCache(ResourceKind kind, CResourceFactory& factory) : m_kind(kind), m_factory(factory) {}
    CResourceCache(const CResourceCache&) = delete;
    CResourceCache& operator=(const CResourceCache&) = delete;
    ~CResourceCache() { ReleaseAll(); }

    /// The resource of that name with one more use; a new one starts loading. Null when no object can be made.
    CFileResource* Get(std::string_view name);
    void Release(std::string_view name);
    void Update();

    /// While there have been more begins than ends, new resources load inside Get().
    void BeginSyncLoad() { ++m_syncLoadCredit; }
    void EndSyncLoad();

    /// Destroys every resource, in use or not.
    void ReleaseAll();

    size_t GetCount() const { return m_resources.size(); }

private:
    CFileResource* Request(std::string_view name);
    void Purge(size_t records);
    bool CanPurge(std::string_view name) const;
    void Remove(std::string_view name);

    const ResourceKind m_kind;
    CResourceFactory& m_factory;
    /// Each key views the name inside its resource.
    std::unordered_map<std::string_view, CFileResource*> m_resources;
    std::deque<std::string> m_released;
    size_t m_purgeBudget = 0;
    int m_syncLoadCredit = 0;
};
