#pragma once

#include "client/engine/graphics/resource/ResourceCreator.h"

#include <map>
#include <memory>

/// Makes resource objects by kind. Main thread only; it outlives the registry that uses it.
class CResourceFactory
{
public:
    /// Registers the kinds of this layer: textures and meshes. The world registers its octrees.
    void Init();

    /// Makes `Resource` the class of `kind`, unless the kind has one already.
    template <class Resource>
    void Register(ResourceKind kind)
    {
        m_creators.try_emplace(kind, std::make_unique<CPooledResourceCreator<Resource>>());
    }

    /// Null when the kind has no class or memory has run out.
    CFileResource* Create(ResourceKind kind);
    void Destroy(ResourceKind kind, CFileResource* resource);

    /// Forgets every kind and destroys the objects that are still out.
    void DeleteCreators() { m_creators.clear(); }

private:
    std::map<ResourceKind, std::unique_ptr<CResourceCreator>> m_creators;
};
