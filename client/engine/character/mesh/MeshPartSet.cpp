/*
 * Merges the parts of a skin into shared buffers and keeps their textures, grades and glows.
 * Setters only store values under a part id; a rebuild, run by Update once the set is dirty and
 * loading is over, turns them into lists in merged order. It picks the usable parts, adds up their
 * counts, then sizes the buffers and writes the indices; the vertex buffer is sized but not filled
 * here. Picture data for the shared textures goes separately, through the upload methods.
 */
#include "client/engine/character/mesh/MeshPartSet.h"

#include "client/engine/character/mesh/MeshPartRequest.h"
#include "client/engine/character/mesh/SkinVertices.h"
#include "client/engine/graphics/texture/TexturePool.h"
#include "common/base/math/Scalar.h"

#include <algorithm>
#include <bit>

namespace
{
/// Capacities grow in steps, so that an outfit change rarely needs new buffers.
constexpr size_t kIndexStep = 2000;
constexpr size_t kVertexStep = 500;

template <class Value>
Value FindOr(const std::map<int, Value>& map, int key, Value fallback)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : fallback;
}

struct TextureShape
{
    uint32_t width = 1;
    uint32_t height = 1;
    // Zero marks that no data has been seen, so the first entry sets the count.
    uint32_t levels = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
};

/// A texture that holds every rectangle of the data, less the levels that the texture reduction leaves out.
TextureShape FindShape(const std::map<int, TextureDataRef>& map)
{
    TextureShape shape;
    for (const auto& [slot, data] : map)
    {
        const RawTextureLevel& top = data->Get().levels.front();
        shape.width = std::max(shape.width, static_cast<uint32_t>(top.x + top.width));
        shape.height = std::max(shape.height, static_cast<uint32_t>(top.y + top.height));
        const auto levels = static_cast<uint32_t>(data->Get().levels.size());
        // The shortest mip chain decides, so that every entry can fill each level of the texture.
        shape.levels = shape.levels == 0 ? levels : std::min(shape.levels, levels);
        if (shape.format == D3DFMT_UNKNOWN)
            shape.format = data->GetFormat();
    }
    // At least one level must remain, however many the setting skips.
    const uint32_t reduction =
        std::min(static_cast<uint32_t>(std::max(CTexturePool::GetMipSkipCount(), 0)), shape.levels - 1);
    // Rounding comes before the shift, so sizes stay powers of two. Rectangles reaching 300 by 200
    // with chains of 4 and 5 levels give 512 by 256 with 4 levels; skipping one leaves 256 by 128
    // with 3.
    shape.width = std::max(std::bit_ceil(shape.width) >> reduction, 1u);
    shape.height = std::max(std::bit_ceil(shape.height) >> reduction, 1u);
    shape.levels -= reduction;
    return shape;
}

bool HasShape(IDirect3DTexture8* texture, const TextureShape& shape)
{
    D3DSURFACE_DESC top{};
    return texture && SUCCEEDED(texture->GetLevelDesc(0, &top)) && top.Width == shape.width &&
           top.Height == shape.height && top.Format == shape.format && texture->GetLevelCount() == shape.levels;
}
} // namespace

CY3DMeshPartSet::CY3DMeshPartSet(SkinMeshType type) : m_type(type) {}

CY3DMeshPartSet::~CY3DMeshPartSet()
{
    ReleaseColorTexture();
    ReleaseSecondTexture();
}

bool CY3DMeshPartSet::AddPart(int partId, const CY3DMeshPartRequest* part)
{
    // try_emplace leaves an existing entry alone, so the old pointer can still be compared with
    // the new one.
    const auto [place, added] = m_parts.try_emplace(partId, part);
    if (!added && place->second == part)
        return false;
    place->second = part;
    return true;
}

// The merged lists, counts and buffers still describe the last build until the next Rebuild.
void CY3DMeshPartSet::Clear()
{
    m_parts.clear();
    m_textureData.clear();
    m_secondTextureData.clear();
    m_textureRequests.clear();
    m_bumpRequests.clear();
    m_grades.clear();
    m_glows.clear();
}

bool CY3DMeshPartSet::StoreData(std::map<int, TextureDataRef>& map, int partId, TextureDataRef data)
{
    // A new id starts out as null here, so real data for it counts as a change.
    TextureDataRef& stored = map[partId];
    if (stored == data)
        return false;
    stored = std::move(data);
    return true;
}

bool CY3DMeshPartSet::SetTexture(int partId, TextureDataRef data)
{
    return StoreData(m_textureData, partId, std::move(data));
}

bool CY3DMeshPartSet::SetSecondTexture(int partId, TextureDataRef data)
{
    return StoreData(m_secondTextureData, partId, std::move(data));
}

void CY3DMeshPartSet::Upload(const std::map<int, TextureDataRef>& map, ComPtr<IDirect3DTexture8>& texture)
{
    if (map.empty())
        return;
    const TextureShape shape = FindShape(map);
    // A texture that already fits is reused; otherwise it goes back to the pool before another is
    // requested.
    if (!HasShape(texture.Get(), shape))
    {
        CTexturePool::PutBack(std::move(texture));
        texture = CTexturePool::Get(shape.width, shape.height, shape.levels, shape.format);
    }
    if (texture)
    {
        // Everything is copied again, since a texture just taken from the pool holds none of this
        // skin's pictures.
        for (const auto& [slot, data] : map)
            data->Upload(*texture.Get());
    }
}

void CY3DMeshPartSet::UploadTextures()
{
    Upload(m_textureData, m_colorTexture);
}

void CY3DMeshPartSet::UploadSecondTextures()
{
    Upload(m_secondTextureData, m_secondTexture);
}

void CY3DMeshPartSet::ReleaseColorTexture()
{
    CTexturePool::PutBack(std::move(m_colorTexture));
    // Leaves the member null, so that the getter reports no texture after a release.
    m_colorTexture = {};
}

void CY3DMeshPartSet::ReleaseSecondTexture()
{
    CTexturePool::PutBack(std::move(m_secondTexture));
    m_secondTexture = {};
}

bool CY3DMeshPartSet::SetTextureRequest(int partId, const CTextureLoadRequest* request)
{
    // A new id counts as a change even when the request is null.
    const auto [place, added] = m_textureRequests.try_emplace(partId, request);
    if (!added && place->second == request)
        return false;
    place->second = request;
    return true;
}

bool CY3DMeshPartSet::SetBumpRequest(int partId, const CTextureLoadRequest* request)
{
    const auto [place, added] = m_bumpRequests.try_emplace(partId, request);
    if (!added && place->second == request)
        return false;
    place->second = request;
    return true;
}

void CY3DMeshPartSet::Update()
{
    if (!m_dirty)
        return;
    // The dirty flag stays set, so a later call tries again.
    if (IsLoading())
        return;
    Rebuild();
    m_dirty = false;
}

bool CY3DMeshPartSet::IsLoading() const
{
    // A part that the loader gave up is drawn without, as if it had not been asked for.
    return std::any_of(m_parts.begin(), m_parts.end(),
                       [](const auto& entry) { return !entry.second->IsReady() && !entry.second->IsGivenUp(); });
}

// A part without bones reports -1 and passes. With 60 bones, a last index of 59 passes and 60 does
// not.
bool CY3DMeshPartSet::IsUsable(const CY3DMeshPartRequest& part) const
{
    // A part loaded for another skeleton would blend bones that this skin does not have.
    return part.IsReady() && part.GetLastBone() < static_cast<int>(m_boneCount);
}

void CY3DMeshPartSet::Rebuild()
{
    // Counted even when no part turns out usable, because the merged order has been reset all the
    // same.
    ++m_buildCount;
    m_list.clear();
    m_listTextures.clear();
    m_listBumps.clear();
    m_indexCounts = {};
    m_vertexCount = 0;

    std::vector<int> listIds;
    for (const auto& [partId, part] : m_parts)
    {
        // 16-bit indices cannot reach the vertices of a part beyond the last one that fits.
        if (!IsUsable(*part) || m_vertexCount + part->GetVertexCount() > kMaxVertices)
            continue;
        // Skipping a part does not end the loop, so a smaller one may still fit: of 40000, 30000
        // and 20000 vertices the second is left out and the total is 60000.
        m_vertexCount += part->GetVertexCount();
        for (size_t level = 0; level < kSkinDetailLevels; ++level)
            m_indexCounts[level] += part->GetIndices(level).size();
        m_list.push_back(part);
        listIds.push_back(partId);
        if (m_type == SkinMeshType::PartTextures)
        {
            // Null entries keep these lists in step with m_list. For SharedTexture skins both stay
            // empty, so they must not be indexed there.
            m_listTextures.push_back(FindOr<const CTextureLoadRequest*>(m_textureRequests, partId, nullptr));
            m_listBumps.push_back(FindOr<const CTextureLoadRequest*>(m_bumpRequests, partId, nullptr));
        }
    }

    m_gradeEffects.resize(m_list.size());
    m_glowItems.resize(m_list.size());
    for (size_t index = 0; index < listIds.size(); ++index)
    {
        // resize keeps the old elements, which may now belong to another part, so a part without a
        // stored grade is set to 0 explicitly. The same goes for glows.
        m_gradeEffects[index].SetGrade(FindOr(m_grades, listIds[index], 0));
        m_glowItems[index].SetLevel(FindOr(m_glows, listIds[index], 0));
    }

    // The counts are zero by now, and buffers from an earlier build are kept for later use.
    if (m_list.empty())
        return;
    GrowIndexBuffers();
    FillIndexBuffers();
    GrowVertexBuffer();
}

void CY3DMeshPartSet::GrowIndexBuffers()
{
    for (size_t level = 0; level < kSkinDetailLevels; ++level)
    {
        // Buffers never shrink; a smaller outfit uses only the front of them.
        if (m_indexCapacities[level] >= m_indexCounts[level])
            continue;
        // 4500 indices get room for 6000.
        m_indexCapacities[level] = RoundUpToMultiple(m_indexCounts[level], kIndexStep);
        // Lets go of the old buffer first, so that both are not held at once.
        m_indexBuffers[level].reset();
        m_indexBuffers[level] = CBufferPool::GetInstance().GetIndexBuffer(m_indexCapacities[level] * sizeof(uint16_t));
        // A zero capacity makes the next build that needs indices ask again.
        if (!m_indexBuffers[level])
            m_indexCapacities[level] = 0;
    }
}

void CY3DMeshPartSet::FillIndexBuffers()
{
    for (size_t level = 0; level < kSkinDetailLevels; ++level)
    {
        const CIndexLock lock(m_indexBuffers[level].get(), m_indexCounts[level]);
        if (!lock)
            continue;
        uint16_t* out = lock.Elements().data();
        // Indices in a part file count from that part's own first vertex. After a part of 100
        // vertices, index 7 of the next becomes 107. Vertices must therefore be written in m_list
        // order, without gaps. The limit in Rebuild keeps the sum within 16 bits.
        size_t base = 0;
        for (const CY3DMeshPartRequest* part : m_list)
        {
            for (const uint16_t index : part->GetIndices(level))
                *out++ = static_cast<uint16_t>(index + base);
            base += part->GetVertexCount();
        }
    }
}

void CY3DMeshPartSet::GrowVertexBuffer()
{
    const bool shaders = UsesCharacterShaders();
    // A change of layout changes the stride, so even a large enough buffer has to be replaced.
    if (m_vertexBuffer && m_vertexCapacity >= m_vertexCount && shaders == m_shaderLayout)
        return;
    // 1200 vertices get room for 1500, but a capacity of 2000 stays when only the layout changed.
    m_vertexCapacity = std::max(RoundUpToMultiple(m_vertexCount, kVertexStep), m_vertexCapacity);
    m_shaderLayout = shaders;
    m_vertexBuffer.reset();
    // Rewritten every frame.
    m_vertexBuffer = CBufferPool::GetInstance().GetVertexBuffer(m_vertexCapacity * GetSkinVertexStride(shaders),
                                                                BufferUsage::Dynamic);
    if (!m_vertexBuffer)
        m_vertexCapacity = 0;
}
