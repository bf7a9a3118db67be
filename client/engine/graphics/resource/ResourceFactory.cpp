#include "client/engine/graphics/resource/ResourceFactory.h"

#include "common/platform/SystemBox.h"
#include "common/platform/Win32.h"

CFileResource* CResourceFactory::Create(ResourceKind kind)
{
    const auto creator = m_creators.find(kind);
    if (creator == m_creators.end())
        return nullptr;

    CFileResource* resource = creator->second->Create();
    if (!resource)
        ShowSystemBox("tt", "tt", MB_OK);
    return resource;
}

void CResourceFactory::Destroy(ResourceKind kind, CFileResource* resource)
{
    if (const auto creator = m_creators.find(kind); resource && creator != m_creators.end())
        creator->second->Destroy(resource);
}
