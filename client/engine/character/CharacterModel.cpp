/*
 * Starts and shuts down the character library, whose caches, request tables and descriptions are
 * shared by the whole process. _Init first gives each cache its folder, then loads the grade
 * texture, the descriptions and the events that depend on those folders. ReleaseAll takes this
 * down again, dropping users of a resource before its owner. The data folder and device are kept
 * in one static record that the getters read.
 */
#include "client/engine/character/CharacterModel.h"

#include "client/engine/character/attachment/AttachmentObject.h"
#include "client/engine/character/attachment/GradeEffect.h"
#include "client/engine/character/core/AniHolder.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/core/ChrEventGenerator.h"
#include "client/engine/character/core/Descriptions.h"
#include "client/engine/character/core/ResourceCache.h"
#include "client/engine/character/mesh/MeshRequestTable.h"
#include "client/engine/character/RequestTable.h"
#include "client/engine/graphics/glow/GlowPass.h"
#include "client/engine/graphics/texture/TexturePool.h"
#include "common/base/Format.h"
#include "common/platform/RenderOption.h"
#include "common/platform/SystemBox.h"

namespace
{
struct LibraryState
{
    std::string dataFolder;
    IDirect3DDevice8* device = nullptr;
};

LibraryState& Library()
{
    static LibraryState state;
    return state;
}

// Always answers false, so that _Init can report and return in one statement.
bool Fail(std::string_view message)
{
    ShowSystemBox(message, "Y3D", MB_OK | MB_ICONWARNING);
    return false;
}

void ReportToBox(std::string_view message)
{
    ShowSystemBox(message, "");
}
} // namespace

bool CY3DCharacterModel::_Init(std::string_view dataFolder, IDirect3DDevice8* device)
{
    // One setting picks both the texture folder and, inverted, the last argument of InitGlow.
    const bool fullTextures = GetRenderOption().UsesFullTextures();
    const std::string folder(dataFolder);
    const std::string textureFolder = folder + (fullTextures ? "/Texture/" : "/LowTexture/");

    AnimationPackCache().SetFolder(folder + "/Ani/");
    MeshRequestTable().SetFolder(folder + "/Mesh/");
    AttachmentMeshCache().SetFolder(folder + "/AMesh/");
    TextureRequestTable().SetFolder(textureFolder);
    // The descriptions name the pictures of shared-texture skins as they name textures, without a folder.
    TextureDataCache().SetFolder(textureFolder);
    CTexturePool::Init(device, textureFolder);

    LibraryState& library = Library();
    library.device = device;
    InitGlow(device, !fullTextures);

    library.dataFolder = folder;
    // "Data" becomes "Data/", while "Data/" stays as it is. The test for an empty string comes
    // first because back() must not be called on one.
    if (library.dataFolder.empty() || (folder.back() != '/' && folder.back() != '\\'))
        library.dataFolder += '/';
    // The request path is built from the table's folder at this call, so SetFolder must have run.
    // The table keeps ownership of the request.
    const CTextureLoadRequest* const gradeTexture = TextureRequestTable().GetTexture("GradeEffect_gray.dds");
    if (!gradeTexture)
        return Fail("CY3DCharacterModel::_Init() error");
    CY3DGradeEffect::LoadTexture(gradeTexture);
    Y3DAniHolder::SetReporter(ReportToBox);

    // Reads from the stored data folder, which must be set by now. A failure from here on returns
    // without undoing the earlier steps.
    if (std::string error; !_BuildCMDSList(error, "*.GCMDS"))
        return Fail(Format("CY3DGeneralChrModel::_BuildCMDSList() Error: %s", error.c_str()));
    if (!CY3DChrEventGenerator::_Load(folder + "/ChrEvent.EDS"))
        return Fail("CY3DChrEventGenerator::_Load() error");
    return true;
}

// Depends on the folder that _Init stores, so it cannot find the descriptions before that.
bool CY3DCharacterModel::_BuildCMDSList(std::string& errorText, std::string_view pattern)
{
    return BuildDescriptionList(Library().dataFolder, pattern, errorText);
}

void CY3DCharacterModel::ReleaseAll()
{
    ReleaseGlow();
    // The grade effect was given a request owned by the texture table, so it lets go of it before
    // the table is cleared.
    CY3DGradeEffect::LoadTexture(nullptr);
    // Clear() stops the background loader and takes the requests off its queue before deleting
    // them.
    TextureRequestTable().Clear();
    AttachmentMeshCache().Clear();
    MeshRequestTable().Clear();
    AnimationPackCache().Clear();
    // GetDevice answers null from here on; the data folder keeps its value.
    Library().device = nullptr;
    CTexturePool::ReleaseAll();
    // The skins take their vertex and index buffers from the graphics base's pool, which frees them.
    CY3DChrEventGenerator::Release();
    DeleteDescriptions();
}

// Pointers handed out by FindDescription are invalid after this, as the map owns the descriptions.
void CY3DCharacterModel::DeleteDescriptions()
{
    DescriptionMap().clear();
}

const CY3DChrModelDesc* CY3DCharacterModel::FindDescription(Y3DId fileName)
{
    // Uses find() because operator[] would add an empty entry for an unknown id.
    const auto found = DescriptionMap().find(fileName);
    return found == DescriptionMap().end() ? nullptr : found->second.get();
}

const std::string& CY3DCharacterModel::GetDataFolder()
{
    return Library().dataFolder;
}

IDirect3DDevice8* CY3DCharacterModel::GetDevice()
{
    return Library().device;
}
