/*
 * Picks stride and format for the two skin vertex layouts; pass both functions the same flag so
 * they agree.
 */
#include "client/engine/character/mesh/SkinVertices.h"

#include "common/platform/RenderOption.h"

bool UsesCharacterShaders()
{
    return GetRenderOption().characterShaders != 0;
}

UINT GetSkinVertexStride(bool shaders)
{
    return shaders ? sizeof(ShaderSkinVertex) : sizeof(NormalVertex);
}

DWORD GetSkinVertexFormat(bool shaders)
{
    return shaders ? ShaderSkinVertex::kFvf : NormalVertex::kFvf;
}
