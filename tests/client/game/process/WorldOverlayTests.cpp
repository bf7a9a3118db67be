#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/control/PlayerCamera.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/HudElement.h"
#include "client/game/process/OverlayLayout.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "common/base/File.h"
#include "tests/client/engine/character/SampleCharacters.h"
#include "tests/client/game/process/OverlayGame.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/Pixels.h"

#include <iterator>
#include <optional>
#include <vector>

namespace
{
constexpr uint32_t kOwnId = 1;
constexpr uint32_t kFriendId = 2;
constexpr uint32_t kWolfId = 0x80000000u | 4001;

/// The world's overlays over sample characters, with the game state, the network data and a registry of their own.
class WorldOverlayTest : public test::SampleCharacters, public test::COverlayGame
{
protected:
    WorldOverlayTest() : SampleCharacters({.width = 800, .height = 600}), COverlayGame(kOwnId)
    {
        EXPECT_TRUE(m_texts.Ready());
    }

    TAVCreature* AddPlayer(uint32_t id, const std::string& name, const CVector3& position,
                           const char* model = "PC_MAN.GCMDS")
    {
        const auto added =
            m_creatures.AddPlayerCreature(id, name, model, "FACE01", "HAIR01", {}, 0, 0, position, 3.14f, false);
        EXPECT_TRUE(added) << id;
        if (added.creature && added.creature->GetModel())
            added.creature->GetModel()->SetMotion("WAIT");
        if (CharData* record = m_creatures.GetCharDataMgr().GetCharData(id))
        {
            record->name = name;
            record->vitals = {.level = 10, .hitPoints = 70, .maxHitPoints = 100};
        }
        return added.creature;
    }

    /// A script NPC of the sample model named "Smith", at that place in metres.
    static CNPCInfo* AddNpc(uint32_t id, const CVector3& metres)
    {
        CNPCInfo* npc = CNPCMgr::GetInstance().Add(id);
        npc->modelFile = "NPC_ChrSelect.GCMDS";
        npc->name = "Smith";
        npc->position = metres;
        return npc;
    }

    /// The tester at the NPCs' anchor, so that the NPCs of the list come near; the NPC of that identifier, or null when
    /// it did not come.
    TAVCreature* StandAmongTheNpcs(uint32_t id, bool controlled = false)
    {
        TAVCreature* own = AddPlayer(kOwnId, "Tester", {80, -90, 520});
        if (controlled)
            m_creatures.SetControlledCreature(own);
        m_process->npcAnchor = {100000, 0, 100000};
        m_process->UpdateNearbyWorld();
        return m_creatures.GetCreature(id);
    }

    /// The NPCs of the list come into view around the own character once the relation rules, which make them
    /// friends, are ready; then a few frames settle them. Null when the NPC of that identifier did not come.
    TAVCreature* BringNpcsIntoView(uint32_t id)
    {
        CRelationRules::GetInstance().Init();
        CRelationRules::GetInstance().SetMode(RelationMode::Homeland);
        TAVCreature* npc = StandAmongTheNpcs(id, true);
        for (int i = 0; i < 5; ++i)
            Step();
        RenderSettled();
        return npc;
    }

    /// The models, then the overlays as the world pass draws them.
    Image Draw()
    {
        return RenderFrame([&] {
            Manager().RenderModels(Device());
            SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE},
                                       {D3DRS_ZFUNC, D3DCMP_ALWAYS},
                                       {D3DRS_LIGHTING, FALSE},
                                       {D3DRS_FOGENABLE, FALSE}});
            m_process->RenderCharacterOverlays(Device());
        });
    }

    /// The textures that one more frame of the overlays makes.
    int64_t TexturesOfAnotherFrame()
    {
        int64_t made = 0;
        RenderFrame([&] {
            Manager().RenderModels(Device());
            made = test::DeviceUseOf([&] { m_process->RenderCharacterOverlays(Device()); }).textures;
        });
        return made;
    }
};

TEST_F(WorldOverlayTest, NamesAndBarsHangOverTheCharacters)
{
    // In front of the camera, which stands at the origin and looks along z.
    AddPlayer(kOwnId, "Tester", {80, -90, 520});
    TAVCreature* other = AddPlayer(kFriendId, "Friend", {-90, -90, 560});
    ASSERT_NE(other, nullptr);
    CharData* record = m_creatures.GetCharDataMgr().GetCharData(kFriendId);
    ASSERT_NE(record, nullptr);
    record->standing.fame = 30000;
    record->speech = "Well met\\by the old mill";
    other->marks.balloonTime = 100;
    other->marks.starCount = 3;
    // A guild with a mark of pure red.
    FullGuildRecord oaks{.head = {.id = 7}};
    oaks.mark.present = true;
    oaks.mark.pixels.fill(0xF800);
    GetGuildTable().AddOrUpdateGuild(oaks);
    record->standing.guildId = 7;
    m_network.account.userLevel = 2; // shows the players' hit-point bars
    // A trader of the other nation shows what kind of stall it keeps, not its title.
    AddPlayer(3, "Trader", {30, -90, 700});
    CharData* trader = m_creatures.GetCharDataMgr().GetCharData(3);
    ASSERT_NE(trader, nullptr);
    trader->identity.nation = 1;
    trader->stallTitle = "Cheap arrows";

    for (int i = 0; i < 5; ++i)
        Step();
    RenderSettled();
    const Image frame = Draw();
    test::SavePng("world_overlays", frame);

    // Three bars filled 47 of 68 pixels for 70 of 100 hit points; of their 4 rows the frame covers the last.
    EXPECT_EQ(test::CountPixels(frame, 0xFFFFFF55, 8), 3u * 3 * 47);
    EXPECT_EQ(trader->stallTitle, "Cheap arrows");
    // The board has a label of its own, beside the name's.
    ASSERT_NE(m_creatures.GetCreature(3)->GetLabel(1), nullptr);
    EXPECT_EQ(m_creatures.GetCreature(3)->GetLabel(1)->GetText(), TableText(4411));
    EXPECT_EQ(m_creatures.GetCreature(3)->GetLabel(0)->GetText(), "Trader");
    EXPECT_GE(test::CountPixels(frame, 0xFFFF0000, 8), 18u * 12) << "the guild mark beside the name";
    GetGuildTable().Clear();

    // Without the option bits the names and bars go, and the figures stay.
    const Image figures = RenderFrame([&] { Manager().RenderModels(Device()); });
    EXPECT_GT(test::CountChangedPixels(figures, frame), 300u);
}

TEST_F(WorldOverlayTest, EveryNameAndBoardStandsAboveTheHeadInTheWidestView)
{
    // The game camera as it starts, at the widest distance that the wheel allows, over a figure that stands at its
    // look-at point; the lowest row of the labels must lie above the highest row of the figure.
    constexpr CVector3 kFeet{0, 0, 0};
    std::vector<const char*> models(std::begin(test::kSampleModels), std::end(test::kSampleModels));
    // A rider is drawn as the mount that carries her.
    models.push_back("mnt_horse_W.GCMDS");
    for (const char* model : models)
    {
        SCOPED_TRACE(model);
        m_creatures.RemoveAll();
        TAVCreature* figure = AddPlayer(kOwnId, "Figure", kFeet, model);
        ASSERT_NE(figure, nullptr);
        CharData* record = m_creatures.GetCharDataMgr().GetCharData(kOwnId);
        ASSERT_NE(record, nullptr);
        record->stallTitle = "Cheap arrows";
        for (int i = 0; i < 5; ++i)
            Step();

        CControlCamera camera;
        ASSERT_EQ(camera.distance, CControlCamera::kStartDistance);
        camera.mode = CControlCamera::kOrbit;
        camera.UpdateOrbit(kFeet.x, kFeet.y, kFeet.z, control::GetLookAtHeight(*figure, *figure->GetModel(), *record),
                           0);
        SetTransform(Device(), D3DTS_VIEW, CViewCamera::GetInstance().GetViewMatrix());

        const Image bare = RenderSettled();
        const Image labelled = Draw();
        test::SavePng(std::string("world_labels_over_") + model, labelled);
        std::optional<uint32_t> headTop, labelBottom;
        for (uint32_t y = 0; y < bare.height; ++y)
            for (uint32_t x = 0; x < bare.width; ++x)
            {
                if (!headTop && !test::IsColor(bare.At(x, y), 0, 8))
                    headTop = y;
                if (test::ColorDifference(bare.At(x, y), labelled.At(x, y)) > 8)
                    labelBottom = y;
            }
        ASSERT_TRUE(headTop && labelBottom);
        EXPECT_LT(*labelBottom, *headTop) << "the name's lowest row over the head's highest";
    }
}

// A stall keeper's board, its pointer among it, ends above her name with a clear row between.
TEST_F(WorldOverlayTest, AStallBoardEndsClearAboveItsKeepersName)
{
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    AddPlayer(kOwnId, "Tester", {80, -90, 520});
    TAVCreature* keeper = AddPlayer(kFriendId, "Maren", {-90, -90, 560});
    ASSERT_NE(keeper, nullptr);
    m_creatures.GetCharDataMgr().GetCharData(kFriendId)->stallTitle = "Maren's draughts";
    for (int i = 0; i < 5; ++i)
        Step();
    const Image bare = RenderSettled();
    const Image named = Draw();
    m_data.display.nameMode = 2; // the other creatures' names only: the board stays
    const Image board = Draw();
    test::SavePng("world_stall_board", named);

    // Above the figures, which the overlays leave as they are.
    std::optional<uint32_t> boardBottom, nameTop;
    for (uint32_t y = 0; y < bare.height && !test::CountOtherPixels(test::Crop(bare, 0, y, bare.width, 1), 0); ++y)
        for (uint32_t x = 0; x < bare.width; ++x)
        {
            if (test::ColorDifference(bare.At(x, y), board.At(x, y)) > 8)
                boardBottom = y;
            if (!nameTop && test::ColorDifference(board.At(x, y), named.At(x, y)) > 8)
                nameTop = y;
        }
    ASSERT_TRUE(boardBottom && nameTop);
    EXPECT_LT(*boardBottom + 1, *nameTop) << "the board's lowest row over the name's highest";
}

/// The screen rectangles of a creature's labels that hold a text, its sign board among them.
std::vector<GUIRect> LabelRectsOf(const TAVCreature& creature)
{
    std::vector<GUIRect> rects;
    const auto add = [&](const CGUIObject& object) {
        rects.push_back(
            {object.GetX(), object.GetY(), object.GetX() + object.GetWidth(), object.GetY() + object.GetHeight()});
    };
    for (size_t i = 0; i < 3; ++i)
        if (const CGUILabel* label = creature.GetLabel(i); label && !label->GetText().empty())
            add(*label);
    if (const CGUILabel* lines = creature.GetLabelGroup())
        for (size_t i = 0; i < 3; ++i)
            if (!lines[i].GetText().empty())
                add(lines[i]);
    if (const CGUIImageLabel* board = creature.GetSignBoard())
        add(*board);
    return rects;
}

bool Overlap(const GUIRect& a, const GUIRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Creatures one behind the other, as a low camera sees them: the farther ones' label points fall on the nearer
// figure and on each other's labels. Each name stays over its own creature, behind the nearer figure if need be, and
// rises only as far as it must to clear a nearer creature's labels; the nearest keeps its place.
TEST_F(WorldOverlayTest, LabelsOfCreaturesBehindEachOtherStayOverTheirOwnAndClearOfNearerLabels)
{
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    TAVCreature* nearest = AddPlayer(kOwnId, "Tester", {80, -90, 520});
    ASSERT_NE(nearest, nullptr);
    for (int i = 0; i < 5; ++i)
        Step();
    const Image alone = RenderSettled();
    std::optional<GUIRect> figure;
    for (uint32_t y = 0; y < alone.height; ++y)
        for (uint32_t x = 0; x < alone.width; ++x)
            if (!test::IsColor(alone.At(x, y), 0, 8))
            {
                const int px = static_cast<int>(x), py = static_cast<int>(y);
                figure = figure ? GUIRect{std::min(figure->left, px), std::min(figure->top, py),
                                          std::max(figure->right, px + 1), std::max(figure->bottom, py + 1)}
                                : GUIRect{px, py, px + 1, py + 1};
            }
    ASSERT_TRUE(figure);

    std::vector<TAVCreature*> behind;
    behind.push_back(AddPlayer(kFriendId, "Speaker", {170, -90, 1100}));
    behind.push_back(AddPlayer(3, "Trader", {240, -90, 1700}));
    behind.push_back(AddPlayer(4, "Farthest", {385, -90, 2400}));
    for (const TAVCreature* creature : behind)
        ASSERT_NE(creature, nullptr);
    m_creatures.GetCharDataMgr().GetCharData(kFriendId)->speech = "Well met\\by the old mill";
    behind[0]->marks.balloonTime = 1.0e9f;
    m_creatures.GetCharDataMgr().GetCharData(3)->stallTitle = "Cheap arrows";
    for (int i = 0; i < 5; ++i)
        Step();
    RenderSettled();
    Draw();
    test::SavePng("world_labels_behind_each_other", Draw());

    const auto nearAnchor = OverlayAnchorOf(*nearest);
    ASSERT_TRUE(nearAnchor);
    ASSERT_EQ(LabelRectsOf(*nearest).size(), 1u);
    const GUIRect nearName = LabelRectsOf(*nearest)[0];
    EXPECT_NEAR((nearName.top + nearName.bottom) / 2, nearAnchor->y + 15, 1) << "the nearest name keeps its place";
    std::vector<GUIRect> placed = LabelRectsOf(*nearest);
    int keptOverTheNearerFigure = 0;
    for (const TAVCreature* creature : behind)
    {
        SCOPED_TRACE(creature->GetName());
        const std::vector<GUIRect> rects = LabelRectsOf(*creature);
        ASSERT_FALSE(rects.empty());
        const int lift = creature->marks.overlayLift;
        bool wouldCover = false, overFigure = false;
        for (const GUIRect& rect : rects)
        {
            const GUIRect own{rect.left, rect.top - lift, rect.right, rect.bottom - lift};
            overFigure = overFigure || Overlap(own, *figure);
            for (const GUIRect& other : placed)
            {
                EXPECT_FALSE(Overlap(rect, other)) << "over a nearer label at row " << rect.top;
                wouldCover = wouldCover || Overlap(own, other);
            }
        }
        if (!wouldCover)
        {
            EXPECT_EQ(lift, 0) << "labels that cover no nearer label stay over their own creature";
            keptOverTheNearerFigure += overFigure && lift == 0;
        }
        placed.insert(placed.end(), rects.begin(), rects.end());
    }
    EXPECT_GT(keptOverTheNearerFigure, 0) << "the arrangement puts a farther label over the nearest figure";

    // The trader's board is pointed at where it now stands.
    const CGUIImageLabel* board = behind[1]->GetSignBoard();
    ASSERT_NE(board, nullptr);
    CInputState::GetInstance().SetCursorPosition(board->GetX() + board->GetWidth() / 2,
                                                 board->GetY() + board->GetHeight() / 2);
    EXPECT_TRUE(m_process->PickNameplate());
    EXPECT_EQ(m_process->targets.hover, 3);
}

// A wolf behind a stall keeper, at every height from where its name would fall on her name to well above her board:
// its name never touches her labels, but keeps clear rows from them, as it does where it rises over them, so that the
// two never read as one plate.
TEST_F(WorldOverlayTest, AFartherNameKeepsClearRowsFromANearerBoardAtEveryHeight)
{
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    TAVCreature* keeper = AddPlayer(kOwnId, "Maren", {80, -90, 520});
    TAVCreature* wolf = AddPlayer(kFriendId, "Wolf Cub", {170, -90, 1100});
    ASSERT_TRUE(keeper && wolf);
    m_creatures.GetCharDataMgr().GetCharData(kOwnId)->stallTitle = "Maren's draughts";
    for (int i = 0; i < 5; ++i)
        Step();
    RenderSettled();
    for (float height = -220; height <= 60; height += 4)
    {
        wolf->SetPosition({170, height, 1100});
        Draw();
        Draw();
        const std::vector<GUIRect> nearer = LabelRectsOf(*keeper);
        for (const GUIRect& name : LabelRectsOf(*wolf))
            for (const GUIRect& other : nearer)
                if (name.left < other.right && other.left < name.right)
                {
                    const int apart = std::max(other.top - name.bottom, name.top - other.bottom);
                    EXPECT_GE(apart, kOverlayGap)
                        << "at height " << height << " the wolf's name, rows " << name.top << " to " << name.bottom
                        << ", stands by the keeper's label at rows " << other.top << " to " << other.bottom;
                }
    }
}

// A stall keeper and a wolf behind her come into view together, the wolf at every height from where its name would
// fall on her name to well above her board. In the very first frame that draws them, the wolf's name already keeps
// clear rows from her labels, as it does once they have been drawn before.
TEST_F(WorldOverlayTest, LabelsAreLaidOutClearOfEachOtherInTheFirstFrameThatDrawsThem)
{
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    for (float height = -220; height <= 60; height += 20)
    {
        SCOPED_TRACE("the wolf at height " + std::to_string(height));
        m_creatures.RemoveAll();
        TAVCreature* keeper = AddPlayer(kOwnId, "Maren", {80, -90, 520});
        TAVCreature* wolf = AddPlayer(kFriendId, "Wolf Cub", {170, height, 1100});
        ASSERT_TRUE(keeper && wolf);
        m_creatures.GetCharDataMgr().GetCharData(kOwnId)->stallTitle = "Maren's draughts";
        for (int i = 0; i < 5; ++i)
            Step();
        RenderSettled();
        Draw();
        const std::vector<GUIRect> nearer = LabelRectsOf(*keeper);
        ASSERT_EQ(nearer.size(), 3u) << "her name, her board and its text";
        for (const GUIRect& name : LabelRectsOf(*wolf))
            for (const GUIRect& other : nearer)
            {
                if (name.left >= other.right || other.left >= name.right)
                    continue;
                EXPECT_GE(std::max(other.top - name.bottom, name.top - other.bottom), kOverlayGap)
                    << "the wolf's name, rows " << name.top << " to " << name.bottom
                    << ", stands by the keeper's label at rows " << other.top << " to " << other.bottom;
            }
    }
}

/// The bounds of the pixels that differ between the two pictures, inside `area` or anywhere.
std::optional<GUIRect> ChangedBounds(const Image& a, const Image& b, std::optional<GUIRect> area = std::nullopt)
{
    const GUIRect within = area.value_or(GUIRect{0, 0, static_cast<int>(a.width), static_cast<int>(a.height)});
    std::optional<GUIRect> bounds;
    for (int y = std::max(within.top, 0); y < std::min(within.bottom, static_cast<int>(a.height)); ++y)
        for (int x = std::max(within.left, 0); x < std::min(within.right, static_cast<int>(a.width)); ++x)
            if (test::ColorDifference(a.At(x, y), b.At(x, y)) > 24)
                bounds = bounds ? GUIRect{std::min(bounds->left, x), std::min(bounds->top, y),
                                          std::max(bounds->right, x + 1), std::max(bounds->bottom, y + 1)}
                                : GUIRect{x, y, x + 1, y + 1};
    return bounds;
}

// A hit's number first shows just above the head and its name, and climbs from there; it does not start in the body
// and rise through the name.
TEST_F(WorldOverlayTest, ADamageNumberStartsAboveItsCreaturesName)
{
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    ASSERT_NE(AddPlayer(kOwnId, "Tester", {-250, -90, 700}), nullptr);
    TAVCreature* wolf = AddPlayer(kFriendId, "Wolf", {80, -90, 520});
    ASSERT_NE(wolf, nullptr);
    for (int i = 0; i < 5; ++i)
        Step();
    RenderSettled();
    Draw();
    const Image named = Draw();
    ASSERT_NE(wolf->GetDamageNumbers(), nullptr);
    wolf->GetDamageNumbers()->Add(std::make_unique<DamageNumberRecord>(DamageNumberRecord{.value = 88, .kind = 0}));
    const Image hit = Draw();
    test::SavePng("world_damage_number_start", hit);

    const GUIRect name = LabelRectsOf(*wolf).at(0);
    const std::optional<GUIRect> number = ChangedBounds(named, hit);
    ASSERT_TRUE(number) << "no number showed";
    // The name's letters stand in the middle rows of its 30.
    EXPECT_LE(number->bottom, name.top + 9)
        << "the number, rows " << number->top << " to " << number->bottom << ", covers the name at " << name.top;
    EXPECT_GE(number->bottom, name.top - 10) << "the number starts far above the name at " << name.top;
    EXPECT_NEAR((number->left + number->right) / 2, (name.left + name.right) / 2, 3);
}

// A hit's number over a wolf in front of a stall rises through where the keeper's name and board stand, raised clear
// of the wolf's name: it stands over them, and they leave out what lies beneath it rather than mix with its digits.
TEST_F(WorldOverlayTest, ANumberStandsOverAnotherCreaturesNameAndBoardWhichLeaveItsPlace)
{
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    ASSERT_NE(AddPlayer(kOwnId, "Tester", {-250, -90, 700}), nullptr);
    TAVCreature* wolf = AddPlayer(kFriendId, "Wolf", {80, -90, 520});
    TAVCreature* keeper = AddPlayer(3, "Maren", {170, -90, 1100});
    ASSERT_TRUE(wolf && keeper);
    CharData* record = m_creatures.GetCharDataMgr().GetCharData(3);
    record->stallTitle = "Maren's draughts";
    for (int i = 0; i < 5; ++i)
        Step();
    RenderSettled();
    Draw();
    const Image named = Draw();
    ASSERT_LT(keeper->marks.overlayLift, 0) << "the keeper's labels do not stand over the wolf's";
    const std::vector<GUIRect> keeperLabels = LabelRectsOf(*keeper);
    wolf->GetDamageNumbers()->Add(std::make_unique<DamageNumberRecord>(DamageNumberRecord{.value = 888, .kind = 0}));
    Draw();
    // A fifth of its life later it has climbed 18 rows.
    wolf->GetDamageNumbers()->GetRecords().front()->timeLeft = 1200;
    const Image hit = Draw();
    test::SavePng("world_number_over_a_board", hit);
    // The same number with nothing of the keeper's over the head.
    record->name.clear();
    record->stallTitle.clear();
    Draw();
    const Image numberAlone = Draw();

    const std::optional<GUIRect> number = ChangedBounds(named, hit);
    ASSERT_TRUE(number) << "no number showed";
    ASSERT_TRUE(std::any_of(keeperLabels.begin(), keeperLabels.end(), [&](const GUIRect& r) {
        return Overlap(r, *number);
    })) << "the number does not cross the keeper's labels";
    size_t mixed = 0;
    for (int y = number->top; y < number->bottom; ++y)
        for (int x = number->left; x < number->right; ++x)
            mixed += test::ColorDifference(hit.At(x, y), numberAlone.At(x, y)) > 24;
    EXPECT_EQ(mixed, 0u) << "the keeper's labels show in the number's place, rows " << number->top << " to "
                         << number->bottom;
    size_t holes = 0;
    for (const GUIRect& rect : keeperLabels)
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                holes +=
                    !Overlap({x, y, x + 1, y + 1}, *number) && test::ColorDifference(named.At(x, y), hit.At(x, y)) > 24;
    EXPECT_EQ(holes, 0u) << "the keeper's labels leave out more than the number's place";
}

// A farther creature's name whose place falls on a nearer figure is hidden where that figure stands: the near body
// shows whole, as the world shows the farther body behind it.
TEST_F(WorldOverlayTest, AFartherNameDoesNotPaintOverANearerFigure)
{
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    ASSERT_NE(AddPlayer(kOwnId, "Tester", {80, -90, 520}), nullptr);
    for (int i = 0; i < 5; ++i)
        Step();
    const Image alone = RenderSettled();
    // Farther off and lower down, so that its label point falls on the near figure's chest.
    TAVCreature* farther = AddPlayer(kFriendId, "Farther Wolf Cub", {170, -250, 1100});
    ASSERT_NE(farther, nullptr);
    for (int i = 0; i < 5; ++i)
        Step();
    RenderSettled();
    Draw();
    const Image named = Draw();
    test::SavePng("world_farther_name_behind_a_figure", named);
    const GUIRect farName = LabelRectsOf(*farther).at(0);
    m_creatures.GetCharDataMgr().GetCharData(kFriendId)->name.clear();
    Draw();
    const Image nameless = Draw();

    // The near figure's own pixels within the farther name's place.
    size_t figure = 0, painted = 0;
    for (int y = std::max(farName.top, 0); y < farName.bottom; ++y)
        for (int x = std::max(farName.left, 0); x < farName.right; ++x)
            if (!test::IsColor(alone.At(x, y), 0, 8))
            {
                ++figure;
                painted += test::ColorDifference(named.At(x, y), nameless.At(x, y)) > 24;
            }
    ASSERT_GT(figure, 200u) << "the farther name's place does not fall on the near figure";
    EXPECT_EQ(painted, 0u) << "the farther name paints over the near figure";
}

TEST_F(WorldOverlayTest, ATraderWhoSpeaksKeepsHerBoardAndHerLinesFromFrameToFrame)
{
    AddPlayer(kOwnId, "Tester", {80, -90, 520});
    TAVCreature* trader = AddPlayer(kFriendId, "Trader", {-90, -90, 560});
    ASSERT_NE(trader, nullptr);
    CharData* record = m_creatures.GetCharDataMgr().GetCharData(kFriendId);
    ASSERT_NE(record, nullptr);
    record->stallTitle = "Cheap arrows";
    record->speech = "Fresh stock\\all day long";
    trader->marks.balloonTime = 1.0e9f;
    for (int i = 0; i < 5; ++i)
        Step();
    RenderSettled();
    test::SavePng("world_trader_speech", Draw());

    ASSERT_NE(trader->GetSignBoard(), nullptr);
    EXPECT_EQ(trader->GetLabel(1)->GetText(), "Cheap arrows");
    ASSERT_NE(trader->GetLabelGroup(), nullptr);
    EXPECT_EQ(trader->GetLabelGroup()[0].GetText(), "Fresh stock");
    EXPECT_EQ(trader->GetLabelGroup()[1].GetText(), "all day long");
    EXPECT_EQ(trader->GetLabelGroup()[2].GetText(), "");
    EXPECT_EQ(TexturesOfAnotherFrame(), 0) << "neither the board nor a line is made again";
}

// Whatever a character carries over the head, a stall board or stars, her words stand above it with clear rows
// between, and a hit's number starts above her words.
TEST_F(WorldOverlayTest, ASpeakersWordsAndHerNumbersStandClearAboveHerPlate)
{
    struct Case
    {
        const char* what;
        const char* stallTitle;
        uint8_t stars;
    };
    constexpr Case kCases[] = {{"a stall keeper", "Maren's draughts", 0}, {"a starred fighter", "", 3}};
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        m_creatures.RemoveAll();
        ASSERT_NE(AddPlayer(kOwnId, "Tester", {-250, -90, 700}), nullptr);
        TAVCreature* speaker = AddPlayer(kFriendId, "Maren", {80, -90, 520});
        ASSERT_NE(speaker, nullptr);
        CharData* record = m_creatures.GetCharDataMgr().GetCharData(kFriendId);
        record->stallTitle = c.stallTitle;
        record->speech = "Fresh stock\\all day long\\come and see";
        speaker->marks.starCount = c.stars;
        for (int i = 0; i < 5; ++i)
            Step();
        const Image bare = RenderSettled();
        Draw();
        const Image plate = Draw();
        speaker->marks.balloonTime = 1.0e9f;
        Draw();
        const Image spoken = Draw();
        test::SavePng(std::string("world_words_over_") + (c.stars ? "stars" : "stall"), spoken);

        const auto anchor = OverlayAnchorOf(*speaker);
        ASSERT_TRUE(anchor);
        const GUIRect column{anchor->x - 160, 0, anchor->x + 160, anchor->y + 40};
        const auto plateBounds = ChangedBounds(bare, plate, column);
        const auto lines = ChangedBounds(plate, spoken, column);
        ASSERT_TRUE(plateBounds && lines);
        EXPECT_LT(lines->bottom + 1, plateBounds->top) << "the words, rows " << lines->top << " to " << lines->bottom
                                                       << ", run into the plate from row " << plateBounds->top;

        speaker->GetDamageNumbers()->Add(
            std::make_unique<DamageNumberRecord>(DamageNumberRecord{.value = 88, .kind = 0}));
        const auto number = ChangedBounds(spoken, Draw(), column);
        ASSERT_TRUE(number) << "no number showed";
        EXPECT_LE(number->bottom, lines->top + 1) << "the number, rows " << number->top << " to " << number->bottom
                                                  << ", covers the words from row " << lines->top;
        speaker->GetDamageNumbers()->Clear();
    }
}

TEST_F(WorldOverlayTest, ScriptNpcsComeWithTheMovesAndGoWhenTwoCellsAway)
{
    constexpr uint32_t kSmithId = 0x40000001;
    constexpr uint32_t kFarId = 0x40000002;
    CNPCMgr& npcs = CNPCMgr::GetInstance();
    npcs.Clear();
    AddNpc(kSmithId, {1040, 0, 1000}); // 4000 east of where the player goes
    AddNpc(kFarId, {1100, 0, 1000});   // 10000 east: outside the square

    TAVCreature* own = AddPlayer(kOwnId, "Tester", {100000 - 499, 0, 100000});
    ASSERT_NE(own, nullptr);
    m_process->npcAnchor = {100000 - 499 - 499, 0, 100000};
    m_process->UpdateNearbyWorld();
    EXPECT_EQ(m_creatures.GetCreature(kSmithId), nullptr) << "a move of 499 places nothing";

    own->SetPosition({100000, 600, 100000}); // 501 away; the height does not count
    m_process->UpdateNearbyWorld();
    ASSERT_NE(m_creatures.GetCreature(kSmithId), nullptr);
    EXPECT_EQ(m_creatures.GetCreature(kFarId), nullptr);
    EXPECT_EQ(m_process->npcAnchor, (CVector3{100000, 0, 100000}));

    // One cell away the NPC stays; two cells away it goes, while a player stays.
    AddPlayer(kFriendId, "Friend", {104000 + 3200, 0, 100000});
    own->SetPosition({104000 - 3200, 0, 100000});
    m_process->UpdateNearbyWorld();
    EXPECT_NE(m_creatures.GetCreature(kSmithId), nullptr);
    own->SetPosition({104000 - 6400, 0, 100000});
    m_process->UpdateNearbyWorld();
    EXPECT_EQ(m_creatures.GetCreature(kSmithId), nullptr);
    EXPECT_NE(m_creatures.GetCreature(kFriendId), nullptr);
    npcs.Clear();
}

TEST_F(WorldOverlayTest, ALabelIsPointedAtOnlyWhileItsCreaturesMiddleIsOnTheScreen)
{
    constexpr uint32_t kSmithId = 0x40000001;
    CNPCMgr& npcs = CNPCMgr::GetInstance();
    npcs.Clear();
    AddNpc(kSmithId, {0.3f, -0.9f, 6.0f});
    TAVCreature* smith = StandAmongTheNpcs(kSmithId);
    ASSERT_NE(smith, nullptr);
    const auto middleAt = [&](float x) {
        smith->SetPosition({x, -90, 600});
        Step();
        RenderSettled();
        CVector3 screen;
        BaseGraphicsLayer::ProjectToScreen(smith->GetCenterPosition(), screen);
        return screen;
    };
    const auto pointAt = [&](float x, float y) {
        CInputState::GetInstance().SetCursorPosition(static_cast<int>(x), static_cast<int>(y));
        return m_process->PickNameplate();
    };
    // At one depth the screen's x follows the world's in a straight line. A model stays where it is when told x 0.
    const float a = middleAt(1).x;
    const float b = middleAt(101).x;
    const auto worldXFor = [&](float screenX) { return 1 + (screenX - a) * 100 / (b - a); };

    // The label is pointed at where it hangs, 30 pixels high below the point above the feet.
    const CVector3 inside = middleAt(worldXFor(790));
    ASSERT_LT(inside.x, 800);
    const std::optional<OverlayAnchor> anchor = OverlayAnchorOf(*smith);
    ASSERT_TRUE(anchor.has_value());
    const int labelY = anchor->y + 15;
    EXPECT_TRUE(pointAt(795, labelY));
    EXPECT_EQ(m_process->targets.hover, static_cast<int32_t>(kSmithId));

    // Its middle 10 pixels right of the screen, the label would reach some 30 pixels into it, but none is drawn.
    const CVector3 outside = middleAt(worldXFor(810));
    ASSERT_GT(outside.x, 800);
    ASSERT_LT(outside.x, 820);
    EXPECT_FALSE(pointAt(795, labelY));
    EXPECT_FALSE(m_process->targets.nameplateHovered);
    npcs.Clear();
}

TEST_F(WorldOverlayTest, TheWarRewardNeedsTheOwnCharacter)
{
    CHudElement panel(nullptr, nullptr, 800);
    panel.Build(737, 360);
    panel.SetStatueState(1, 4037, 1, 0, 500, 7, 9);
    EXPECT_EQ(panel.GetColumn().firstFigure, 0) << "without an own character the news is dropped";
    EXPECT_EQ(panel.GetColumn().statues[1].icon, 0);

    AddPlayer(kOwnId, "Tester", {0, 0, 0});
    panel.SetStatueState(1, 4037, 1, 0, 500, 7, 9);
    EXPECT_EQ(m_data.status.character.profile.mileage, 500u);
    EXPECT_EQ(m_creatures.GetCharDataMgr().GetCharData(kOwnId)->standing.mileage, 500u);
    EXPECT_EQ(panel.GetColumn().firstFigure, 7);
    EXPECT_EQ(panel.GetColumn().secondFigure, 9);
    EXPECT_EQ(panel.GetColumn().statues[1].icon, 12);

    // No reward: the figures and the icon change, the currency does not.
    panel.SetStatueState(0, 4003, 2, 0, 0, 1, 2);
    EXPECT_EQ(m_data.status.character.profile.mileage, 500u);
    EXPECT_EQ(panel.GetColumn().statues[0].icon, 5);
    EXPECT_EQ(panel.GetColumn().firstFigure, 1);
}

TEST_F(WorldOverlayTest, TheStatuePanelDrawsEachStatueAtItsPlaceWithItsGauge)
{
    ASSERT_TRUE(
        CMonsterMgr::GetInstance().Load(LanguageFilePath(test::SampleInstall(), "ENG", "MonsterProtoType.gsf")));
    const MonsterProtoType* statue = CMonsterMgr::GetInstance().GetMonsterInfo(4037);
    ASSERT_TRUE(statue && statue->kind == MonsterKind::Structure);
    SetTextureFolder(test::SampleInstall("Texture\\Interface"));
    CTexture icons;
    icons.Load("stone.dds");
    CTexture gauges;
    gauges.Load("main_shortcut.dds");
    CNativeEdit::GetInstance().Create(Window(), Device());
    CHudElement panel(&icons, &gauges, 800);
    panel.Build(737, 360);
    const auto draw = [&] {
        return RenderFrame([&] {
            SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE},
                                       {D3DRS_ZFUNC, D3DCMP_ALWAYS},
                                       {D3DRS_LIGHTING, FALSE},
                                       {D3DRS_FOGENABLE, FALSE}});
            panel.Render(Device(), {.screenWidth = 800, .screenHeight = 600, .gameTicks = 0});
        });
    };
    // The icons stand at x 742, the top one from y 30 and each next one 99 lower; the gauges' fills at x 751, y 114
    // and 213.
    const auto middleIcon = [](const Image& frame) { return test::Crop(frame, 742, 129, 58, 80); };
    const auto fill = [](const Image& frame, int statue, uint32_t x, uint32_t width) {
        return test::Crop(frame, x, static_cast<uint32_t>(114 + 99 * statue), width, 4);
    };

    const Image before = draw();
    EXPECT_GT(test::CountOtherPixels(test::Crop(before, 742, 30, 58, 80), 0), 500u) << "all draw icon 0 at the top";
    EXPECT_EQ(test::CountOtherPixels(middleIcon(before), 0), 0u);

    panel.SetStatueState(1, 4037, 1, static_cast<uint16_t>(statue->status.maxHP / 2), 0, 1234, 56);
    EXPECT_EQ(panel.GetColumn().statues[1].icon, 12);
    EXPECT_TRUE(panel.GetColumn().statues[1].slow);
    EXPECT_EQ(panel.GetColumn().statues[1].gaugeWidth, 20);
    const Image after = draw();
    test::SavePng("statue_panel", after);
    EXPECT_GT(test::CountOtherPixels(middleIcon(after), 0), 500u);
    // Half the hit points fill the left 20 of the 41 pixels; statue 0's gauge stays empty.
    EXPECT_GT(test::CountChangedPixels(fill(after, 1, 751, 20), fill(after, 0, 751, 20)), 40u);
    EXPECT_EQ(test::CountChangedPixels(fill(after, 1, 772, 20), fill(after, 0, 772, 20)), 0u);
    // The two figures stand right-aligned in white above the bottom: "Kills 1234" and "Score 56".
    const Image figures = test::Crop(after, 737, 333, 57, 28);
    EXPECT_GT(test::CountPixels(figures, 0xFFFFFF, 40), 20u);
    EXPECT_EQ(test::CountOtherPixels(test::Crop(after, 600, 333, 130, 28), 0), 0u) << "nothing left of the box";
    CNativeEdit::GetInstance().Destroy();
    CMonsterMgr::DestroyInstance();
}
} // namespace

namespace
{
TEST_F(WorldOverlayTest, AnNpcThatAQuestWaitsForCarriesATurningMarkUntilTheQuestEnds)
{
    constexpr uint32_t kSmithId = 0x40000001;
    CNPCMgr& npcs = CNPCMgr::GetInstance();
    npcs.Clear();
    AddNpc(kSmithId, {0.3f, -0.9f, 6.0f});
    ASSERT_NE(StandAmongTheNpcs(kSmithId), nullptr);

    QuestPhase phase;
    phase.triggers.push_back({.kind = QuestTriggerKind::LevelTalk, .target = kSmithId});
    QuestEntry& quest = m_data.status.AddQuest(900);
    quest.phase = &phase;
    for (int i = 0; i < 5; ++i)
        Step();
    RenderSettled();
    Draw();
    ASSERT_EQ(m_process->questTalkMarkers.size(), 1u);
    const int32_t marker = m_process->questTalkMarkers.at(kSmithId);
    Draw();
    EXPECT_EQ(m_process->questTalkMarkers.at(kSmithId), marker) << "the mark turns where it is";

    m_data.status.RemoveQuest(&quest);
    Draw();
    EXPECT_TRUE(m_process->questTalkMarkers.empty());
    EXPECT_TRUE(m_process->questOfferMarkers.empty());
    npcs.Clear();
}
} // namespace

namespace
{
TEST_F(WorldOverlayTest, AnNpcWithAQuestOnOfferCarriesAScrollWhileTheQuestCanBeTaken)
{
    constexpr uint32_t kSmithId = 0x40000001;
    constexpr uint16_t kQuest = 100;
    CQuestData quest;
    quest.id = kQuest;
    quest.minLevel = 1;
    quest.maxLevel = 99;
    quest.classMask = 0xFFFFFFFF;
    CQuestMgr::GetInstance().Add(std::move(quest));
    CNPCMgr& npcs = CNPCMgr::GetInstance();
    npcs.Clear();
    CNPCInfo* smith = AddNpc(kSmithId, {0.3f, -0.9f, 6.0f});
    smith->quests = {kQuest};
    smith->questWords[kQuest] = "Bring me ore\\from the hills\\and be paid";
    m_data.status.character.profile.level = 10;
    m_data.status.character.profile.classId = 1;
    TAVCreature* npc = BringNpcsIntoView(kSmithId);
    ASSERT_NE(npc, nullptr);
    test::SavePng("world_npc_quest", Draw());
    ASSERT_EQ(m_process->questOfferMarkers.size(), 1u);
    ASSERT_NE(npc->GetLabel(1), nullptr);
    EXPECT_EQ(npc->GetLabel(1)->GetTextColor(), 0xFF00FF00u) << "the name turns quest green";
    EXPECT_EQ(npc->GetLabel(1)->GetText(), "Smith");
    ASSERT_NE(npc->GetLabelGroup(), nullptr);
    EXPECT_EQ(npc->GetLabelGroup()[0].GetText(), "Bring me ore") << "the words hang in the lines above the name";
    ASSERT_NE(npc->GetSignBoard(), nullptr);
    const GUIRect board = LabelRectsOf(*npc).back();
    for (int i = 0; i < 3; ++i)
    {
        const CGUILabel& line = npc->GetLabelGroup()[i];
        EXPECT_LT(line.GetY() + line.GetHeight(), board.top) << "line " << i + 1 << " runs into the board";
    }
    EXPECT_EQ(TexturesOfAnotherFrame(), 0);

    // Taken, the quest is no longer on offer: the scroll goes.
    m_data.status.AddQuest(kQuest);
    Draw();
    EXPECT_TRUE(m_process->questOfferMarkers.empty());
    npcs.Clear();
    CQuestMgr::GetInstance().Clear();
    CRelationRules::DestroyInstance();
}
} // namespace

namespace
{
TEST_F(WorldOverlayTest, AnNpcsNameBreaksIntoTwoLinesAtItsFirstBackslashOnly)
{
    constexpr uint32_t kKeeperId = 0x40000002;
    CNPCMgr& npcs = CNPCMgr::GetInstance();
    npcs.Clear();
    AddNpc(kKeeperId, {0.3f, -0.9f, 6.0f})->name = "Keeper\\of the\\Gate";
    TAVCreature* npc = BringNpcsIntoView(kKeeperId);
    ASSERT_NE(npc, nullptr);
    Draw();
    ASSERT_NE(npc->GetLabel(2), nullptr);
    EXPECT_EQ(npc->GetLabel(1)->GetText(), "Keeper");
    EXPECT_EQ(npc->GetLabel(2)->GetText(), "of the\\Gate");
    npcs.Clear();
    CRelationRules::DestroyInstance();
}
} // namespace
