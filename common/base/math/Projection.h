#pragma once

// View and projection matrices, all left-handed with depths from 0 to 1. Those ending in LH take their arguments as
// Direct3D's utility functions do; the others are the engine's own and differ, so mind each one's contract.

#include "common/base/math/Matrix.h"

CMatrix MatrixLookAt(const CVector3& eye, const CVector3& target, const CVector3& up);

/// `fov` is the vertical angle. Nothing if it or the depth range is next to zero.
std::optional<CMatrix> MatrixPerspectiveFov(float fov, float heightOverWidth, float zNear, float zFar);
/// Top comes before bottom, and the picture moves toward the window's offset where Direct3D's moves away from it.
CMatrix MatrixPerspectiveOffCenter(float left, float right, float top, float bottom, float zNear, float zFar);
/// A perspective shifted by an offset in pixels, which may be a fraction of one.
CMatrix MatrixPerspectiveFovOffset(float fov, float widthOverHeight, float zNear, float zFar, float offsetX,
                                   float offsetY, float screenWidth, float screenHeight);
/// Far comes before near.
CMatrix MatrixOrtho(float width, float height, float zFar, float zNear);

CMatrix MatrixPerspectiveFovLH(float fov, float widthOverHeight, float zNear, float zFar);
CMatrix MatrixOrthoLH(float width, float height, float zNear, float zFar);

/// The pixels and depths that a projection is mapped to.
struct ScreenViewport
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float minZ = 0;
    float maxZ = 1;
};

/// The pixel (y down) and depth of a point; `transform` is world * view * projection.
[[nodiscard]] CVector3 Vec3Project(const CVector3& point, const ScreenViewport& viewport, const CMatrix& transform);
/// The reverse of Vec3Project; the origin if `transform` has no inverse.
[[nodiscard]] CVector3 Vec3Unproject(const CVector3& pixel, const ScreenViewport& viewport, const CMatrix& transform);
