/*
 * Multiplies, builds and inverts 4x4 matrices for row vectors. The rotations are built as the
 * images of the three axes, which become the rows. There are two inverses: MatrixInverse uses
 * cross products and takes only affine matrices, while MatrixInverseGeneral eliminates in doubles
 * and also takes projections. Both return nothing when they meet a determinant or pivot that they
 * cannot divide by.
 */
#include "common/base/math/Matrix.h"

#include <cstring>
#include <utility>

namespace
{
/// One matrix row in one SIMD register.
using Lanes = float __attribute__((vector_size(16)));

// Copied rather than cast, since a CMatrix is only aligned for floats and a Lanes needs 16 bytes.
Lanes LoadRow(const CMatrix& matrix, int row)
{
    Lanes lanes;
    std::memcpy(&lanes, matrix.m[row], sizeof lanes);
    return lanes;
}

// Affine means that the last column is (0, 0, 0, 1) within the tolerance, which leaves room for
// rounding in products. A NaN there fails the comparisons.
bool IsAffine(const CMatrix& matrix)
{
    constexpr float kTolerance = 0.001f;
    const CVector4 error = matrix.Column(3) - CVector4{0, 0, 0, 1};
    return std::fabs(error.x) <= kTolerance && std::fabs(error.y) <= kTolerance && std::fabs(error.z) <= kTolerance &&
           std::fabs(error.w) <= kTolerance;
}
} // namespace

CMatrix MatrixMultiply(const CMatrix& a, const CMatrix& b)
{
    const Lanes b0 = LoadRow(b, 0), b1 = LoadRow(b, 1), b2 = LoadRow(b, 2), b3 = LoadRow(b, 3);
    // Row i of the product is the rows of b weighted by the four values in row i of a, so no
    // column of b has to be gathered.
    const auto times = [&](const float(&row)[4]) { return row[0] * b0 + row[1] * b1 + row[2] * b2 + row[3] * b3; };
    const Lanes rows[4] = {times(a.m[0]), times(a.m[1]), times(a.m[2]), times(a.m[3])};

    CMatrix product;
    std::memcpy(product.m, rows, sizeof rows);
    return product;
}

CMatrix MatrixRotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return MatrixFromAxes(kAxisX, {0, c, s}, {0, -s, c});
}

CMatrix MatrixRotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return MatrixFromAxes({c, 0, -s}, kAxisY, {s, 0, c});
}

CMatrix MatrixRotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return MatrixFromAxes({c, s, 0}, {-s, c, 0}, kAxisZ);
}

CMatrix MatrixRotationAxisLH(const CVector3& axis, float angle)
{
    // Negated because MatrixRotationAxis turns the other way.
    return MatrixRotationAxis(axis, -angle);
}

CMatrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    // The leftmost factor acts first on a row vector, so changing this order changes the rotation.
    return MatrixRotationZ(roll) * MatrixRotationX(pitch) * MatrixRotationY(yaw);
}

// With c = 0 and s = 1 about Z, the first row is {0, -1, 0}: X goes to -Y, where MatrixRotationZ
// takes it to +Y.
CMatrix MatrixRotationAxis(const CVector3& axis, float angle)
{
    const auto [x, y, z] = axis.GetNormalized();
    const float c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    return MatrixFromAxes({c + k * x * x, k * x * y - z * s, k * x * z + y * s},
                          {k * x * y + z * s, c + k * y * y, k * y * z - x * s},
                          {k * x * z - y * s, k * y * z + x * s, c + k * z * z});
}

CMatrix MatrixTranspose(const CMatrix& matrix)
{
    CMatrix transposed;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            transposed.m[row][column] = matrix.m[column][row];
    }
    return transposed;
}

std::optional<CMatrix> MatrixInverse(const CMatrix& matrix)
{
    const CVector3 x = matrix.Row(0), y = matrix.Row(1), z = matrix.Row(2);
    const float determinant = Vec3Dot(x, Vec3Cross(y, z));
    // isnormal turns away zero, denormal, infinite and NaN determinants before the division below.
    if (!IsAffine(matrix) || !std::isnormal(determinant))
        return std::nullopt;

    // Each cross product is perpendicular to two of the rows, and its dot product with the third
    // is the determinant. Divided by that, they are the columns of the inverse, hence the
    // transpose.
    CMatrix inverse = MatrixTranspose(
        MatrixFromAxes(Vec3Cross(y, z) / determinant, Vec3Cross(z, x) / determinant, Vec3Cross(x, y) / determinant));
    // Needs the inverse's upper rows to be in place. Scaling by 2 and then moving by 6 is undone
    // by halving and then moving by -3.
    inverse.SetTranslation(-Vec3TransformNormal(matrix.GetTranslation(), inverse));
    return inverse;
}

std::optional<CMatrix> MatrixInverseGeneral(const CMatrix& matrix)
{
    // Gauss-Jordan elimination of [matrix | identity], in doubles because projections are badly conditioned.
    double rows[4][8] = {};
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            rows[row][column] = matrix.m[row][column];
        rows[row][4 + row] = 1;
    }

    for (int step = 0; step < 4; ++step)
    {
        // Brings the largest remaining value of the column to the diagonal. This limits rounding
        // errors, and lets a matrix with a zero on its diagonal still be inverted.
        for (int row = step + 1; row < 4; ++row)
        {
            if (std::fabs(rows[row][step]) > std::fabs(rows[step][step]))
                std::swap(rows[row], rows[step]);
        }
        const double pivot = rows[step][step];
        if (!std::isnormal(pivot))
            return std::nullopt;

        for (double& value : rows[step])
            value /= pivot;
        for (int row = 0; row < 4; ++row)
        {
            // Read before the inner loop, which overwrites rows[row][step]. The factor 0 leaves
            // the pivot row as it is.
            const double factor = row == step ? 0 : rows[row][step];
            for (int column = 0; column < 8; ++column)
                rows[row][column] -= factor * rows[step][column];
        }
    }

    CMatrix inverse;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            inverse.m[row][column] = static_cast<float>(rows[row][4 + column]);
    }
    return inverse;
}
