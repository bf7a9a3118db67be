#pragma once

#include "client/engine/character/format/SkinPartFile.h"
#include "client/engine/graphics/resource/LoadRequest.h"

/// One skin part file, read on a loader thread and shared by every skin that wears it.
class CY3DMeshPartRequest : public CLoadRequest
{
public:
    /// What the slot reads as until the file has loaded.
    static constexpr int kUnloadedSlot = 999;

    using CLoadRequest::CLoadRequest;

    /// Fails on a truncated file or an index that names no vertex.
    bool Load(CFileBuffer& file) override;
    bool Finish() override { return true; }

    /// kUnloadedSlot until ready.
    int GetSlot() const { return IsReady() ? m_part.slot : kUnloadedSlot; }
    /// Empty until ready.
    const SkinPartFile& GetPart() const { return IsReady() ? m_part : kNoPart; }
    size_t GetVertexCount() const { return GetPart().vertices.size(); }
    std::span<const uint16_t> GetIndices(size_t level) const { return GetPart().indices[level]; }
    /// The largest bone index that the part uses, or -1.
    int GetLastBone() const { return IsReady() ? m_lastBone : -1; }

private:
    static inline const SkinPartFile kNoPart{};

    SkinPartFile m_part;
    int m_lastBone = -1;
};
