// The meshes, attachment meshes and textures of the sample figures, built over the bones of FigureSkeleton: each body
// region is a few boxes, each rigidly on one bone, so that the figures read as jointed dolls.

#include "common/base/File.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/character/Figures.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/CharacterMeshWriter.h"
#include "tools/sample/writers/DdsWriter.h"
#include "tools/sample/writers/Paint.h"

#include <algorithm>
#include <cmath>

namespace sample
{
namespace
{
constexpr std::string_view kData = "Character/Data";
/// Skins of mesh type 0 share one texture of this size, in which each region has a square of its own.
constexpr int kSharedSize = 256;
constexpr int kRegionSize = 64;
constexpr int kPieceTextureSize = 32;

/// Where a region's picture lies, in texels of the shared texture.
CVector2 RegionCorner(BodyRegion region)
{
    const int index = static_cast<int>(region);
    return {static_cast<float>(index % 4 * kRegionSize), static_cast<float>(index / 4 * kRegionSize)};
}

/// The rectangle of texture coordinates that a box's faces are mapped to.
struct UvRect
{
    CVector2 low{0, 0};
    CVector2 high{1, 1};
};

UvRect RegionUv(const Figure& figure, BodyRegion region)
{
    if (figure.meshType != 0)
        return {};
    const CVector2 corner = RegionCorner(region);
    // Half a texel in, so that filtering does not reach the neighbouring square.
    return {{(corner.x + 0.5f) / kSharedSize, (corner.y + 0.5f) / kSharedSize},
            {(corner.x + kRegionSize - 0.5f) / kSharedSize, (corner.y + kRegionSize - 0.5f) / kSharedSize}};
}

/// Triangle lists of boxes, every vertex on one bone.
class CBoxMesh
{
public:
    explicit CBoxMesh(UvRect uv) : m_uv(uv) {}

    /// A box from `from` to `to` with a square cross-section of `thickness`; `up` picks its sideways axes.
    void Segment(const CVector3& from, const CVector3& to, float thickness, int bone)
    {
        const CVector3 axis = to - from;
        const CVector3 side = std::fabs(axis.y) > 0.5f * Vec3Length(axis) ? kAxisX : kAxisY;
        const CVector3 across = Vec3Cross(axis, side).GetNormalized() * (thickness / 2);
        const CVector3 other = Vec3Cross(axis, across).GetNormalized() * (thickness / 2);
        Box({from - across - other, from + across - other, from - across + other, from + across + other,
             to - across - other, to + across - other, to - across + other, to + across + other},
            bone);
    }

    /// An upright box of `size` centred on `centre`.
    void Block(const CVector3& centre, const CVector3& size, int bone)
    {
        const CVector3 h = size * 0.5f;
        Box({centre + CVector3{-h.x, -h.y, -h.z}, centre + CVector3{h.x, -h.y, -h.z},
             centre + CVector3{-h.x, h.y, -h.z}, centre + CVector3{h.x, h.y, -h.z}, centre + CVector3{-h.x, -h.y, h.z},
             centre + CVector3{h.x, -h.y, h.z}, centre + CVector3{-h.x, h.y, h.z}, centre + CVector3{h.x, h.y, h.z}},
            bone);
    }

    /// A box with level bottom and top faces centred on `bottom` and `top`, which are `bottomSize` and `topSize` wide
    /// (x) and deep (z).
    void Taper(const CVector3& bottom, CVector2 bottomSize, const CVector3& top, CVector2 topSize, int bone)
    {
        const CVector2 b = bottomSize * 0.5f, t = topSize * 0.5f;
        Box({bottom + CVector3{-b.x, 0, -b.y}, bottom + CVector3{b.x, 0, -b.y}, top + CVector3{-t.x, 0, -t.y},
             top + CVector3{t.x, 0, -t.y}, bottom + CVector3{-b.x, 0, b.y}, bottom + CVector3{b.x, 0, b.y},
             top + CVector3{-t.x, 0, t.y}, top + CVector3{t.x, 0, t.y}},
            bone);
    }

    /// A point that no triangle uses, for marking a place in the mesh.
    uint16_t Mark(const CVector3& point)
    {
        m_positions.push_back(point);
        m_normals.push_back(kAxisY);
        m_uvs.push_back(m_uv.low);
        m_bones.push_back(0);
        return static_cast<uint16_t>(m_positions.size() - 1);
    }

    /// Levels of detail coarser than `lastLevel` leave the part out.
    SkinPartFile TakePart(int slot, int lastLevel) const
    {
        SkinPartFile part{.slot = static_cast<int16_t>(slot)};
        for (size_t i = 0; i < m_positions.size(); ++i)
        {
            SkinVertex vertex{.position = m_positions[i], .weight = 1, .normal = m_normals[i], .uv = m_uvs[i]};
            vertex.bones = {static_cast<uint8_t>(m_bones[i]), static_cast<uint8_t>(m_bones[i])};
            vertex.tangent = std::fabs(m_normals[i].y) > 0.9f ? kAxisX : kAxisY;
            vertex.lastDetailLevel = static_cast<uint8_t>(lastLevel);
            part.vertices.push_back(vertex);
        }
        for (int level = 0; level <= lastLevel; ++level)
            part.indices[level] = m_indices;
        return part;
    }

    /// Drawn at the figures' scale: the sizes of weapons and shields are given at life size.
    AttachmentMeshFile TakeAttachment(uint16_t trailBase, uint16_t trailTip) const
    {
        AttachmentMeshFile mesh{.indices = m_indices, .trailBase = trailBase, .trailTip = trailTip};
        for (size_t i = 0; i < m_positions.size(); ++i)
            mesh.vertices.push_back({m_positions[i] * kFigureScale, m_normals[i], m_uvs[i], kAxisY});
        return mesh;
    }

private:
    /// Corners in the order of the bits x, y, z of their index.
    void Box(const std::array<CVector3, 8>& c, int bone)
    {
        const CVector3 centre = (c[0] + c[7]) * 0.5f;
        constexpr int kFaces[6][4] = {{0, 2, 1, 3}, {4, 5, 6, 7}, {0, 1, 4, 5},
                                      {2, 6, 3, 7}, {0, 4, 2, 6}, {1, 3, 5, 7}};
        for (const auto& face : kFaces)
        {
            std::array<CVector3, 4> corners = {c[face[0]], c[face[1]], c[face[2]], c[face[3]]};
            const CVector3 middle = (corners[0] + corners[3]) * 0.5f;
            CVector3 normal = Vec3Cross(corners[1] - corners[0], corners[2] - corners[0]).GetNormalized();
            // Outward and clockwise as seen from outside, which the device draws as the front.
            if (Vec3Dot(normal, middle - centre) < 0)
            {
                std::swap(corners[1], corners[2]);
                normal = -normal;
            }
            const auto first = static_cast<uint16_t>(m_positions.size());
            const CVector2 uvs[4] = {m_uv.low, {m_uv.low.x, m_uv.high.y}, {m_uv.high.x, m_uv.low.y}, m_uv.high};
            for (int corner = 0; corner < 4; ++corner)
            {
                m_positions.push_back(corners[corner]);
                m_normals.push_back(normal);
                m_uvs.push_back(uvs[corner]);
                m_bones.push_back(bone);
            }
            for (const int index : {0, 1, 2, 2, 1, 3})
                m_indices.push_back(static_cast<uint16_t>(first + index));
        }
    }

    UvRect m_uv;
    std::vector<CVector3> m_positions;
    std::vector<CVector3> m_normals;
    std::vector<CVector2> m_uvs;
    std::vector<int> m_bones;
    std::vector<uint16_t> m_indices;
};

/// The boxes of one region over the bones of a figure.
void BuildRegion(const Figure& figure, BodyRegion region, CBoxMesh& mesh)
{
    const std::vector<FigureBone> bones = FigureSkeleton(figure);
    const auto at = [&](std::string_view part) { return bones[FigureBoneOfPart(figure, part)].position; };
    const auto bone = [&](std::string_view part) { return FigureBoneOfPart(figure, part); };
    const auto limb = [&](std::string_view from, std::string_view to, float thickness) {
        mesh.Segment(at(from), at(to), thickness, bone(from));
    };
    const FigureShape& s = figure.shape;
    const bool biped = figure.plan == BodyPlan::Biped;
    // The head bone is at the chin of a biped, and at the back of the skull of a quadruped.
    const CVector3 head = at("HEAD") + (biped ? CVector3{0, s.head / 2, 0} : CVector3{0, 0, s.head / 2});

    switch (region)
    {
    case BodyRegion::Face:
        mesh.Block(head + CVector3{0, -s.head * 0.1f, s.head * 0.5f}, {s.head * 0.7f, s.head * 0.6f, 2}, bone("HEAD"));
        break;
    case BodyRegion::Hair:
        mesh.Block(head + CVector3{0, s.head * 0.5f, -s.head * 0.1f}, {s.head * 1.1f, s.head * 0.25f, s.head * 0.95f},
                   bone("HEAD"));
        if (biped && s.hair > 0)
        {
            // Long hair: locks beside the face down to the neck, and a fall down the back clear of the shoulders.
            const float crown = head.y + s.head * 0.5f, back = -std::max(s.head * 0.5f, s.shoulders * 0.4f) - 2;
            const float lockBottom = std::max(crown - s.hair, at("NECK").y);
            for (const float side : {-1.0f, 1.0f})
                mesh.Block({side * s.head * 0.62f, (crown + lockBottom) / 2, -s.head * 0.15f},
                           {s.head * 0.25f, crown - lockBottom, s.head * 0.7f}, bone("HEAD"));
            mesh.Block({0, crown - s.hair / 2, (back - s.head * 0.4f) / 2},
                       {s.head * 1.25f, s.hair, -s.head * 0.4f - back}, bone("HEAD"));
        }
        break;
    case BodyRegion::Head:
        mesh.Block(head, {s.head, s.head, s.head}, bone("HEAD"));
        if (!biped)
            mesh.Block(head + CVector3{0, -s.head * 0.2f, s.head * 0.7f},
                       {s.head * 0.5f, s.head * 0.45f, s.head * 0.6f}, bone("HEAD"));
        break;
    case BodyRegion::Torso:
        if (biped)
        {
            mesh.Segment(at("SPINE"), at("CHEST"), s.waist > 0 ? s.waist : s.hips * 0.9f, bone("SPINE"));
            mesh.Segment(at("CHEST"), at("NECK"), s.shoulders * 0.8f, bone("CHEST"));
            if (s.bust > 0)
                for (const float side : {-1.0f, 1.0f})
                    mesh.Block(at("CHEST") + CVector3{side * s.shoulders * 0.2f, s.bust * 0.6f, s.shoulders * 0.4f},
                               {s.bust, s.bust, s.bust}, bone("CHEST"));
        }
        else
        {
            mesh.Segment(at("SPINE"), at("CHEST"), s.shoulders, bone("CHEST"));
            mesh.Segment(at("PELVIS"), at("SPINE"), s.hips, bone("SPINE"));
        }
        limb("NECK", "HEAD", s.limb);
        break;
    case BodyRegion::Pelvis:
        if (biped && s.skirt > 0)
        {
            // Flared wider than it is deep, so that a fallen figure lies on it without sinking into the ground.
            const float waist = s.waist > 0 ? s.waist : s.hips * 0.9f;
            mesh.Taper(at("PELVIS") - CVector3{0, s.skirt, 0}, {s.hips * 1.8f, s.hips * 0.8f}, at("SPINE"),
                       {waist * 1.15f, waist * 1.05f}, bone("PELVIS"));
        }
        else if (biped)
            mesh.Segment(at("PELVIS") - CVector3{0, s.hips * 0.3f, 0}, at("SPINE"), s.hips, bone("PELVIS"));
        else
            mesh.Block(at("PELVIS"), {s.hips * 1.1f, s.hips * 0.9f, s.hips * 0.6f}, bone("PELVIS"));
        break;
    case BodyRegion::Arms:
        limb("L_UPPERARM", "L_FOREARM", s.limb);
        limb("L_FOREARM", "L_HAND", s.limb * 0.85f);
        limb("R_UPPERARM", "R_FOREARM", s.limb);
        limb("R_FOREARM", "R_HAND", s.limb * 0.85f);
        break;
    case BodyRegion::Hands:
        mesh.Block(at("L_HAND") - CVector3{0, s.limb * 0.5f, 0}, {s.limb, s.limb * 1.3f, s.limb * 0.6f},
                   bone("L_HAND"));
        mesh.Block(at("R_HAND") - CVector3{0, s.limb * 0.5f, 0}, {s.limb, s.limb * 1.3f, s.limb * 0.6f},
                   bone("R_HAND"));
        break;
    case BodyRegion::Legs:
        limb("L_THIGH", "L_CALF", s.limb * 1.2f);
        limb("L_CALF", "L_FOOT", s.limb);
        limb("R_THIGH", "R_CALF", s.limb * 1.2f);
        limb("R_CALF", "R_FOOT", s.limb);
        break;
    case BodyRegion::Feet:
        for (const std::string_view foot : {"L_FOOT", "R_FOOT"})
            mesh.Block(at(foot) + CVector3{0, -at(foot).y / 2, s.limb * 0.4f},
                       {s.limb * 1.1f, std::max(at(foot).y, 2.0f), s.limb * 2}, bone(foot));
        break;
    }
}

/// Flat colour with a darker rim, so that the boxes of a figure stand apart.
Image PieceImage(uint32_t rgb, int size)
{
    const uint32_t color = 0xFF000000 | rgb;
    Image image(size, size, color);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const int rim = std::min({x, y, size - 1 - x, size - 1 - y});
            const float light = 0.9f + 0.2f * TilingNoise({x / float(size), y / float(size)}, 4, rgb);
            image.At(x, y) = Shade(color, rim < size / 10 ? 0.6f : light);
        }
    return image;
}

/// Pictures for a skin that shares one texture: a square of the shared texture, with all its mip levels.
RawTexture PieceRawTexture(uint32_t rgb, BodyRegion region, int slot)
{
    RawTexture texture{.slot = static_cast<int16_t>(slot), .format = static_cast<uint32_t>(PixelFormat::A8R8G8B8)};
    Image image = PieceImage(rgb, kRegionSize);
    const CVector2 corner = RegionCorner(region);
    for (int size = kRegionSize, shift = 0; size >= 1; size /= 2, ++shift)
    {
        RawTextureLevel level{.x = static_cast<int>(corner.x) >> shift,
                              .y = static_cast<int>(corner.y) >> shift,
                              .width = size,
                              .height = size};
        for (const uint32_t pixel : image.pixels)
            for (int byte = 0; byte < 4; ++byte)
                level.texels.push_back(static_cast<uint8_t>(pixel >> (8 * byte)));
        texture.levels.push_back(std::move(level));
        if (size > 1)
            image = HalveImage(image);
    }
    return texture;
}

/// Under the character data folder's "Texture", and at half the size under its "LowTexture".
void WriteCharacterTexture(CInstall& install, std::string_view name, const Image& image)
{
    install.Write(JoinPath(kData, JoinPath("Texture", name)), WriteDds(image, PixelFormat::A8R8G8B8));
    install.Write(JoinPath(kData, JoinPath("LowTexture", name)), WriteDds(HalveImage(image), PixelFormat::A8R8G8B8));
}

/// Slot numbers as the mesh file names carry them.
int SlotOfFile(const std::string& name)
{
    const size_t underscore = name.rfind('_');
    return std::stoi(name.substr(underscore + 1, name.rfind('.') - underscore - 1));
}

void WriteOutfits(CInstall& install, const Figure& figure)
{
    for (const FigureOutfit& outfit : figure.outfits)
    {
        const std::string meshName = FigureMeshFile(figure, outfit);
        CBoxMesh mesh(RegionUv(figure, outfit.region));
        BuildRegion(figure, outfit.region, mesh);
        // Far away, faces, short hair and hands are too small to be worth drawing.
        const bool small = outfit.region == BodyRegion::Face ||
                           (outfit.region == BodyRegion::Hair && figure.shape.hair <= 0) ||
                           outfit.region == BodyRegion::Hands;
        install.Write(JoinPath(kData, JoinPath("Mesh", meshName)),
                      WriteSkinPart(mesh.TakePart(SlotOfFile(meshName), small ? 1 : 3)));

        const std::string textureName = FigureTextureFile(figure, outfit);
        if (figure.meshType == 0)
        {
            const Bytes raw = WriteRawTexture(PieceRawTexture(outfit.colour, outfit.region, SlotOfFile(meshName)));
            install.Write(JoinPath(kData, JoinPath("Texture", textureName)), raw);
            install.Write(JoinPath(kData, JoinPath("LowTexture", textureName)), raw);
        }
        else
        {
            WriteCharacterTexture(install, textureName, PieceImage(outfit.colour, kPieceTextureSize));
        }
    }
}

/// Weapons lie along +y from the grip at the origin, which the holders turn onto the back or forward in the hand.
AttachmentMeshFile BuildWeapon(const FigureWeapon& weapon)
{
    CBoxMesh mesh({});
    const float l = weapon.length;
    uint16_t base = 0, tip = 0;
    switch (weapon.shape)
    {
    case WeaponShape::Blade:
        mesh.Segment({0, -10, 0}, {0, 4, 0}, 4, 0);
        mesh.Block({0, 5, 0}, {16, 3, 3}, 0);
        mesh.Segment({0, 6, 0}, {0, l, 0}, std::clamp(l / 15, 3.0f, 8.0f), 0);
        base = mesh.Mark({0, 8, 0});
        tip = mesh.Mark({0, l, 0});
        break;
    case WeaponShape::Club:
        mesh.Segment({0, -8, 0}, {0, l * 0.7f, 0}, 5, 0);
        mesh.Segment({0, l * 0.6f, 0}, {0, l, 0}, 14, 0);
        base = mesh.Mark({0, l * 0.5f, 0});
        tip = mesh.Mark({0, l, 0});
        break;
    case WeaponShape::Staff:
        if (weapon.type == 5)
        {
            // A bow across the hand: its limbs bend forward to the two ends that hold the string.
            constexpr int kPieces = 6;
            const auto arc = [&](int i) {
                const float x = l * (static_cast<float>(i) / kPieces - 0.5f);
                const float t = 2 * x / l;
                return CVector3{x, 15 * t * t, 0};
            };
            for (int i = 0; i < kPieces; ++i)
                mesh.Segment(arc(i), arc(i + 1), 4, 0);
            base = mesh.Mark(arc(0));
            tip = mesh.Mark(arc(kPieces));
        }
        else
        {
            mesh.Segment({0, -l * 0.4f, 0}, {0, l * 0.6f, 0}, 4, 0);
            mesh.Block({0, l * 0.6f, 0}, {9, 9, 9}, 0);
            base = mesh.Mark({0, 0, 0});
            tip = mesh.Mark({0, l * 0.6f, 0});
        }
        break;
    case WeaponShape::Claw:
        for (const float x : {-4.0f, 0.0f, 4.0f})
            mesh.Segment({x, 0, 0}, {x * 1.5f, l, 0}, 2.5f, 0);
        base = mesh.Mark({0, 0, 0});
        tip = mesh.Mark({0, l, 0});
        break;
    }
    return mesh.TakeAttachment(base, tip);
}

/// A plate facing forward, with a boss in its middle.
AttachmentMeshFile BuildShield()
{
    CBoxMesh mesh({});
    mesh.Block({0, 0, 0}, {46, 56, 3}, 0);
    mesh.Block({0, 0, 3}, {12, 12, 4}, 0);
    const uint16_t middle = mesh.Mark({0, 0, 0});
    return mesh.TakeAttachment(middle, middle);
}

/// A streak that fades from its middle to both edges and to its end, for the weapon ribbons.
Image TrailImage()
{
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float across = 1 - std::fabs(x - 31.5f) / 32;
            const auto alpha = static_cast<uint32_t>(255 * across * (1 - y / 80.0f));
            image.At(x, y) = alpha << 24 | 0xFFFFFF;
        }
    return image;
}

Image GreyShimmer()
{
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float wave = 0.5f + 0.5f * std::sin((x + y) * 0.2f) * TilingNoise({x / 64.0f, y / 64.0f}, 4, 7);
            const auto grey = static_cast<uint32_t>(40 + 200 * wave);
            image.At(x, y) = 0xFF000000 | grey * 0x010101;
        }
    return image;
}

Image Stone()
{
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float noise = TilingNoise({x / 64.0f, y / 64.0f}, 8, 11);
            image.At(x, y) = Shade(0xFF8A8A84, 0.6f + 0.6f * noise);
        }
    return image;
}

/// A soft white disc on black, which brightens the ground around the player at night.
Image Glow()
{
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float distance = std::hypot(x - 31.5f, y - 31.5f) / 32;
            const auto level = static_cast<uint32_t>(200 * std::clamp(1 - distance, 0.0f, 1.0f));
            image.At(x, y) = 0xFF000000 | level * 0x010101;
        }
    return image;
}

const Recipe kFigureMeshes([](CInstall& install) {
    std::vector<std::string_view> weapons;
    for (const Figure& figure : Figures())
    {
        WriteOutfits(install, figure);
        for (const FigureWeapon& weapon : figure.weapons)
        {
            // Figures of one race share their weapons.
            if (std::find(weapons.begin(), weapons.end(), weapon.set) != weapons.end())
                continue;
            weapons.push_back(weapon.set);
            install.Write(JoinPath(kData, JoinPath("AMesh", WeaponMeshFile(weapon))),
                          WriteAttachmentMesh(BuildWeapon(weapon)));
            WriteCharacterTexture(install, WeaponTextureFile(weapon), PieceImage(weapon.colour, kPieceTextureSize));
        }
    }
    install.Write(JoinPath(kData, "AMesh/SHIELD01.ams"), WriteAttachmentMesh(BuildShield()));
    WriteCharacterTexture(install, "SHIELD01.dds", PieceImage(0x7A3A2A, kPieceTextureSize));
    WriteCharacterTexture(install, "GradeEffect_gray.dds", GreyShimmer());
    WriteCharacterTexture(install, "blade_trail_1.dds", TrailImage());
    WriteCharacterTexture(install, "RO_stone.dds", Stone());
    WriteTexture(install, "Effect/CL_Glow.dds", Glow(), PixelFormat::A8R8G8B8);
});
} // namespace
} // namespace sample
