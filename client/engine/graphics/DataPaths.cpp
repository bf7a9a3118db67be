#include "client/engine/graphics/DataPaths.h"

#include "common/platform/RenderOption.h"

namespace
{
constexpr std::string_view kDefaultInstallFolder = "c:\\ZE-Ruvazoz";

/// Stands for the folder of the chosen texture quality.
constexpr char kTextures = '*';

constexpr std::pair<std::string DataPaths::*, std::string_view> kPaths[] = {
    {&DataPaths::RootPath, ""},
    {&DataPaths::CharacterDataPath, "Character\\Data\\"},
    {&DataPaths::CharacterTexPath, "Character\\Data\\tex\\"},
    {&DataPaths::MeshTextureTablePath, "Character\\Data\\meshtex.htable"},
    {&DataPaths::AnimationPackTablePath, "Character\\Data\\ani\\APack.ntable"},
    {&DataPaths::LODMeshTablePath, "Character\\Data\\mesh\\LODMesh.ntable"},
    {&DataPaths::TexturePieceTablePath, "Character\\Data\\tex\\Texpiece.ntable"},
    {&DataPaths::AMeshTablePath, "Character\\Data\\Amesh\\amesh.ntable"},
    {&DataPaths::CharacterTextureTablePath, "Character\\Data\\*\\texture.ntable"},
    {&DataPaths::HousePath, "Objects\\House\\"},
    {&DataPaths::ObjectPath, "Objects\\Object\\"},
    {&DataPaths::NatureObjectPath, "Objects\\NatureObject\\"},
    {&DataPaths::ObjectPath2, "Objects\\Object\\"},
    {&DataPaths::InstancePath, "Objects\\Instance\\"},
    {&DataPaths::NeoInterfacePath, "Texture\\Interface\\NeoInterface"},
    {&DataPaths::TerrainTexturePath, "*\\Terrain"},
    {&DataPaths::ObjectTexturePath, "*\\Object"},
    {&DataPaths::NatureObjectTexturePath, "*\\NatureObject"},
    {&DataPaths::WideTexturePath, "*\\WideTexture"},
    {&DataPaths::InterfaceTexturePath, "*\\Interface"},
    {&DataPaths::FXTexturePath, "*\\FX"},
    {&DataPaths::LightmapTexturePath, "*\\Lightmap"},
    {&DataPaths::EffectTexturePath, "*\\Effect\\"},
    {&DataPaths::LayerFogShaderPath, "VertexShader\\LayerFog\\LayerFogTerrain.vsh"},
    {&DataPaths::WeatherColorTablePath, "WeatherColorTable.dat"},
    {&DataPaths::OctreePath, "Octree"},
    {&DataPaths::SoundPath, "Sound\\"},
    {&DataPaths::EffectPath, "Effect\\"},
    {&DataPaths::SoundEffectSsndPath, "Sound\\Effect\\Ssnd\\"},
    {&DataPaths::SoundEffectMsndPath, "Sound\\Effect\\Msnd\\"},
    {&DataPaths::EsfPath, "Effect\\Esf\\"},
    {&DataPaths::GemPath, "Objects\\Gem\\"},
    {&DataPaths::BgmPath, "SOUND\\Bgm\\"},
    {&DataPaths::AmbPath, "SOUND\\Amb\\"},
};
} // namespace

DataPaths MakeDataPaths(std::string_view installFolder, bool fullTextures)
{
    DataPaths paths;
    paths.InstallFolder = installFolder;
    paths.UnShadowWideTexturePath = std::string(kDefaultInstallFolder) + "\\Texture\\UnShadowWideTexture";
    for (const auto& [member, pattern] : kPaths)
    {
        std::string relative(pattern);
        if (const size_t place = relative.find(kTextures); place != std::string::npos)
            relative.replace(place, 1, fullTextures ? "Texture" : "LowTexture");
        paths.*member = paths.InstallFolder + '\\' + relative;
    }
    return paths;
}

DataPaths& GetDataPaths()
{
    static DataPaths paths = MakeDataPaths(kDefaultInstallFolder, true);
    return paths;
}

void SetDataPaths(std::string_view installFolder)
{
    GetDataPaths() = MakeDataPaths(installFolder, GetRenderOption().UsesFullTextures());
}
