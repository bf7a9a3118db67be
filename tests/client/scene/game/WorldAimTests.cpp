/*
 * Checks when a click in the world may shoot, which target a selected skill takes, when the
 * crosshair and the charge gauge are drawn, and how the joystick sensitivity steps. The aim tests
 * put state straight into the fixture's status, control and input data, then call the game
 * process's click or draw method and read the orders, targets or pixels that result. Items and
 * skills come from a small table text loaded before each aim test, so weapons and skills can only
 * be created after that. No enemy is ever added, so whatever needs one under the crosshair finds
 * none. The sensitivity test needs none of this and calls a free function.
 */
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/HotkeyRules.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "tests/client/scene/game/WorldFixture.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/Hex.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
// These ids must match the ones in the tables below, where items are written in decimal and skills
// in hexadecimal.
constexpr uint16_t kBow = 1301;
constexpr uint16_t kCrossbow = 1401;
constexpr uint16_t kChargedShot = 0x8301;
constexpr uint16_t kQuickShot = 0x8302;
constexpr uint16_t kRally = 0x8303;
constexpr uint16_t kSiegeScroll = 4501;

// The lines differ just where the tests need it: the two shots share a target kind that Rally does
// not have, only Charged Shot has a charge step, and only the scroll carries the war mark.
constexpr char kTables[] = R"(item 1301 "Short Bow" type=BOW flags=equipment size=2,3 kind=Bow
item 1401 "Light Crossbow" type=CROSSBOW flags=equipment size=2,3 kind=Crossbow
skill 0x8301 "Charged Shot" type=cast target=3 value=20 charge=500
skill 0x8302 "Quick Shot" type=cast target=3 value=20
skill 0x8303 "Rally" type=instant target=8 value=20
item 4501 "Siege Scroll" type=POTION flags=usable,quick war=1
)";

/// The own character in keyboard control, with a weapon and a skill of the tables above when a test gives them.
class WorldAimTest : public test::WorldFixture
{
protected:
    // The tables go in first because creating an item or a skill by id relies on them, and the own
    // creature must exist before Own() can hand it to the creature manager.
    WorldAimTest()
    {
        const sample::CGameTableSet tables(kTables);
        CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
        CSkillMgr::GetInstance().SetSkills(sample::TableContents(tables.skills));
        CNativeEdit::GetInstance().Create(nullptr, Device());
        AddOwnCreature();
        GetCreatureMgr().SetControlledCreature(&Own());
        m_data.input.mouseInterface = false;
        m_data.characterSelect.step = EntryStep::kInWorld;
    }

    // The fixture's game data outlives this body, so Unarm() empties its slots here, while the
    // item factory still exists.
    ~WorldAimTest() override
    {
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        CNativeEdit::GetInstance().Destroy();
        Unarm();
        CItemFactory::DestroyInstance();
    }

    // Wields a bow or a crossbow; HoldsBow() must be true for both. A failed assertion leaves only
    // this helper, and the test that called it runs on.
    void Wield(uint16_t weapon)
    {
        m_data.status.SetEquipItem(
            EquipSlot::kMainHand,
            CSlotItem::CreateFromProtoID(weapon, ItemPos::Slot(ContainerKind::Equipment, EquipSlot::kMainHand)), false);
        m_data.status.UpdateStatus();
        ASSERT_NE(m_data.status.GetEquipItem(EquipSlot::kMainHand), nullptr);
        ASSERT_TRUE(m_data.status.HoldsBow()) << static_cast<int>(m_data.status.GetWeaponKind());
    }

    void Unarm()
    {
        // The selection is a plain pointer that may point into the skill slot, so it is cleared
        // before the slot frees its skill.
        m_data.status.SetSelectedItem(nullptr);
        m_data.status.skillSlots[0].reset();
        m_data.status.SetEquipItem(EquipSlot::kMainHand, nullptr, false);
        m_data.status.UpdateStatus();
    }

    void Select(uint16_t skill)
    {
        // The slot owns the skill and the selection merely points at it, so the skill lives until
        // the next Select() or Unarm().
        m_data.status.skillSlots[0] = CSlotItem::CreateSkill(skill, {0, 1}, ContainerKind::SkillList, 0);
        m_data.status.SetSelectedItem(m_data.status.skillSlots[0].get());
    }

    void Click()
    {
        int mouseTaken = 0;
        int inputTaken = 0;
        m_process.HandleWorldClick(&mouseTaken, &inputTaken);
    }

    // Dereferences without a check, so it relies on the constructor having added the creature.
    TAVCreature& Own() { return *GetCreatureMgr().GetCreature(test::kOwnId); }
};

TEST_F(WorldAimTest, ARangedWeaponNeedsAnEnemyUnderTheCrosshairToShoot)
{
    CCharacterControl::Orders& orders = m_control.orders;
    // Starts from false, so that the true expected below can only come from the click.
    orders.attackEnabled = false;
    Click();
    EXPECT_TRUE(orders.attackEnabled) << "a hand weapon always may strike";
    EXPECT_EQ(m_process.targets.attack, -1);

    Wield(kBow);
    Click();
    EXPECT_FALSE(orders.attackEnabled) << "nothing to shoot at";

    // A refused click asks for the notice, which names the weapon once.
    orders.attackRepeat = false;
    // The flag was cleared just before, so finding it set shows that this very click asked for the
    // notice. The crossbow repeats the round and expects text 152 instead of 151.
    Click();
    EXPECT_EQ(LastChatLine().text, TableText(151));
    EXPECT_TRUE(orders.attackRepeat);
    Wield(kCrossbow);
    orders.attackRepeat = false;
    Click();
    EXPECT_EQ(LastChatLine().text, TableText(152));

    // The mouse control picks by its own rules and lets the bow shoot.
    m_data.input.mouseInterface = true;
    // The crossbow is still in hand and there is still no enemy; only the control mode has
    // changed.
    Click();
    EXPECT_TRUE(orders.attackEnabled);
}

TEST_F(WorldAimTest, TheSelectedSkillPicksItsTargetByItsKind)
{
    // 99 is a marker that no creature here has as its id, so an untouched target can be told from
    // a reset one.
    m_process.targets.skill = 99;
    Click();
    EXPECT_EQ(m_process.targets.skill, 99) << "without a selected skill the target stays";

    // A party skill is used on the player himself; an enemy skill needs an enemy under the crosshair.
    Select(kRally);
    Click();
    EXPECT_EQ(m_process.targets.skill, static_cast<int32_t>(test::kOwnId));
    Select(kQuickShot);
    Click();
    EXPECT_EQ(m_process.targets.skill, -1);

    // While the cast runs the target is kept.
    Select(kRally);
    // Rally would set the target to the own id, 7, if it were picked again, so the -1 left by
    // Quick Shot proves that the click changed nothing.
    Own().motion.casting = true;
    Click();
    EXPECT_EQ(m_process.targets.skill, -1);
}

TEST_F(WorldAimTest, TheCrosshairShowsWhileARangedWeaponOrAnAimedSkillAims)
{
    const auto drawCrosshair = [&] { return RenderFrame([&] { m_process.RenderOverlayPass(Device()); }); };
    const Image empty = RenderFrame([] {});
    // Above the middle of the 800 x 600 screen.
    const auto crosshair = [](const Image& frame) { return test::Crop(frame, 390, 240, 20, 20); };

    EXPECT_EQ(test::CountChangedPixels(crosshair(empty), crosshair(drawCrosshair())), 0u)
        << "bare hands aim at nothing";

    Wield(kBow);
    const Image aiming = drawCrosshair();
    test::SavePng("world_crosshair", aiming);
    EXPECT_GT(test::CountChangedPixels(crosshair(empty), crosshair(aiming)), 20u);
    // Equal counts for the whole frame and for the 20 x 20 crop mean that every changed pixel lies
    // inside the crop.
    EXPECT_EQ(test::CountChangedPixels(empty, aiming), test::CountChangedPixels(crosshair(empty), crosshair(aiming)))
        << "nothing is drawn elsewhere";

    // Without the bow, the skill alone must bring up the crosshair.
    Unarm();
    Select(kQuickShot);
    EXPECT_GT(test::CountChangedPixels(crosshair(empty), crosshair(drawCrosshair())), 20u) << "an aimed skill";

    m_data.input.mouseInterface = true;
    EXPECT_EQ(test::CountChangedPixels(empty, drawCrosshair()), 0u) << "the mouse control has no crosshair";
}

TEST_F(WorldAimTest, ASiegeItemHidesTheCrosshairOutsideTheSiegeAndTheEffectTargetModeAlwaysAims)
{
    const Image empty = RenderFrame([] {});
    const auto crosshairPixels = [&] {
        const Image frame = RenderFrame([&] { m_process.RenderOverlayPass(Device()); });
        return test::CountChangedPixels(test::Crop(empty, 390, 240, 20, 20), test::Crop(frame, 390, 240, 20, 20));
    };

    Wield(kBow);
    // Makes sure that the bow shows the crosshair, so that the zeros below are due to the scroll.
    ASSERT_GT(crosshairPixels(), 20u);
    // The local pointer owns the scroll while the status only points at it; Unarm() below drops
    // the selection before the scroll is freed.
    SlotPtr scroll = CSlotItem::CreateFromProtoID(kSiegeScroll, ItemPos::Slot(ContainerKind::QuickSlot, 0));
    ASSERT_TRUE(scroll);
    m_data.status.SetSelectedItem(scroll.get());
    ASSERT_FALSE(CWarState::GetInstance().IsSiegeTime());
    EXPECT_EQ(crosshairPixels(), 0u) << "an item of the siege outside the siege";
    std::array<WarRecord, kWarKindCount> records{};
    records[1] = {true, 5, 1, 600};
    CWarState::GetInstance().Update(1, records);
    EXPECT_EQ(crosshairPixels(), 0u) << "in the siege, for one who has not joined it";
    // The war notice: the own character (7) has joined the siege (kind 2).
    CGameEventHandler link;
    ParseCharCastleNotice(link, test::Hex("FF D1 12C0 00*8 07000000 02 01"));
    EXPECT_GT(crosshairPixels(), 20u) << "in the siege, for one who has joined it";
    // The war state is shared by the whole process and would otherwise carry this siege into later
    // tests.
    CWarState::DestroyInstance();

    // Choosing the enemy for a skill effect's order needs neither a weapon nor an aimed skill.
    Unarm();
    EXPECT_EQ(crosshairPixels(), 0u);
    m_control.status.skillEffectTargetMode = true;
    EXPECT_GT(crosshairPixels(), 20u);
    m_control.status.skillEffectTargetMode = false;
}

TEST_F(WorldAimTest, TheChargeGaugeCountsStepsUpToSix)
{
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    CTexture sheet;
    sheet.Load("mmap01.dds");
    ASSERT_NE(sheet.GetTexture(), nullptr);
    // The gauge is 216 wide and centred on the 800 pixel screen: (800 - 216) / 2 = 292. Its first
    // fill sits 3 right and 2 down from that corner.
    m_process.PlaceChargeGauge(&sheet);
    EXPECT_EQ(m_process.gauge.x, 292);
    EXPECT_EQ(m_process.gauge.y, 189);
    EXPECT_EQ(m_process.gauge.fills[0]->x, 295);
    EXPECT_EQ(m_process.gauge.fills[0]->y, 191);

    Select(kChargedShot);
    Own().motion.casting = true;
    // Sets the charge time and draws the gauge once. With Charged Shot's step of 500, 2500 gives
    // five steps, 3000 six and 4500 nine, which is drawn like six.
    const auto gaugeAfter = [&](int milliseconds) {
        m_control.charge.time = milliseconds;
        return test::Crop(RenderFrame([&] { m_process.DrawChargeGauge(Device()); }), 292, 189, 216, 33);
    };
    const Image five = gaugeAfter(2500);
    const Image six = gaugeAfter(3000);
    test::SavePng("world_charge_gauge", six);
    EXPECT_GT(test::CountOtherPixels(six, 0xFF000000), 1000u) << "the frame and its fill";
    EXPECT_GT(test::CountChangedPixels(five, six), 0u) << "the count moves on";
    EXPECT_EQ(test::CountChangedPixels(six, gaugeAfter(4500)), 0u) << "nine steps still show 6";

    // A grade that cannot be charged ends the cast and says so.
    Select(kQuickShot);
    // The cast is still running from above and Quick Shot has no charge in the tables. Drawing the
    // gauge is what ends the cast, so the returned picture is ignored.
    m_control.charge.pending = true;
    gaugeAfter(0);
    EXPECT_FALSE(Own().motion.casting);
    EXPECT_FALSE(m_control.charge.pending);
    EXPECT_TRUE(CMessageBoxMgr::GetInstance().IsAnyOpen());
}

TEST(HotkeyRulesTest, JoystickSensitivityStepsStayWithin10To250)
{
    const struct
    {
        int key;
        int sensitivity;
        std::optional<int> result;
    } cases[] = {
        {VK_HOME, 240, 250},         {VK_HOME, 245, std::nullopt},  {VK_END, 245, 250},
        {VK_END, 246, std::nullopt}, {VK_DELETE, 15, 10},           {VK_DELETE, 14, std::nullopt},
        {VK_INSERT, 20, 10},         {VK_INSERT, 19, std::nullopt}, {'I', 100, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepJoystickSensitivity(c.key, c.sensitivity), c.result) << c.key << " at " << c.sensitivity;
}
} // namespace
