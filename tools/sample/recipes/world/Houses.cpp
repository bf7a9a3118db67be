// The village's buildings and the props around them. A building's front is -z.

#include "common/base/math/Scalar.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/OctreeWriter.h"
#include "tools/sample/writers/V3SWriter.h"

#include <algorithm>

namespace sample
{
namespace
{
constexpr const char* kPlaster = "HousePlaster.dds";
constexpr const char* kStone = "HouseStone.dds";
constexpr const char* kTiles = "HouseTiles.dds";
constexpr const char* kThatch = "HouseThatch.dds";
constexpr const char* kWindow = "HouseWindow.dds";
constexpr const char* kTimber = "TreeBark.dds";
constexpr const char* kPlanks = "PropPlanks.dds";
constexpr const char* kIron = "PropIron.dds";

constexpr float kStorey = 320;
constexpr float kWall = 20;
// Shell changes from stone to plaster at this height: the inn's stonework runs from -30, below the
// ground, up to 50, and its plaster from 50 to the eaves at 640.
constexpr float kPlinth = 50;
constexpr float kDoorHalfWidth = 80;
constexpr float kDoorHeight = 240;
constexpr int kOctreeLevels = 3;

struct Building
{
    const char* name;
    float x; ///< Half the width.
    float z; ///< Half the depth.
    int storeys;
    const char* roof;
    // Decides several things together: AddWalls opens the doorway, Trim leaves out the door's
    // planks, and WriteBuilding adds the "_In" mesh with its lightmap.
    bool hasRooms;

    float Eaves() const { return static_cast<float>(storeys) * kStorey; }
};

constexpr Building kBuildings[] = {
    {"Inn", 450, 350, 2, kTiles, true},
    {"Cottage", 320, 240, 1, kThatch, false},
    {"Workshop", 320, 280, 1, kTiles, false},
};

/// Four walls between two heights, grown by `out`, with a gap where the door is open.
void AddWalls(CMeshBuilder& builder, const Building& house, float bottom, float top, float out)
{
    const float x = house.x + out;
    const float z = house.z + out;
    // Only a run of wall that starts below the door's head is split. With no gap the two front
    // boxes meet at x = 0 and make one closed wall.
    const float gap = house.hasRooms && bottom < kDoorHeight ? kDoorHalfWidth : 0;
    builder.Box({-x, bottom, -z}, {-gap, top, kWall - z}).Box({gap, bottom, -z}, {x, top, kWall - z});
    // Closes the wall above the doorway. The inn's plaster, from 50 to 640, gets a box from 240 to
    // 640; its stonework ends at 50 and stays open, so that nothing bars the threshold.
    if (gap > 0 && top > kDoorHeight)
        builder.Box({-gap, kDoorHeight, -z}, {gap, top, kWall - z});
    builder.Box({-x, bottom, z - kWall}, {x, top, z});
    // The side walls run only between the inner faces of the front and back walls, so that the
    // boxes meet at the corners without overlapping.
    builder.Box({-x, bottom, kWall - z}, {kWall - x, top, z - kWall});
    builder.Box({x - kWall, bottom, kWall - z}, {x, top, z - kWall});
}

Mesh Shell(const Building& house)
{
    constexpr float kOverhang = 60;
    constexpr float kPitch = 0.8f;
    const float eaves = house.Eaves();
    const float ridge = eaves + house.z * kPitch;

    CMeshBuilder builder;
    builder.Part("walls", kPlaster).TileSize(250);
    AddWalls(builder, house, kPlinth, eaves, 0);
    // The gables close the ends between eaves and ridge. Each triangle is added in both windings,
    // since it has no thickness and has to face outwards as well as into the loft.
    for (const float side : {-1.0f, 1.0f})
    {
        const CVector3 top{side * house.x, ridge, 0};
        const CVector3 front{top.x, eaves, -house.z};
        const CVector3 back{top.x, eaves, house.z};
        builder.Triangle(top, back, front).Triangle(top, front, back);
    }

    builder.Part("stonework", kStone).TileSize(160);
    AddWalls(builder, house, -30, kPlinth, 0);
    // The chimney's foot starts 60 above the eaves, which is still under the roof. For the cottage
    // that is 380, while the roof at the chimney's outer side, z = 130, is at 517 - 104 = 413.
    builder.Box({house.x - 170, eaves + 60, 50}, {house.x - 90, ridge + 70, 130});

    builder.Part("roof", house.roof).TileSize(200);
    const float x = house.x + kOverhang;
    // The overhang continues the slope past the wall, so it ends below the eaves: 640 - 48 + 5 =
    // 597 for the inn. The 5 is added at the ridge too and keeps the roof clear of the gables'
    // edges.
    const float low = eaves - kOverhang * kPitch + 5;
    for (const float z : {-house.z - kOverhang, house.z + kOverhang})
        builder.TwoSidedQuad({-x, ridge + 5, 0}, {x, ridge + 5, 0}, {x, low, z}, {-x, low, z});
    return builder.Take();
}

/// Timbers, windows and the door, which are left out from afar.
Mesh Trim(const Building& house)
{
    CMeshBuilder builder;
    // Each wall is laid out as if it were the front and then turned into place by quarter turns.
    // Half is therefore the length along the wall and face its distance from the centre: 450 and
    // -350 for the inn's front, 350 and -450 for its next side.
    for (int side = 0; side < 4; ++side)
    {
        const float half = side % 2 == 0 ? house.x : house.z;
        const float face = side % 2 == 0 ? -house.z : -house.x;
        builder.Transform(MatrixRotationY(static_cast<float>(side) * kHalfPi));

        builder.Part("timbers", kTimber).TileSize(120);
        // One corner post to a side is enough, as the next quarter turn brings the post for the
        // other end. Posts stand out 6, beams 5 and the door's frame 7, so that their front faces
        // never share a plane.
        builder.Box({-half - 6, 0, face - 6}, {-half + 22, house.Eaves(), face + 22});
        for (int storey = 1; storey <= house.storeys; ++storey)
            builder.Box({-half, storey * kStorey - 24, face - 5}, {half, storey * kStorey, face});
        if (side == 0)
        {
            // The door's posts end at 296, the underside of the first storey's beam, which serves
            // as their lintel.
            for (const float x : {-kDoorHalfWidth - 16, kDoorHalfWidth})
                builder.Box({x, 0, face - 7}, {x + 16, kStorey - 24, face});
            if (!house.hasRooms)
                builder.Part("door", kPlanks).Box({-kDoorHalfWidth, 0, face - 4}, {kDoorHalfWidth, kDoorHeight, face});
        }

        builder.Part("windows", kWindow).TileSize(0);
        for (int storey = 0; storey < house.storeys; ++storey)
        {
            const float sill = storey * kStorey + 120;
            // The box goes through the wall and stands out 4 on both sides, so that the window
            // also shows from the room within. AddWalls cuts no opening for it.
            for (const float x : {-0.6f * half, 0.6f * half})
                builder.Box({x - 45, sill, face - 4}, {x + 45, sill + 110, face + kWall + 4});
        }
    }
    return builder.Take();
}

/// Two floors, with a ramp along the back wall that rises toward +x, and a ceiling over the upper one at the walls'
/// top: the roof and the foot of the chimney stand above the walls and would otherwise show from the upper room.
Mesh Rooms(const Building& house)
{
    constexpr float kFloor = 10;
    constexpr float kBoards = 15; ///< The upper floor and the ceiling.
    constexpr float kRampWidth = 160;
    const float x = house.x - kWall;
    const float z = house.z - kWall;
    // Where the upper floor ends and the open strip over the ramp begins. For the inn z is 330 and
    // the strip starts at 170; the ramp climbs from x = -290 to 270, rising 310 over a run of 560.
    const float well = z - kRampWidth;
    const float foot = -x + 140;
    const float head = x - 160;

    CMeshBuilder builder;
    // The ground floor reaches forward to the outer face of the front wall, not the inner one, so
    // that the doorway has a floor too.
    builder.Part("floors", kPlanks).TileSize(140).Box({-x, -10, -house.z}, {x, kFloor, z});
    // The second box is the landing at the ramp's head. The rest of the strip must stay open, or
    // the floor would block whoever walks up.
    builder.Box({-x, kStorey - kBoards, -z}, {x, kStorey, well}).Box({head, kStorey - kBoards, well}, {x, kStorey, z});
    builder.Box({-x, house.Eaves() - kBoards, -z}, {x, house.Eaves(), z});
    builder.Part("ramp", kTimber)
        .Quad({head, kStorey, z}, {head, kStorey, well}, {foot, kFloor, well}, {foot, kFloor, z});
    // The triangle closes the ramp's side toward the room and the quad below closes its high end.
    // The other side lies against the back wall and needs no face.
    builder.Triangle({head, kStorey, well}, {head, kFloor, well}, {foot, kFloor, well});
    builder.Quad({head, kStorey, well}, {head, kStorey, z}, {head, kFloor, z}, {head, kFloor, well});
    // Placed in fixed units that suit the inn: clear of the doorway, which ends at x = 80, and of
    // the ramp, which starts at z = 170.
    builder.Part("counter", kPlanks).Box({230, kFloor, -230}, {300, 115, 40});
    return builder.Take();
}

/// The lightmaps are ramps: across them a surface turns toward the sky, and down them it nears the ground.
MeshUv LightmapPlace(const MeshVertex& vertex)
{
    // Nearly of unit length, so half the dot product plus 0.5 stays within about 0 to 1: a level
    // floor gets 0.85 and a back wall 0.19. The clamp keeps lookups off the picture's borders,
    // also for a chimney higher than two storeys.
    constexpr CVector3 kTowardLight{-0.35f, 0.7f, -0.62f};
    const auto inside = [](float share) { return std::clamp(share, 0.05f, 0.95f); };
    return {inside(0.5f + Vec3Dot(vertex.normal, kTowardLight) / 2), inside(1 - vertex.position.y / (2 * kStorey))};
}

void WriteLightmap(CInstall& install, const std::string& name, uint32_t shadow, uint32_t light)
{
    constexpr int kSize = 32;
    const CCanvas canvas(kSize, kSize, [=](CVector2 at) {
        // Must agree with LightmapPlace: u goes from shadow to light, and v darkens by up to a
        // fifth toward the bottom row, where the lowest vertices look.
        return Shade(MixColors(shadow, light, at.x / kSize), 1 - 0.2f * at.y / kSize);
    });
    WriteTexture(install, "Lightmap/" + name + ".dds", canvas.GetImage(), PixelFormat::R8G8B8);
}

void WriteBuilding(CInstall& install, const Building& house)
{
    // Gathers triangles from the meshes written with collides set, so the octree has to be written
    // after the last of them. The inn's holds shell and rooms; the trim never stops a walker.
    std::vector<OctreeCorners> solid;
    const auto write = [&](const std::string& name, const Mesh& mesh, bool collides) {
        install.Write("Objects/House/" + name + ".V3S", WriteV3S(mesh, V3SKind::Prelit, LightmapPlace));
        for (const MeshPart& part : mesh)
        {
            const auto corner = [&](size_t index) { return part.vertices[part.indices[index]].position; };
            // Takes the indices three at a time as a triangle list, so their number must be a
            // multiple of three.
            for (size_t first = 0; collides && first < part.indices.size(); first += 3)
                solid.push_back({corner(first), corner(first + 1), corner(first + 2)});
        }
    };

    const std::string name = house.name;
    write(name, Shell(house), true);
    write(name + "_Trim", Trim(house), false);
    WriteLightmap(install, name, 0xFF6C7280, 0xFFE0DCD0);
    if (house.hasRooms)
    {
        write(name + "_In", Rooms(house), true);
        WriteLightmap(install, name + "_In", 0xFF685844, 0xFFC0A47C);
    }
    install.Write("Octree/" + name + ".OCT", WriteOctreeFile(solid, kOctreeLevels));
}

void WriteProps(CInstall& install)
{
    // One builder serves every prop in turn, so each must be taken and written before the next
    // one's first part is added.
    CMeshBuilder builder;
    const auto write = [&](const std::string& name) {
        install.Write("Objects/Object/" + name + ".V3S", WriteV3S(builder.Take(), V3SKind::Normal));
    };

    builder.TileSize(90).Part("crate", kPlanks).Box({-45, 0, -45}, {45, 90, 45});
    write("Crate");

    builder.Part("rails", kPlanks).Box({-100, 35, -3}, {100, 48, 3}).Box({-100, 78, -3}, {100, 91, 3});
    // The posts stand 100 apart on a piece 200 long, so pieces set end to end keep an even
    // spacing.
    builder.Part("posts", kTimber).Box({-95, 0, -7}, {-81, 105, 7}).Box({5, 0, -7}, {19, 105, 7});
    write("Fence");

    builder.Part("mast", kTimber).Cylinder({0, 0, 0}, {0, 520, 0}, 11, 7);
    write("Mast");

    // Its rim stands above the height at which a walker meets what is in his way, so that he walks round it rather
    // than up onto it.
    builder.Part("basin", kStone).Box({-115, 0, -65}, {115, 95, -50}).Box({-115, 0, 50}, {115, 95, 65});
    builder.Box({-115, 0, -50}, {-100, 95, 50}).Box({100, 0, -50}, {115, 95, 50}).Box({-100, 0, -50}, {100, 20, 50});
    write("Trough");

    builder.Part("post", kIron).Cylinder({0, 0, 0}, {0, 245, 0}, 7, 4).Cone({0, 285, 0}, 26, 20, 4);
    builder.TileSize(0).Part("lantern", kWindow).Box({-14, 245, -14}, {14, 285, 14});
    write("LampPost");

    // The neck starts at 33, inside the body that ends at 36, so that no gap shows. The sack goes
    // to another folder as a prelit mesh, hence not through the helper above.
    builder.Part("sack", kThatch).Sphere({0, 18, 0}, {22, 18, 22}).Cylinder({0, 33, 0}, {0, 46, 0}, 5, 11);
    install.Write("Objects/Instance/Sack.V3S", WriteV3S(builder.Take(), V3SKind::Prelit));
}

/// Rows of blocks, every other one shifted by half a block.
Image Courses(int width, int height, uint32_t dark, uint32_t light)
{
    constexpr int kSize = 128;
    const uint32_t joint = Shade(dark, 0.65f);
    CCanvas canvas(kSize, kSize, Noise(kSize, 8, dark, dark, light));
    for (int y = 0; y < kSize; y += height)
    {
        canvas.Fill(Rect::At(0, y, kSize, 2), joint);
        // Evaluated from left to right: row number modulo 2, times width, halved, which gives 16
        // in odd rows of 32-wide blocks. For the picture to repeat without a seam, width must
        // divide 128 and height must divide it into an even number of rows.
        for (int x = y / height % 2 * width / 2; x < kSize; x += width)
            canvas.Fill(Rect::At(x, y, 1, height), joint);
    }
    return canvas.GetImage();
}

Image Window()
{
    constexpr uint32_t kFrame = 0xFF4A331D;
    CCanvas canvas(64, 64, LinearGradient({0, 0}, 0xFF9CC0D4, {64, 64}, 0xFF2C4258));
    canvas.Frame(canvas.Bounds(), kFrame, 6).Fill(Rect::At(30, 0, 4, 64), kFrame).Fill(Rect::At(0, 30, 64, 4), kFrame);
    return canvas.GetImage();
}

const Recipe kHouses([](CInstall& install) {
    const std::pair<std::string, Image> textures[] = {
        {kPlaster, CCanvas(128, 128, Noise(128, 4, 6, 0xFFD8CCB0, 0xFFF2EAD6)).GetImage()},
        {kStone, Courses(32, 16, 0xFF74726A, 0xFFA8A498)},
        {kTiles, Courses(16, 16, 0xFF8C3C26, 0xFFBC6440)},
        {kThatch, Courses(4, 32, 0xFF9C8040, 0xFFCCB068)},
        {kWindow, Window()},
    };
    // The names are those the meshes' parts refer to. The pictures are opaque, so Dxt1 loses no
    // transparency.
    for (const auto& [name, image] : textures)
        WriteTexture(install, "Object/" + name, image, PixelFormat::Dxt1);
    for (const Building& house : kBuildings)
        WriteBuilding(install, house);
    WriteProps(install);
});
} // namespace
} // namespace sample
