#pragma once

#include "client/engine/character/attachment/GradeEffect.h"
#include "client/engine/character/format/SkinPartFile.h"
#include "client/engine/character/mesh/TextureData.h"
#include "client/engine/graphics/buffer/BufferPool.h"
#include "client/engine/graphics/glow/GlowItem.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CTextureLoadRequest;
class CY3DMeshPartRequest;

/// How a skin shares its picture data. Equal pointers are the same file.
using TextureDataRef = std::shared_ptr<const CY3DTextureData>;

/// The skin's two ways of texturing its parts, as model descriptions give them.
enum class SkinMeshType
{
    SharedTexture = 0, ///< Every part copies its picture into a rectangle of one texture that the whole skin shares.
    PartTextures = 1,  ///< Every part has its own texture and bump texture.
};

/// The parts that a skin wears, merged into one vertex buffer and one index buffer for each level of detail, with a
/// grade effect and a glow for each part. The parts map is kept in part-id order, so that the merged order does not
/// depend on the order in which parts were added. Main thread only.
class CY3DMeshPartSet
{
public:
    /// The most vertices that 16-bit indices can reach.
    static constexpr size_t kMaxVertices = 65536;

    explicit CY3DMeshPartSet(SkinMeshType type);
    ~CY3DMeshPartSet();
    CY3DMeshPartSet(const CY3DMeshPartSet&) = delete;
    CY3DMeshPartSet& operator=(const CY3DMeshPartSet&) = delete;

    SkinMeshType GetType() const { return m_type; }

    /// False when that very part is stored under the id already.
    bool AddPart(int partId, const CY3DMeshPartRequest* part);
    /// Forgets every part, texture, grade and glow; the buffers stay for the next build.
    void Clear();

    // SharedTexture skins: the picture data of each part, and of its second texture.
    /// False, dropping `data`, when the id holds the same data already.
    bool SetTexture(int partId, TextureDataRef data);
    bool SetSecondTexture(int partId, TextureDataRef data);
    bool HasTextureData() const { return !m_textureData.empty(); }
    bool HasSecondTextureData() const { return !m_secondTextureData.empty(); }
    /// Makes the shared textures cover every rectangle and copies all the stored data into them.
    void UploadTextures();
    void UploadSecondTextures();
    /// Null until data has been uploaded.
    IDirect3DTexture8* GetColorTexture() const { return m_colorTexture.Get(); }
    IDirect3DTexture8* GetSecondTexture() const { return m_secondTexture.Get(); }
    void ReleaseColorTexture();
    void ReleaseSecondTexture();

    // PartTextures skins: borrowed requests of the texture request table.
    /// False when the id holds that request already.
    bool SetTextureRequest(int partId, const CTextureLoadRequest* request);
    bool SetBumpRequest(int partId, const CTextureLoadRequest* request);
    void RemoveTextureRequest(int partId) { m_textureRequests.erase(partId); }
    void RemoveBumpRequest(int partId) { m_bumpRequests.erase(partId); }

    void SetPartGrade(int partId, int grade) { m_grades[partId] = grade; }
    void SetPartGlow(int partId, int level) { m_glows[partId] = level; }

    /// Parts that use a bone at or beyond this count are left out of the merged buffers.
    void SetBoneCount(size_t count) { m_boneCount = count; }

    size_t GetPartCount() const { return m_parts.size(); }
    /// Whether a stored part's file has not loaded yet, nor been given up by the loader.
    bool IsLoading() const;

    void MarkDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }

    /// Rebuilds when dirty and every part has loaded; while one is still loading, keeps the old buffers.
    void Update();
    void Rebuild();
    /// How many rebuilds there have been: what was written into the vertex buffer before the last one is gone.
    uint32_t GetBuildCount() const { return m_buildCount; }

    // What a rebuild made, in merged order.
    const std::vector<const CY3DMeshPartRequest*>& GetParts() const { return m_list; }
    const CTextureLoadRequest* GetPartTexture(size_t index) const { return m_listTextures[index]; }
    const CTextureLoadRequest* GetPartBump(size_t index) const { return m_listBumps[index]; }
    const CY3DGradeEffect& GetGradeEffect(size_t index) const { return m_gradeEffects[index]; }
    const CGlowItem& GetGlowItem(size_t index) const { return m_glowItems[index]; }

    IDirect3DVertexBuffer8* GetVertexBuffer() const { return m_vertexBuffer.get(); }
    IDirect3DIndexBuffer8* GetIndexBuffer(size_t level) const { return m_indexBuffers[level].get(); }
    size_t GetIndexCount(size_t level) const { return m_indexCounts[level]; }
    size_t GetVertexCount() const { return m_vertexCount; }
    size_t GetVertexCapacity() const { return m_vertexCapacity; }
    size_t GetIndexCapacity(size_t level) const { return m_indexCapacities[level]; }
    /// Whether the vertex buffer was made for the character shaders' layout.
    bool HasShaderLayout() const { return m_shaderLayout; }

private:
    bool IsUsable(const CY3DMeshPartRequest& part) const;
    void GrowIndexBuffers();
    void FillIndexBuffers();
    void GrowVertexBuffer();
    static bool StoreData(std::map<int, TextureDataRef>& map, int partId, TextureDataRef data);
    static void Upload(const std::map<int, TextureDataRef>& map, ComPtr<IDirect3DTexture8>& texture);

    SkinMeshType m_type;
    bool m_dirty = false;
    uint32_t m_buildCount = 0;
    size_t m_boneCount = 256;

    std::map<int, const CY3DMeshPartRequest*> m_parts;
    std::vector<const CY3DMeshPartRequest*> m_list;

    std::map<int, TextureDataRef> m_textureData;
    std::map<int, TextureDataRef> m_secondTextureData;
    ComPtr<IDirect3DTexture8> m_colorTexture;
    ComPtr<IDirect3DTexture8> m_secondTexture;

    std::map<int, const CTextureLoadRequest*> m_textureRequests;
    std::map<int, const CTextureLoadRequest*> m_bumpRequests;
    std::vector<const CTextureLoadRequest*> m_listTextures;
    std::vector<const CTextureLoadRequest*> m_listBumps;

    std::map<int, int> m_grades;
    std::map<int, int> m_glows;
    std::vector<CY3DGradeEffect> m_gradeEffects;
    std::vector<CGlowItem> m_glowItems;

    PooledVertexBuffer m_vertexBuffer;
    size_t m_vertexCapacity = 0;
    size_t m_vertexCount = 0;
    bool m_shaderLayout = false;
    std::array<PooledIndexBuffer, kSkinDetailLevels> m_indexBuffers;
    std::array<size_t, kSkinDetailLevels> m_indexCapacities{};
    std::array<size_t, kSkinDetailLevels> m_indexCounts{};
};
