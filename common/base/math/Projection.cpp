/*
 * Builds view and projection matrices for row vectors, looking along +Z with depth from 0 at zNear
 * to 1 at zFar, and converts points to and from viewport pixels. The perspective builders share
 * Perspective and differ in how they get its scales. Vec3Project and Vec3Unproject take one
 * combined transform and undo each other as long as it can be inverted.
 */
#include "common/base/math/Projection.h"

namespace
{
CMatrix Perspective(float scaleX, float scaleY, float zNear, float zFar)
{
    const float depth = zFar - zNear;
    // The 1 copies z into w for the later division. At z = zNear the two depth terms cancel to 0;
    // at z = zFar they leave zFar, which divided by w is 1.
    return {{{scaleX, 0, 0, 0}, {0, scaleY, 0, 0}, {0, 0, zFar / depth, 1}, {0, 0, -zNear * zFar / depth, 0}}};
}

float Cotangent(float angle)
{
    return std::cos(angle) / std::sin(angle);
}
} // namespace

CMatrix MatrixLookAt(const CVector3& eye, const CVector3& target, const CVector3& up)
{
    const CVector3 z = (target - eye).GetNormalized();
    // Takes from `up` its part along the view direction, so `up` need not be perpendicular to it
    // but must not be parallel.
    const CVector3 y = (up - z * Vec3Dot(up, z)).GetNormalized();
    const CVector3 x = Vec3Cross(y, z);

    // The axes are perpendicular unit vectors, so the transpose is the inverse rotation. The
    // translation then takes the eye to the origin: an eye at (0, 0, -5) looking along +Z gives +5
    // in z.
    CMatrix view = MatrixTranspose(MatrixFromAxes(x, y, z));
    view.SetTranslation(-Vec3TransformNormal(eye, view));
    return view;
}

std::optional<CMatrix> MatrixPerspectiveFov(float fov, float heightOverWidth, float zNear, float zFar)
{
    constexpr float kSmallest = 0.01f;
    // Both values end up as divisors. The sine is near 0 for a fov near 0 or a full turn.
    if (std::fabs(zFar - zNear) < kSmallest || std::fabs(std::sin(fov / 2)) < kSmallest)
        return std::nullopt;
    const float scale = Cotangent(fov / 2);
    // The ratio here is height over width, so it multiplies; MatrixPerspectiveFovLH takes width
    // over height and divides.
    return Perspective(heightOverWidth * scale, scale, zNear, zFar);
}

CMatrix MatrixPerspectiveOffCenter(float left, float right, float top, float bottom, float zNear, float zFar)
{
    CMatrix projection = Perspective(2 * zNear / (right - left), 2 * zNear / (top - bottom), zNear, zFar);
    projection.m[2][0] = (right + left) / (right - left);
    projection.m[2][1] = (top + bottom) / (top - bottom);
    return projection;
}

CMatrix MatrixPerspectiveFovOffset(float fov, float widthOverHeight, float zNear, float zFar, float offsetX,
                                   float offsetY, float screenWidth, float screenHeight)
{
    const float top = zNear / Cotangent(fov / 2);
    const float right = top * widthOverHeight;
    // The near plane is 2 * right wide across screenWidth, so an offset of a quarter of the screen
    // gives dx = -right / 2.
    const float dx = -(2 * right / screenWidth * offsetX);
    const float dy = -(2 * top / screenHeight * offsetY);
    return MatrixPerspectiveOffCenter(-right + dx, right + dx, top + dy, -top + dy, zNear, zFar);
}

// Takes zFar before zNear, the reverse of MatrixOrthoLH, which swaps them in its call.
CMatrix MatrixOrtho(float width, float height, float zFar, float zNear)
{
    CMatrix projection = MatrixScaling({2 / width, 2 / height, 1 / (zFar - zNear)});
    projection.m[3][2] = -zNear / (zFar - zNear);
    return projection;
}

CMatrix MatrixPerspectiveFovLH(float fov, float widthOverHeight, float zNear, float zFar)
{
    const float scale = Cotangent(fov / 2);
    // Needs sin(fov / 2) and zFar - zNear to be other than 0, since both are divisors.
    return Perspective(scale / widthOverHeight, scale, zNear, zFar);
}

CMatrix MatrixOrthoLH(float width, float height, float zNear, float zFar)
{
    return MatrixOrtho(width, height, zFar, zNear);
}

CVector3 Vec3Project(const CVector3& point, const ScreenViewport& viewport, const CMatrix& transform)
{
    const CVector3 clip = Vec3TransformCoord(point, transform);
    // Pixel y counts downward, so y is flipped: clip y 1 is the top edge. In a viewport 800 wide,
    // clip x 0.5 lands 600 from its left edge.
    return {viewport.x + (1 + clip.x) * viewport.width / 2, viewport.y + (1 - clip.y) * viewport.height / 2,
            viewport.minZ + clip.z * (viewport.maxZ - viewport.minZ)};
}

CVector3 Vec3Unproject(const CVector3& pixel, const ScreenViewport& viewport, const CMatrix& transform)
{
    // Reverses each step of Vec3Project, so the viewport's width, height and depth range must not
    // be 0.
    const CVector3 clip{2 * (pixel.x - viewport.x) / viewport.width - 1,
                        1 - 2 * (pixel.y - viewport.y) / viewport.height,
                        (pixel.z - viewport.minZ) / (viewport.maxZ - viewport.minZ)};
    // A transform with a perspective in it is not affine, so MatrixInverse would return nothing.
    // Without an inverse the result is the origin, which a caller cannot tell from a real point
    // there.
    const std::optional<CMatrix> inverse = MatrixInverseGeneral(transform);
    return inverse ? Vec3TransformCoord(clip, *inverse) : CVector3{};
}
