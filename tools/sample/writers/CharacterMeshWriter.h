#pragma once

#include "client/engine/character/format/AttachmentMeshFile.h"
#include "client/engine/character/format/RawTexture.h"
#include "client/engine/character/format/SkinPartFile.h"

namespace sample
{
/// The file of one outfit piece's mesh.
Bytes WriteSkinPart(const SkinPartFile& part);
/// The file of a weapon's, shield's or other mounted mesh.
Bytes WriteAttachmentMesh(const AttachmentMeshFile& mesh);
/// The file of one outfit piece's picture, for skins that share one texture; every level must be filled.
Bytes WriteRawTexture(const RawTexture& texture);
} // namespace sample
