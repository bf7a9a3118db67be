#pragma once

#include <string>
#include <string_view>

/// Where the engine finds its files. Whether a folder ends with a backslash is fixed for each path and relied on by
/// its users: those marked "\" do.
struct DataPaths
{
    std::string InstallFolder;
    std::string RootPath; ///< "\"

    std::string CharacterDataPath; ///< "\"
    std::string CharacterTexPath;  ///< "\"
    std::string MeshTextureTablePath;
    std::string AnimationPackTablePath;
    std::string LODMeshTablePath;
    std::string TexturePieceTablePath;
    std::string AMeshTablePath;
    std::string CharacterTextureTablePath;

    std::string HousePath;    ///< "\"
    std::string ObjectPath;   ///< "\"
    std::string ObjectPath2;  ///< "\"
    std::string InstancePath; ///< "\"
    std::string GemPath;      ///< "\"
    std::string OctreePath;
    std::string LayerFogShaderPath;

    std::string NeoInterfacePath;
    std::string InterfaceTexturePath;
    std::string ObjectTexturePath;
    std::string FXTexturePath;
    std::string LightmapTexturePath;
    std::string EffectTexturePath; ///< "\"
    std::string UnShadowWideTexturePath;

    std::string EffectPath;          ///< "\"
    std::string EsfPath;             ///< "\"
    std::string SoundPath;           ///< "\"
    std::string SoundEffectSsndPath; ///< "\"
    std::string SoundEffectMsndPath; ///< "\"
    std::string BgmPath;             ///< "\"
    std::string AmbPath;             ///< "\"

    // Each zone load rewrites these.
    std::string NatureObjectPath; ///< "\"
    std::string NatureObjectTexturePath;
    std::string TerrainTexturePath;
    std::string WideTexturePath;
    std::string WeatherColorTablePath;
    std::string MapDataPath; ///< Empty until then.
};

/// The paths under an install folder, with the "LowTexture" folders unless `fullTextures`.
DataPaths MakeDataPaths(std::string_view installFolder, bool fullTextures);

/// Built-in defaults until `SetDataPaths` is called.
DataPaths& GetDataPaths();

/// Rebases the paths onto the install folder, with the "LowTexture" folders unless the render options ask for full
/// texture quality.
void SetDataPaths(std::string_view installFolder);
