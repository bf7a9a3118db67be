/*
 * Maps a resource kind to the creator whose pool makes and takes back its objects. A kind without
 * a creator yields null.
 */
#include "client/engine/graphics/resource/ResourceFactory.h"

#include "client/engine/graphics/mesh/V3SMesh.h"
#include "client/engine/graphics/texture/ResourceTexture.h"
#include "common/platform/SystemBox.h"

void CResourceFactory::Init()
{
    Register<CResourceTexture>(ResourceKind::Texture);
    Register<CV3SMesh>(ResourceKind::Mesh);
}

CFileResource* CResourceFactory::Create(ResourceKind kind)
{
    const auto creator = m_creators.find(kind);
    if (creator == m_creators.end())
        return nullptr;

    CFileResource* resource = creator->second->Create();
    if (!resource)
        ShowSystemBox("tt", "tt");
    return resource;
}

void CResourceFactory::Destroy(ResourceKind kind, CFileResource* resource)
{
    // After DeleteCreators no creator is found and the call does nothing, as the pools have
    // already destroyed their objects.
    if (const auto creator = m_creators.find(kind); resource && creator != m_creators.end())
        creator->second->Destroy(resource);
}
