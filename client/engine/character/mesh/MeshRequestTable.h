#pragma once

#include "client/engine/character/core/ResourceCache.h"
#include "client/engine/character/mesh/MeshPartRequest.h"
#include "client/engine/character/mesh/TextureData.h"
#include "client/engine/character/RequestTable.h"

/// Its folder is the data folder's "Mesh".
class CY3DMeshRequestTable : public CY3DRequestTable<CY3DMeshPartRequest>
{
public:
    /// The shared request of a part file, made and queued for the loader on first use.
    CY3DMeshPartRequest* GetMeshPart(std::string_view name) { return Get(name, 0); }
};

CY3DMeshRequestTable& MeshRequestTable();

using CY3DTextureDataHandle = CY3DResourceHandle<CY3DTextureData>;

/// Its folder is the character texture folder, as for textures.
CY3DResourceCache<CY3DTextureData>& TextureDataCache();
