#pragma once

#include "client/engine/graphics/resource/ResourceRegistry.h"

#include <utility>

/// Owns one use of a registry resource. It may outlive the registry, and is empty from then on.
template <class Resource>
class ResourceRef
{
public:
    ResourceRef() = default;

    /// Asks the registry for the file; `Resource` must be the class of `kind`. Empty when there is no registry.
    ResourceRef(ResourceKind kind, std::string_view path) : m_kind(kind)
    {
        if (CResourceRegistry* registry = CResourceRegistry::GetInstance())
            m_resource = static_cast<Resource*>(registry->Get(kind, path));
    }

    ResourceRef(ResourceRef&& other) noexcept { Swap(other); }

    ResourceRef& operator=(ResourceRef&& other) noexcept
    {
        ResourceRef(std::move(other)).Swap(*this);
        return *this;
    }

    ~ResourceRef()
    {
        if (const Resource* resource = Get())
            CResourceRegistry::GetInstance()->Release(m_kind, resource->GetName());
    }

    void Reset() { ResourceRef().Swap(*this); }

    /// The resource, loaded or not; null when empty.
    Resource* Get() const { return m_generation == CResourceRegistry::GetGeneration() ? m_resource : nullptr; }

    /// The resource once it may be used, else null.
    Resource* GetLoaded() const
    {
        Resource* resource = Get();
        return resource && resource->IsLoaded() ? resource : nullptr;
    }

    Resource* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    void Swap(ResourceRef& other) noexcept
    {
        std::swap(m_resource, other.m_resource);
        std::swap(m_kind, other.m_kind);
        std::swap(m_generation, other.m_generation);
    }

    Resource* m_resource = nullptr;
    ResourceKind m_kind{};
    uint32_t m_generation = CResourceRegistry::GetGeneration();
};
