/*
 * Draws a GEM object at its current time. For each node, `Render` morphs the shape, applies the
 * alpha keys, sets the world matrix and the states, and sends the faces in runs by texture; the
 * companion's pass then draws over the same vertices. Colour and fading travel in the texture
 * factor, which is taken from the node's colour unless the scene has a tint. `NodeMatrix` is
 * shared with `GetDrawnBox`, so a change to how a node is turned affects both the picture and the
 * box.
 */
#include "client/engine/effect/gem/GemObject.h"

#include "client/engine/effect/EffectStates.h"
#include "client/engine/effect/gem/GemScene.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"

namespace
{
constexpr float kGroundReach = 100;
constexpr float kGroundClearance = 10;

/// What the nodes change as they please, and what must be as it was afterwards.
constexpr D3DRENDERSTATETYPE kRestoredStates[] = {
    D3DRS_CULLMODE,        D3DRS_ZENABLE,  D3DRS_ZWRITEENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND,    D3DRS_ALPHAFUNC,
    D3DRS_ALPHATESTENABLE, D3DRS_LIGHTING, D3DRS_SHADEMODE,    D3DRS_AMBIENT,  D3DRS_DITHERENABLE, D3DRS_SPECULARENABLE,
};

// The faces carry one normal each, which suits flat shading. With a white material, the colour
// comes from the scene's light and ambient alone.
void UseSceneLight(IDirect3DDevice8* device)
{
    constexpr D3DMATERIAL8 kWhite{.Diffuse = {1, 1, 1, 1}, .Ambient = {1, 1, 1, 1}};
    device->SetMaterial(&kWhite);
    SetRenderStates(device, {{D3DRS_AMBIENT, GetGemScene().ambient},
                             {D3DRS_DITHERENABLE, FALSE},
                             {D3DRS_SPECULARENABLE, FALSE},
                             {D3DRS_LIGHTING, TRUE},
                             {D3DRS_SHADEMODE, D3DSHADE_FLAT}});
    device->SetLight(0, &GetGemScene().light);
    device->LightEnable(0, TRUE);
}

CMatrix Placement(const GemSettings& settings)
{
    return MatrixScaling(settings.scale) * MatrixTranslation(settings.position);
}

/// The inverse of the view's rotation, by which billboards face the camera.
CMatrix CameraTurn(IDirect3DDevice8* device)
{
    CMatrix cameraRotation = GetTransform(device, D3DTS_VIEW);
    cameraRotation.SetTranslation({});
    return MatrixInverse(cameraRotation).value_or(CMatrix());
}
} // namespace

std::optional<MeshBox> CGemObject::GetDrawnBox() const
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    const GemView view{device ? CameraTurn(device) : CMatrix(), m_settings.rotation};
    std::optional<MeshBox> box;
    for (size_t node = 0; node < m_nodes.size(); ++node)
    {
        const CGemMesh& mesh = m_file.meshes[node];
        // The same test by which `RenderMesh` skips a faded node; flat objects ignore alpha keys
        // in both places.
        const bool fadedOut = !m_settings.flat && !mesh.alphaKeys.empty() && AlphaAt(mesh, Ticks()) <= 0;
        if (mesh.faces.empty() || !m_nodes[node].shown || fadedOut)
            continue;
        const CMatrix toOwnFrame = NodeMatrix(node, view);
        for (const NormalVertex& vertex : VerticesOf(node))
        {
            const CVector3 point = Vec3TransformPoint(vertex.position, toOwnFrame);
            if (box)
                box->Include(point);
            else
                box = MeshBox{point, point};
        }
    }
    return box;
}

CMatrix CGemObject::GetPlacement() const
{
    CMatrix turn;
    if (const CVector3 angles = m_settings.angles * kRadiansPerDegree; angles != CVector3{})
        turn = MatrixRotationY(angles.y) * MatrixRotationX(angles.x) * MatrixRotationZ(angles.z);
    // The leftmost factor acts first. Without a turn, x = 2 with scale 3 and position 10 becomes 2
    // * 3 + 10 = 16, and then the outer matrix applies.
    return turn * Placement(m_settings) * m_settings.outerMatrix;
}

void CGemObject::Render()
{
    if (m_vertices.empty())
        return;

    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    CStateScope restored(device);
    // Writing each state's present value through the scope records it there, so the direct changes
    // below are undone when the scope ends.
    for (const D3DRENDERSTATETYPE state : kRestoredStates)
        restored.SetRenderState(state, GetRenderState(device, state));
    SetRenderStates(device, {{D3DRS_ALPHATESTENABLE, TRUE}, {D3DRS_ALPHAFUNC, D3DCMP_GREATER}});
    // The alpha is the texture factor's times the texture's, which is how a node's fading reaches
    // the pixels.
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);
    DisableStage(device, 1);
    if (m_settings.lit)
        UseSceneLight(device);

    const CMatrix toCamera = CameraTurn(device);
    for (size_t node = 0; node < m_nodes.size(); ++node)
        RenderMesh(device, node, {toCamera, m_settings.rotation});
    // This pass must follow the main one: it reads `m_vertices` after this frame's morphs and
    // ground placement are in them.
    for (size_t node = 0; m_companion && node < m_nodes.size(); ++node)
    {
        if (m_file.meshes[node].options.companionPass)
            m_companion->RenderCompanionMesh(device, node, {toCamera}, m_vertices);
    }

    // The texture factor is not among the restored states, so it is put back to white by hand.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, kOpaqueWhite);
    ModulateTextureByDiffuse(device);
}

void CGemObject::RenderMesh(IDirect3DDevice8* device, size_t node, const GemView& view)
{
    const GemOptions& options = m_file.meshes[node].options;
    if (m_file.meshes[node].faces.empty())
        return;
    // The order matters: morphing rebuilds the vertices that are drawn below, and the alpha keys
    // write the node's colour that the texture factor takes.
    Morph(node);
    if (!m_settings.flat && !ApplyAlphaKeys(node))
        return;

    const CMatrix world = NodeMatrix(node, view) * GetPlacement();
    SetTransform(device, D3DTS_WORLD, world);
    if (options.hugsGround)
        HugGround(node, world);

    const std::optional<D3DCOLOR>& tint = GetGemScene().tint;
    SetRenderStates(device, {{D3DRS_CULLMODE, options.cullsBackFaces ? D3DCULL_CW : D3DCULL_NONE},
                             {D3DRS_TEXTUREFACTOR, tint.value_or(m_nodes[node].color)},
                             {D3DRS_ZWRITEENABLE, options.writesDepth}});
    SetBlendFactors(device, options.bothSourceAlpha ? DWORD{D3DBLEND_BOTHSRCALPHA} : m_settings.sourceBlend,
                    m_settings.destinationBlend);
    if (m_settings.depthTestControl)
        device->SetRenderState(D3DRS_ZENABLE, !options.ignoresDepth);

    // This must come after the depth setting above, since a tinted node is drawn without a depth
    // test whatever its options say. The product is multiplied by four: tint 0.5 on texture 0.5
    // gives 1.
    if (tint && !HasSubTextures(node))
    {
        device->SetRenderState(D3DRS_ZENABLE, FALSE);
        SetColorOp(device, 0, D3DTOP_MODULATE4X, D3DTA_TFACTOR, D3DTA_TEXTURE);
    }
    else
    {
        const DWORD textured = m_settings.lit && HasSubTextures(node) ? D3DTOP_MODULATE2X : D3DTOP_MODULATE;
        SetColorOp(device, 0, m_settings.flat ? DWORD{D3DTOP_SELECTARG1} : textured,
                   m_settings.lit ? D3DTA_DIFFUSE : D3DTA_TFACTOR, D3DTA_TEXTURE);
    }
    DrawFaces(device, node, VerticesOf(node));
}

/// The companion brings the textures and the motion, but draws the main object's vertices.
void CGemObject::RenderCompanionMesh(IDirect3DDevice8* device, size_t node, const GemView& view,
                                     std::span<const NormalVertex> vertices)
{
    // The companion's own offsets and face counts select the slice of the main object's vertices,
    // so a node that it lacks, or a slice that would run past their end, is skipped.
    if (node >= m_nodes.size() || m_nodes[node].firstVertex + VerticesOf(node).size() > vertices.size())
        return;

    const CGemMesh& mesh = m_file.meshes[node];
    CMatrix world = mesh.options.billboard ? view.toCamera : CMatrix();
    if (mesh.options.upright)
        world *= view.Upright();
    // Only a node without morph keys follows the hierarchy, with the turn so far as its starting
    // matrix; a morphing one keeps just that turn.
    if (mesh.morphKeys.empty())
        world = m_hierarchy.ComputeMeshTransform(node, world, Ticks(), view);
    if (mesh.options.facesCamera)
        world *= view.toCamera;
    SetTransform(device, D3DTS_WORLD, world * Placement(m_settings));

    ApplyAlphaKeys(node);
    if (!mesh.alphaKeys.empty())
        device->SetRenderState(D3DRS_TEXTUREFACTOR, m_nodes[node].color);
    SetRenderStates(device, {{D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_ZWRITEENABLE, mesh.options.writesDepth}});
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);
    DrawFaces(device, node, vertices.subspan(m_nodes[node].firstVertex, VerticesOf(node).size()));
}

void CGemObject::Morph(size_t node)
{
    if (m_file.meshes[node].morphKeys.empty())
        return;
    const MorphResult result = InterpolateMorph(m_file.meshes[node], Ticks(), m_nodes[node].shape);
    // Outside its morph keys a node disappears only when the shape is not to be kept and the
    // object does not loop. A later `Changed` result shows it again. In the other cases the
    // vertices stand as they are and no rebuild is needed.
    const bool hides = result == MorphResult::OutsideKeys && !m_settings.keepMorphOutsideKeys && !m_settings.looping;
    if (result == MorphResult::Changed || hides)
    {
        m_nodes[node].shown = !hides;
        BuildMeshVertices(node);
    }
}

/// False when the node has faded out.
bool CGemObject::ApplyAlphaKeys(size_t node)
{
    if (m_file.meshes[node].alphaKeys.empty())
        return true;
    const float alpha = AlphaAt(m_file.meshes[node], Ticks());
    // Truncated, so 0.5 becomes 127. An alpha just above 0 can become 0 here and still count as
    // visible.
    m_nodes[node].color = WithAlpha(m_nodes[node].color, TruncateToInt(alpha * 255));
    return alpha > 0;
}

CMatrix CGemObject::NodeMatrix(size_t node, const GemView& view) const
{
    const CGemMesh& mesh = m_file.meshes[node];
    const bool morphs = !mesh.morphKeys.empty();
    CMatrix world = morphs ? CMatrix() : m_hierarchy.ComputeMeshTransform(node, {}, Ticks(), view);
    // A billboard or upright node without morph keys is left out here; its transform was computed
    // with `view`, which carries the same rotation.
    if (m_settings.rotation && (morphs || !(mesh.options.billboard || mesh.options.upright)))
        world *= MatrixFromQuaternion(*m_settings.rotation);
    if (mesh.options.facesCamera)
        world *= view.toCamera;
    return world;
}

void CGemObject::HugGround(size_t node, const CMatrix& world)
{
    // A matrix without an inverse, such as one with a scale of 0, offers no way back into the
    // node's frame, so the vertices stay as they are.
    const std::optional<CMatrix> toNode = MatrixInverse(world);
    if (!toNode)
        return;
    // Starts again from the shape. Otherwise the positions that the last frame placed on the
    // ground would be taken as the mesh's own.
    BuildMeshVertices(node);

    // The corners that faces share stand in one place, so the ground is asked once for each.
    std::vector<std::optional<CVector3>>& grounded = m_nodes[node].grounded;
    std::ranges::fill(grounded, std::nullopt);
    auto vertex = VerticesOf(node).begin();
    for (const GemFace& face : m_file.meshes[node].faces)
    {
        for (const uint32_t corner : face.corners)
        {
            std::optional<CVector3>& placed = grounded[corner];
            if (!placed)
            {
                // The height is judged in the world, but the result goes back into the node's
                // frame because the device applies `world` again. With the ground at 50, a corner
                // at 150 or lower is put at 60, and one at 151 keeps its place.
                const CVector3 place = Vec3TransformPoint(vertex->position, world);
                const float ground = GetGemScene().groundHeight(place);
                placed = place.y <= ground + kGroundReach
                             ? Vec3TransformPoint({place.x, ground + kGroundClearance, place.z}, *toNode)
                             : vertex->position;
            }
            (vertex++)->position = *placed;
        }
    }
}

/// One call for each run of faces with the same sub-texture.
void CGemObject::DrawFaces(IDirect3DDevice8* device, size_t node, std::span<const NormalVertex> vertices) const
{
    const std::vector<GemFace>& faces = m_file.meshes[node].faces;
    for (size_t first = 0, end = 0; first < faces.size(); first = end)
    {
        // Sub-textures 0, 0, 1, 0 give three calls, over vertices 0 to 5, 6 to 8 and 9 to 11.
        // Faces are not regrouped, so they are drawn in file order.
        while (end < faces.size() && faces[end].subTexture == faces[first].subTexture)
            ++end;
        device->SetTexture(0, m_settings.flat ? nullptr : TextureOf(node, faces[first].subTexture));
        DrawVertices(device, D3DPT_TRIANGLELIST, vertices.subspan(3 * first, 3 * (end - first)));
    }
}

bool CGemObject::HasSubTextures(size_t node) const
{
    const std::optional<size_t> texture = m_file.meshes[node].texture;
    return texture && !m_file.textures[*texture].subTextures.empty();
}

IDirect3DTexture8* CGemObject::TextureOf(size_t node, uint32_t subTexture) const
{
    const CGemMesh& mesh = m_file.meshes[node];
    // Sub-textures take precedence over animation frames. A node with frames asked for but none
    // loaded draws without a texture.
    if (mesh.options.frames != GemOptions::Frames::None && !HasSubTextures(node))
        return m_nodes[node].frameTextures.empty() ? nullptr
                                                   : m_nodes[node].frameTextures[m_nodes[node].frame].GetTexture();
    return mesh.texture && !m_textures.empty() ? m_textures[*mesh.texture][subTexture].GetTexture() : nullptr;
}
