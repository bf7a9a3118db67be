#pragma once

#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/graphics/texture/Texture.h"

#include <array>

class CHouseObject;
class CMeshObject;

/// The root of the 3D world.
// TODO(H): build the layer around the state that the terrain reads here.
class CSceneLayer
{
public:
    /// What the terrain follows: in the game world the camera script's eye while one plays, else as below.
    static CVector3 GetViewerPosition() { return GetPlayerPosition(); }
    /// The own character in the game world; the camera anywhere else, or without characters.
    static CVector3 GetPlayerPosition() { return CViewCamera::GetInstance().GetPosition(); }

    /// Whether something at that position gets `SceneLight` as its light 1.
    static bool IsInNightLight(const CVector3& position)
    {
        constexpr float kMargin = 100;
        const CVector3 light{SceneLight.Position.x, SceneLight.Position.y, SceneLight.Position.z};
        return NightLight && Vec3Distance(position, light) < SceneLight.Range + kMargin;
    }

    static inline float HourOfDay = 0;
    static inline bool NightLightSwitch = true;
    static inline bool NightLight = true;
    static inline D3DLIGHT8 SceneLight{};
    static inline int ShadowTextureSize = 256;
    static inline float ShadowDistance = 800;

    static inline bool InsideInnerHouse = false;
    static inline CHouseObject* InnerHouse = nullptr;

    static inline CTexture DetailTexture;
    static inline CTexture GrassTexture;
    static inline CTexture CloudTexture;
    static inline std::array<CTexture, 63> WaterTextures;
    static inline std::array<CMeshObject*, 30> TreeMeshes{};
    static inline std::array<CMeshObject*, 30> TreeLODMeshes{};
    static inline ComPtr<IDirect3DCubeTexture8> ReflectionCube;
};
