/*
 * Hands out shared resources by name and decides when idle ones are destroyed. Get either adds a
 * use to a known resource or creates one and starts its loading. Release puts a name in the
 * release order once its count reaches zero, and Update works through that order within a budget
 * that Request sets when the cache outgrows its limit.
 */
#include "client/engine/graphics/resource/ResourceCache.h"

#include "client/engine/graphics/resource/ResourceFactory.h"
#include "client/engine/graphics/resource/ResourceLoader.h"

#include <algorithm>
#include <utility>

CFileResource* CResourceCache::Get(std::string_view name)
{
    const auto found = m_resources.find(name);
    if (found == m_resources.end())
        return Request(name);

    // An idle resource taken up again is no longer waiting to be freed: its name leaves the release order, which would
    // otherwise gain a name at every release while the cache stays under its limit.
    if (found->second->GetUseCount() == 0)
        std::erase_if(m_released, [&](const std::string& released) { return released == name; });
    found->second->IncUseCount();
    return found->second;
}

CFileResource* CResourceCache::Request(std::string_view name)
{
    CFileResource* resource = m_factory.Create(m_kind);
    if (!resource)
        return nullptr;

    resource->SetName(name);
    resource->IncUseCount();
    // The key views the name stored in the resource, so SetName must come first and the name must
    // not change while the entry exists.
    m_resources.emplace(resource->GetName(), resource);
    // The excess becomes the budget: with 73 resources and a limit of 70 it is 3.
    if (m_resources.size() > kLimit)
        m_purgeBudget = m_resources.size() - kLimit;

    if (CResourceLoader* loader = CResourceLoader::GetInstance())
    {
        if (m_syncLoadCredit > 0)
            CResourceLoader::LoadNow(*resource);
        else
            loader->Push(*resource);
    }
    return resource;
}

void CResourceCache::Release(std::string_view name)
{
    if (const auto found = m_resources.find(name); found != m_resources.end() && found->second->DecUseCount() == 0)
        m_released.emplace_back(name);
}

void CResourceCache::Update()
{
    // A budget of 12 is spent as 5, 5 and 2 over three updates.
    const size_t records = std::min(m_purgeBudget, kPurgedPerUpdate);
    m_purgeBudget -= records;
    Purge(records);
}

void CResourceCache::Purge(size_t records)
{
    // The count is of names examined, not of resources freed. A name that must wait goes to the
    // back and still uses up its turn, so the loop ends even if nothing can be freed.
    for (; records > 0 && !m_released.empty(); --records)
    {
        std::string name = std::move(m_released.front());
        m_released.pop_front();
        if (CanPurge(name))
            Remove(name);
        else
            m_released.push_back(std::move(name));
    }
}

bool CResourceCache::CanPurge(std::string_view name) const
{
    // One that is not loaded may be in a loader thread's hands.
    const auto found = m_resources.find(name);
    // A name no longer in the cache passes too, so that it drops out of the release order.
    return found == m_resources.end() || found->second->IsLoaded();
}

void CResourceCache::Remove(std::string_view name)
{
    const auto found = m_resources.find(name);
    if (found == m_resources.end() || found->second->GetUseCount() > 0)
        return;

    CFileResource* resource = found->second;
    // Erased before the resource is destroyed, because the key points into it.
    m_resources.erase(found);
    m_factory.Destroy(m_kind, resource);
}

void CResourceCache::EndSyncLoad()
{
    if (m_syncLoadCredit > 0)
        --m_syncLoadCredit;
}

void CResourceCache::ReleaseAll()
{
    for (const auto& [name, resource] : std::exchange(m_resources, {}))
        m_factory.Destroy(m_kind, resource);
}
