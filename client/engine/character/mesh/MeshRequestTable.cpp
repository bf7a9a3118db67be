/*
 * Keeps the two shared tables as function-local statics, each built on its first call.
 */
#include "client/engine/character/mesh/MeshRequestTable.h"

CY3DMeshRequestTable& MeshRequestTable()
{
    static CY3DMeshRequestTable table;
    return table;
}

CY3DResourceCache<CY3DTextureData>& TextureDataCache()
{
    static CY3DResourceCache<CY3DTextureData> cache;
    return cache;
}
