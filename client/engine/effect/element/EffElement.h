#pragma once

#include "client/engine/effect/EffectStates.h"
#include "client/engine/graphics/texture/Texture.h"
#include "common/base/math/Quaternion.h"

#include <optional>

/// What an effect object tells all of its elements.
struct EffectContext
{
    CVector3 position;
    std::optional<CQuaternion> rotation;
    CVector3 scale{1, 1, 1}; ///< Only meshes use y and z.
    const CMatrix* viewMatrix = nullptr;

    float currentFrame = 0;
    float frameStep = 0;
    bool loop = false;

    /// Otherwise the effect only keeps time: it has no textures and draws nothing.
    bool visible = true;
    /// Meshes are lit by the scene.
    bool marked = false;
    /// Meshes switch the depth test as their nodes ask.
    bool playerOwned = true;
    /// The scale also applies to how particles are emitted.
    bool attached = false;
    /// The projectile has arrived, so no more particles are emitted.
    bool arrived = false;

    CQuaternion Rotation() const { return rotation.value_or(CQuaternion()); }
    CMatrix WorldMatrix() const { return MatrixFromQuaternion(Rotation(), position); }
    CameraAxes Camera() const { return CameraAxes(*viewMatrix); }
};

/// One of the things that an effect object plays together.
class CEffElement
{
public:
    explicit CEffElement(const EffectContext& owner) : m_owner(owner) {}
    virtual ~CEffElement() = default;

    /// From the effect texture folder.
    void SetTexture(std::string_view name);

    /// False, when a track has no key, ends the whole effect.
    virtual bool Update(float frame) = 0;
    /// Draws what the last update made.
    virtual void Render(IDirect3DDevice8* device) = 0;
    /// Back to the state that construction left, for the effect to play again from its start; the memory, the
    /// texture and the mesh are kept.
    virtual void Restart() = 0;

protected:
    const EffectContext& m_owner;
    CTexture m_texture;
};
