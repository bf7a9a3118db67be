#pragma once

#include "client/engine/graphics/format/MeshBox.h"
#include "common/base/math/Matrix.h"

/// Base of everything that is placed in the world and culled against the view camera. It never draws.
/// A derived class that belongs to something, as a house does to its sector, keeps that pointer itself.
class CSceneObject
{
public:
    virtual ~CSceneObject() = default;

    /// Relative to the object's position.
    const MeshBox& GetBox() const { return m_box; }
    void SetBox(const MeshBox& box) { m_box = box; }

    /// Its translation is the position by which the object is culled.
    const CMatrix& GetWorldMatrix() const { return m_worldMatrix; }
    void SetWorldMatrix(const CMatrix& matrix) { m_worldMatrix = matrix; }
    CVector3 GetPosition() const { return m_worldMatrix.GetTranslation(); }

    /// The transform to hand to the device.
    const CMatrix& GetDrawMatrix() const { return m_drawMatrix; }
    void SetDrawMatrix(const CMatrix& matrix) { m_drawMatrix = matrix; }

    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

    /// Takes the distance to the farther of the box's two corners as the radius.
    void CalcRadius();

    /// Tests the bounding sphere.
    bool IsInFrustum() const;
    /// Tests the box, moved to the object's position but never rotated.
    bool IsBoxVisible() const;

private:
    MeshBox m_box{};
    CMatrix m_worldMatrix;
    CMatrix m_drawMatrix;
    float m_radius = 0;
};
