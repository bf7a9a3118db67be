#pragma once

#include "client/engine/effect/format/GemAnimation.h"
#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/format/MeshBox.h"
#include "client/engine/graphics/texture/Texture.h"

#include <memory>
#include <optional>

/// How a GEM object is placed and drawn. Its owners write these as they please.
struct GemSettings
{
    CVector3 position;
    CVector3 scale{1, 1, 1};
    CVector3 angles; ///< Degrees.
    std::optional<CQuaternion> rotation;
    CMatrix outerMatrix; ///< Applied last.

    DWORD sourceBlend = D3DBLEND_SRCALPHA;
    DWORD destinationBlend = D3DBLEND_ONE;
    bool lit = false;  ///< Set it before loading, when the normals are made.
    bool flat = false; ///< No textures and no fading.
    bool depthTestControl = true;

    bool looping = false;
    bool keepMorphOutsideKeys = true;
    bool clearHiddenMeshes = true;

    // For map objects; see UpdateVisibility.
    float speed = 1;
    float minimumSpeed = 0;
    float maximumSpeed = 0;
    bool randomizeOnRestart = false;
    std::optional<float> cullDistance;
};

/// Where one user of a shared object stands in its frame-animated textures.
struct GemInstanceState
{
    std::vector<int> frames; ///< By node.
    int lastStepTime = 0;
    bool started = false;
};

/// One loaded GEM file, with all that it takes to animate and draw it. One that failed to load draws nothing.
class CGemObject
{
public:
    CGemObject() = default;
    CGemObject(const CGemObject&) = delete;

    /// Once. A file that is no GEM file is reported in a box; a missing or damaged one just fails.
    bool Load(const std::string& path, bool withTextures = true);
    /// Does nothing when they are loaded.
    void LoadTextures();

    GemSettings& Settings() { return m_settings; }
    const std::string& GetFileName() const { return m_fileName; }
    size_t GetMeshCount() const { return m_nodes.size(); }
    int32_t GetEndTime() const { return m_file.endTime; }
    int32_t GetTimeScale() const { return m_file.timeScale; }

    /// Turns back-face culling and depth writes on or off for every node, whatever its name says.
    void EnableAllMeshes(bool enable);
    /// The alpha is ignored.
    void SetMeshColor(size_t node, D3DCOLOR color);
    /// When and how often the node's texture frames step, in the owner's time.
    void SetFrameTiming(size_t node, int start, int interval);

    // The three ways to move time on: by itself, to a time, and to one user's time.
    void UpdateVisibility(const CVector3& position, const CVector3& viewer);
    void SetTime(float time);
    void StepInstanceTime(float time, GemInstanceState& state, bool step);

    /// Uses the device's view. Whether alpha blending is on is left to the caller.
    void Render();
    /// The box about the faces that the object draws at its time, with billboards turned to the device's view, in its
    /// own frame; `GetPlacement` carries that into the world. None while it has nothing to draw.
    std::optional<MeshBox> GetDrawnBox() const;
    /// Its angles, then its scale and position, then the outer matrix.
    CMatrix GetPlacement() const;

private:
    struct Node
    {
        GemShape shape; ///< As last morphed.
        size_t firstVertex = 0;
        bool shown = true;
        D3DCOLOR color = 0xFFFFFFFF;

        std::vector<CTexture> frameTextures;
        int frame = 0;
        int frameStart = 0;
        int frameInterval = 0;
        bool randomStartDone = false;

        /// For a node on the ground: where each of its vertices was placed this frame.
        std::vector<std::optional<CVector3>> grounded;
    };

    // GemObject.cpp
    bool LoadFile(const std::string& path);
    void LoadFrameTextures(size_t node);
    std::span<NormalVertex> VerticesOf(size_t node);
    std::span<const NormalVertex> VerticesOf(size_t node) const;
    void BuildMeshVertices(size_t node);

    // GemObjectTime.cpp
    float Ticks() const { return m_time * static_cast<float>(m_file.timeScale); }
    bool IsAtEnd() const { return Ticks() >= static_cast<float>(m_file.endTime); }
    bool MoveToTime(float time);
    void Restart();
    void StepFrame(size_t node);
    bool StepInstanceFrame(size_t node, int& frame, int steps);

    // GemObjectRender.cpp
    void Morph(size_t node);
    bool ApplyAlphaKeys(size_t node);
    /// Into the object's own frame, before its placement.
    CMatrix NodeMatrix(size_t node, const GemView& view) const;
    void HugGround(size_t node, const CMatrix& world);
    void RenderMesh(IDirect3DDevice8* device, size_t node, const GemView& view);
    void RenderCompanionMesh(IDirect3DDevice8* device, size_t node, const GemView& view,
                             std::span<const NormalVertex> vertices);
    void DrawFaces(IDirect3DDevice8* device, size_t node, std::span<const NormalVertex> vertices) const;
    bool HasSubTextures(size_t node) const;
    IDirect3DTexture8* TextureOf(size_t node, uint32_t subTexture) const;

    GemSettings m_settings;
    std::string m_fileName;
    GemFile m_file;
    CGemHierarchy m_hierarchy;
    std::vector<Node> m_nodes;
    std::vector<NormalVertex> m_vertices; ///< Three for each face, node after node.
    std::vector<std::vector<CTexture>> m_textures;
    std::unique_ptr<CGemObject> m_companion;
    float m_time = 0;
};
