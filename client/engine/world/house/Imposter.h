#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Vector3.h"

class CHouseObject;
class CSceneObject;

/// A small picture of a distant house, drawn in its place. It is taken anew when the view has turned by 60 degrees.
class CImposter
{
public:
    CImposter(int index, const CHouseObject& owner) : m_index(index), m_owner(owner) {}

    /// Takes the picture if it is stale and its turn has come; true when it did. Call it inside a scene.
    bool Update(IDirect3DDevice8* device, const CVector3& eye, const CVector3& target);
    /// Updates, and draws unless that took the picture.
    void Draw(IDirect3DDevice8* device, const CVector3& eye, const CVector3& target);

    int GetIndex() const { return m_index; }
    /// Its place on the page.
    D3DVIEWPORT8 GetViewport() const;

private:
    void TakePicture(IDirect3DDevice8* device, const CVector3& eye, const CVector3& target) const;
    void DrawQuad(IDirect3DDevice8* device) const;

    int m_index;
    const CHouseObject& m_owner;
    CVector3 m_direction; ///< Of the picture; zero while there is none.
};

/// The one texture page that holds all imposters' pictures, and its slots. Main thread only.
class CImposterCache
{
public:
    static constexpr int kSlotCount = 256;

    /// Needs the device. When it fails, imposters stay disabled.
    static bool Create();
    /// Must precede the device's end. Houses may outlive it.
    static void Destroy();
    static bool IsEnabled();

    /// Whether the object is far and small enough.
    static bool ShouldUse(float distance, const CSceneObject& object);

    /// The owner's imposter, which takes the slot that has been free longest on first use. Null when disabled or full.
    static CImposter* Alloc(const CHouseObject& owner);
    /// Gives up the owner's slot, if it has one.
    static void Free(const CHouseObject& owner);
};
