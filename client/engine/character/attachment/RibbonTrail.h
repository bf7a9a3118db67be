#pragma once

#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/render/RegisteredRenderObject.h"
#include "client/engine/graphics/device/Vertices.h"

#include <array>
#include <vector>

class CTextureLoadRequest;
class CY3DAttachmentObject;

/// The ribbon that follows a blade while it swings: the last few base-and-tip pairs, joined by curves and fading
/// towards the oldest. It is drawn in the additive pass, from memory, relative to the model. Main thread only.
class CY3DRibbonTrail : public CRegisteredRenderObject, public CY3DTransformNode
{
public:
    static constexpr int kHistorySize = 7;
    static constexpr int kInsertedPoints = 4;
    static constexpr int kMaxPairs = (kInsertedPoints + 1) * (kHistorySize - 1) + 1;

    CY3DRibbonTrail(const CY3DAttachmentObject& owner, const CTextureLoadRequest* texture);

    void Start();
    /// The ribbon shrinks away over the next frames.
    void Stop();
    bool IsActive() const { return m_active; }
    bool IsStopping() const { return m_stopping; }
    int GetSampleCount() const { return m_sampleCount; }

    /// The node update: takes the blade's points of this frame.
    void Update() override;

    bool IsAdditive() const override { return true; }
    void RenderAdditive() override;

    /// Pairs of the present frame, newest first: base side, then tip side.
    std::span<const ColoredTexturedVertex> GetVertices() const;
    std::span<const uint16_t> GetIndices() const;

private:
    struct Pair
    {
        CVector3 base;
        CVector3 tip;
    };

    const Pair& Sample(int age) const;
    void BuildPairs(const Pair* dropped);
    void Colour(int pairCount);

    const CY3DAttachmentObject& m_owner;
    const CTextureLoadRequest* m_textureRequest;
    std::array<Pair, kHistorySize> m_history{};
    std::array<ColoredTexturedVertex, 2 * kMaxPairs> m_vertices{};
    std::array<uint16_t, 6 * (kHistorySize - 1) * (kInsertedPoints + 1)> m_indices{};
    uint8_t m_red = 255, m_green = 255, m_blue = 255;
    int m_head = 0;
    int m_sampleCount = 0;
    bool m_active = false;
    bool m_stopping = true;
};
