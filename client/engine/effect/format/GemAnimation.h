#pragma once

// Where the nodes of a GEM file stand at a time, which is in ticks.

#include "client/engine/effect/format/GemFile.h"

/// What billboards turn by.
struct GemView
{
    /// The inverse of the camera's rotation.
    CMatrix toCamera;
    /// The object's rotation, which moves a billboard without turning it.
    std::optional<CQuaternion> objectRotation;

    /// The turn about the vertical that faces the camera.
    CMatrix Upright() const;
};

class CGemHierarchy
{
public:
    CGemHierarchy() = default;
    /// Borrows the nodes.
    explicit CGemHierarchy(std::span<const CGemMesh> meshes);

    /// Continues `world` with the motion of the node and then of each of its ancestors.
    CMatrix ComputeMeshTransform(size_t node, CMatrix world, float ticks, const GemView& view) const;

private:
    /// What follows from the node matrices alone.
    struct Rest
    {
        CMatrix toNode; ///< From the space in which vertices are stored.
        CMatrix local;
    };

    CMatrix Motion(size_t node, float ticks, const GemView& view) const;

    std::span<const CGemMesh> m_meshes;
    std::vector<Rest> m_rests;
};

/// The node must have alpha keys.
float AlphaAt(const CGemMesh& mesh, float ticks);

enum class MorphResult
{
    Changed,
    Incomplete, ///< A key lacks a table; the node keeps what it shows.
    OutsideKeys,
};

/// Writes the node's shape at that time into `shape`, which starts as a copy of the node's own.
MorphResult InterpolateMorph(const CGemMesh& mesh, float ticks, GemShape& shape);
