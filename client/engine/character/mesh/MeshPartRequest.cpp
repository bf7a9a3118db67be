/*
 * Parses a skin part file in one go and keeps the result with its largest bone index.
 */
#include "client/engine/character/mesh/MeshPartRequest.h"

#include "client/engine/character/mesh/Skinning.h"

bool CY3DMeshPartRequest::Load(CFileBuffer& file)
{
    std::optional<SkinPartFile> part = ReadSkinPartFile(file.Data());
    if (!part)
        return false;
    // Read before the move, which takes the vertices out of `part`.
    m_lastBone = FindLastBone(part->vertices);
    m_part = std::move(*part);
    return true;
}
