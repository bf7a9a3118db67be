#pragma once

// The effect mesh format: a small scene of named nodes with keyframes. Times are in ticks.

#include "common/base/Bytes.h"
#include "common/base/math/Quaternion.h"
#include "common/base/math/Vector2.h"

#include <array>
#include <optional>
#include <string>

// The keys are laid out as in the file.
struct CGemPositionKey
{
    int32_t time = 0;
    int32_t cubic = 0; ///< Not 0: the way into this key is a Hermite curve.
    CVector3 position;
    CVector3 incomingTangent;
    CVector3 outgoingTangent;
};

struct CGemRotationKey
{
    int32_t time = 0;
    CQuaternion rotation; ///< In the file, relative to the key before; the reader makes it absolute.
};

struct CGemScaleKey
{
    int32_t time = 0;
    CVector3 scale;
};

struct CGemAlphaKey
{
    int32_t time = 0;
    float alpha = 0;
};

struct GemShape
{
    std::vector<CVector2> uvs;
    std::vector<CVector3> positions;
};

struct GemMorphKey
{
    int32_t time = 0;
    GemShape shape; ///< Each table is empty or at least as long as the node's.
};

struct GemFace
{
    std::array<uint32_t, 3> corners{};
    std::array<uint32_t, 3> uvs{}; ///< Valid unless the node has no UV table.
    uint32_t subTexture = 0;
};

/// What the capital letters anywhere in a node's name ask for.
struct GemOptions
{
    enum class Frames
    {
        None,
        Random,      ///< R
        Sequence,    ///< T
        RandomStart, ///< E with X
    };

    bool billboard = false;       ///< B
    bool facesCamera = false;     ///< C
    bool upright = false;         ///< Y: a billboard about the vertical.
    bool writesDepth = false;     ///< Z
    bool ignoresDepth = false;    ///< K
    bool companionPass = false;   ///< M
    bool linearMorph = false;     ///< H
    bool cullsBackFaces = false;  ///< W
    bool bothSourceAlpha = false; ///< O
    bool hugsGround = false;      ///< J
    Frames frames = Frames::None;
    int frameCount = 0; ///< The number from the name's first "0" on.

    static GemOptions FromName(std::string_view name);
};

struct CGemMesh
{
    std::string name;
    GemOptions options;
    std::optional<size_t> parent;  ///< Following these always ends.
    std::optional<size_t> texture; ///< Into the texture table.
    CMatrix matrix;
    GemShape shape;
    std::vector<GemFace> faces;
    std::vector<CGemPositionKey> positionKeys;
    std::vector<CGemRotationKey> rotationKeys;
    std::vector<CGemScaleKey> scaleKeys;
    std::vector<CGemAlphaKey> alphaKeys;
    std::vector<GemMorphKey> morphKeys;
};

struct CGemTextureRecord
{
    std::string name; ///< Without a folder.
    /// When there are any, each face chooses one of these instead.
    std::vector<std::string> subTextures;
};

struct GemFile
{
    int32_t restartTime = 0; ///< In the owner's time unit.
    int32_t endTime = 0;
    int32_t timeScale = 0; ///< Ticks for each unit of the owner's time.
    std::vector<CGemTextureRecord> textures;
    std::vector<CGemMesh> meshes;
    bool hasCompanion = false;
};

bool HasGemSignature(ByteView file);

/// Nothing when the file is cut short, an index points outside its table, or parents form a cycle.
std::optional<GemFile> ReadGemFile(ByteView file);
