#pragma once

#include "common/base/math/Matrix.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <optional>

/// One side of the view pyramid, in world space.
struct FrustumPlane
{
    CVector3 point;
    CVector3 normal; ///< Of unit length, pointing into the view.

    /// Positive on the inner side.
    float DistanceTo(const CVector3& position) const { return Vec3Dot(position - point, normal); }
};

/// How far below the point that the game camera looks at, 150 above a standing character's feet, the points of him that
/// it keeps in sight lie: that point, his knees and his feet. What stands low enough for the line to his knees to pass
/// over it still hides his feet.
inline constexpr float kBodyBelowLookAt[] = {0.0f, 100.0f, 140.0f};

/// The world's viewpoint. Its position, angles and side planes always describe its view matrix. There is no near or
/// far plane: nothing is culled for its distance. Main thread only.
class CViewCamera
{
public:
    enum Side
    {
        kTop,
        kBottom,
        kLeft,
        kRight,
        kSideCount,
    };

    /// The one camera that everything is drawn and culled with.
    static CViewCamera& GetInstance();

    /// `aspect` is the screen's height over its width; `fieldOfView` is vertical, in radians.
    void Init(float aspect, float fieldOfView, float nearDistance, float farDistance);

    /// Up is always (0, 1, 0).
    void LookAt(const CVector3& eye, const CVector3& target);
    void SetViewMatrix(const CMatrix& view);
    /// Places the camera by its own world transform, whose translation is the eye.
    void SetInverseViewMatrix(const CMatrix& inverseView);
    /// Moves the eye and keeps the heading.
    void SetPosition(const CVector3& eye);

    /// The point that the view looks at and keeps in sight, given by the game camera after its view; what stands
    /// between the eye and it may be left out of the picture. Every change of the view forgets it.
    void SetLookAtPoint(const CVector3& point) { m_lookAtPoint = point; }
    const std::optional<CVector3>& GetLookAtPoint() const { return m_lookAtPoint; }

    const CMatrix& GetViewMatrix() const { return m_view; }
    const CMatrix& GetInverseViewMatrix() const { return m_inverseView; }
    const CVector3& GetPosition() const { return m_position; }
    CVector3 GetDirection() const;
    CVector3 GetUpVector() const;

    /// Radians from +z toward +x.
    float GetYaw() const;
    /// Radians; positive when looking down.
    float GetPitch() const;

    float GetAspect() const { return m_aspect; }
    float GetFieldOfView() const { return m_fieldOfView; }
    float GetNearDistance() const { return m_nearDistance; }
    float GetFarDistance() const { return m_farDistance; }
    void SetFarDistance(float distance) { m_farDistance = distance; }

    const std::array<FrustumPlane, kSideCount>& GetPlanes() const { return m_planes; }

    /// False only when the sphere is wholly outside one of the planes; touching it counts as inside.
    bool IsSphereVisible(const CVector3& center, float radius) const;
    /// False when no corner of the world-space box is strictly inside one of the planes.
    bool IsBoxVisible(const CVector3& minimum, const CVector3& maximum) const;

private:
    void UpdateFrustum();

    CMatrix m_view;
    CMatrix m_inverseView;
    CVector3 m_position{};
    std::optional<CVector3> m_lookAtPoint;
    std::array<FrustumPlane, kSideCount> m_planes{};
    float m_aspect = 1;
    float m_fieldOfView = 1;
    float m_nearDistance = 0;
    float m_farDistance = 1;
};
