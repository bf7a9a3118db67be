/*
 * Drives the item service windows for upgrade, exchange and graft against a local test server, and
 * checks the state, message boxes and requests that result. A test fills the special item slots,
 * calls or clicks the window, runs a frame so that the window takes up an answer or a changed
 * item, and then reads what the server received. Upgrade and graft requests wait for a start
 * effect, so those tests also advance a manual clock until the effect is gone. Message boxes,
 * effects and cached icons live in process-wide managers, so fixtures and tests have to clear them
 * again.
 */
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/handlers/ItemHandlers.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gui/list/GUIListRow.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/EnhanceDlg.h"
#include "client/ui/inventory/ItemAttributeDlg.h"
#include "client/ui/inventory/ItemSlotDlg.h"
#include "client/ui/slot/ItemIconCache.h"
#include "client/ui/trade/ShopDlg.h"
#include "common/base/ByteReader.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/items/ItemReplyTest.h"
#include "tests/support/worldwindow/WorldWindowTest.h"

#include <gtest/gtest.h>

namespace
{
// Prototype ids from the sample tables that ServiceWindows loads. The Exchange fixture brings its
// own tables, which define items 2 to 4 instead.
constexpr uint16_t kArmour = 301;
constexpr uint16_t kOre = 2001;
constexpr uint16_t kTemperingStone = 2007;
constexpr uint16_t kSword = 701;

TEST(UpgradeFee, TheDiscountTakesOnePercentMoreAndTheCampTaxComesOnTop)
{
    struct Case
    {
        uint32_t price;
        uint16_t discount;
        uint8_t tax;
        uint32_t fee;
    };
    // Both percentages round in whole coins. 1234 at discount 4 loses 5 percent, 61.7 counted as
    // 61, which leaves 1173; 777 with 10 percent tax gives 854.7, counted as 854. Discount 0 does
    // not take the extra percent, so 1000 stays 1000, and a price of 0 stays 0 whatever the rates.
    for (const Case& c : {Case{1234, 4, 0, 1173}, Case{777, 0, 10, 854}, Case{1000, 0, 0, 1000}, Case{0, 9, 10, 0}})
        EXPECT_EQ(CItemAttributeDlg::ComputeFee(c.price, c.discount, c.tax), c.fee) << c.price;
}

// Runs the windows on the sample tables with a linked test server. The special slots belong to
// game.status, not to a window, so an item put there stays when a window is hidden or destroyed.
class ServiceWindows : public test::ItemReplyTest
{
protected:
    ServiceWindows() : ItemReplyTest("")
    {
        LoadSampleTables();
        game.status.character.gold = 100000;
    }

    // The box manager and the icon cache are singletons that outlive the fixture, so boxes or
    // icons left by one test would otherwise reach the next.
    ~ServiceWindows() override
    {
        CMessageBoxMgr::GetInstance().Shutdown();
        CItemIconCache::GetInstance().Clear();
    }

    // One pass of the interface with the pointer at (0, 0) and no button held. The windows run
    // first, then the boxes. A value written to a window's Answer() takes effect only here, so a
    // test sets it before calling this.
    void Frame()
    {
        SampleInput(0, 0);
        UpdateWindows();
        CMessageBoxMgr::GetInstance().Update();
    }

    // The link is flushed first, so that requests still on their way are counted and an empty
    // result really means that nothing was sent. The server keeps what it received: a second call
    // returns the earlier requests as well.
    std::vector<standin::Request> Sent(Command command)
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    static size_t Boxes() { return CMessageBoxMgr::GetInstance().GetCount(); }

    // The effect loops move time forward with this clock instead of waiting in real time.
    CManualClock clock;
};

// Each refusal opens one box and leaves upgradePending false. The boxes are removed after each
// case, so that a count of 1 can only come from the next call.
TEST_F(ServiceWindows, TheUpgradeAsksOnlyWithItemAndOreAndADeclineFreesTheWindow)
{
    CItemAttributeDlg window;
    window.Show(true);
    window.RequestUpgrade();
    EXPECT_EQ(Boxes(), 1u) << "text 264: no item";
    EXPECT_FALSE(game.status.itemServices.upgradePending);
    CMessageBoxMgr::GetInstance().RemoveAll(true);

    Put(kArmour, CItemContainers::PosOf(SpecialSlot::UpgradeTarget));
    window.RequestUpgrade();
    EXPECT_EQ(Boxes(), 1u) << "text 265: no ore";
    EXPECT_FALSE(game.status.itemServices.upgradePending);
    CMessageBoxMgr::GetInstance().RemoveAll(true);

    Put(kOre, CItemContainers::PosOf(SpecialSlot::UpgradeMaterial), 3);
    window.RequestUpgrade();
    EXPECT_TRUE(game.status.itemServices.upgradePending) << "the question is open";
    // The test removes the box itself and writes the answer straight into the window; 0x10 is
    // handled as a decline by the next frame.
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    window.Answer() = 0x10;
    Frame();
    EXPECT_FALSE(game.status.itemServices.upgradePending) << "a declined question frees the buttons";
    EXPECT_TRUE(Sent(Command::CharUpgradeItem).empty());

    // Hiding the window while the question is open does not leave it waiting for ever.
    window.RequestUpgrade();
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    // Answer 0 stands for a question that nobody has answered. No frame runs after this, so it is
    // Show(false) alone that has to clear the pending flag.
    window.Answer() = 0;
    window.Show(false);
    EXPECT_FALSE(game.status.itemServices.upgradePending);
}

/// Whether an effect script of that name is among the interface effects.
bool IsPlaying(std::string_view name)
{
    const CEffectMgr& manager = GetEffectMgr();
    for (int32_t i = 0; i < manager.GetScriptEffectCount(); ++i)
        if (const CEffectScript* script = manager.GetScriptEffect(static_cast<size_t>(i));
            script && script->GetName() == name)
            return true;
    return false;
}

TEST_F(ServiceWindows, AnAcceptedUpgradeGoesOutWithItsStartEffectAndTheReplyReplacesTheItem)
{
    constexpr uint32_t kSmith = 0x40000021;
    game.services.npcId = kSmith;
    // The game state runs the interface effects with the character control in place.
    struct ControlInPlace
    {
        CCharacterControl control;
        explicit ControlInPlace(IDirect3DDevice8* device)
        {
            SetCharacterControl(&control);
            CEffectScriptCache::GetInstance().SetDevice(device);
        }
        // The order matters: the effects go first, while the script cache and the control still
        // exist, and the global pointer is cleared last, before the control member itself is
        // destroyed.
        ~ControlInPlace()
        {
            // Everything the effects loaded, also the objects that the pool keeps to play again.
            GetEffectMgr().Release();
            CEffectScriptCache::DestroyInstance();
            SetCharacterControl(nullptr);
        }
    } inPlace(Device());
    CItemAttributeDlg window;
    window.Show(true);
    // The item starts at durability 55 of 60, so that the 40 of 40 after the reply shows both
    // numbers changing.
    CSlotItem* before = Put(kArmour, CItemContainers::PosOf(SpecialSlot::UpgradeTarget), 55);
    before->GetItem().SetMaxNumOrDurability(60);
    Put(kTemperingStone, CItemContainers::PosOf(SpecialSlot::UpgradeMaterial), 3);
    Frame();
    window.RequestUpgrade();
    ASSERT_EQ(Boxes(), 1u);
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    // 0x08 accepts the question. The frame then starts the effect and sets the socket status, but
    // sends no request yet.
    window.Answer() = 0x08;
    Frame();
    EXPECT_TRUE(game.status.itemServices.upgradePending);
    EXPECT_EQ(socket.GetStatus(), ClientStatus::UpgradeItem);
    ASSERT_NE(game.effects.upgrade, nullptr) << "the start effect plays first";
    EXPECT_TRUE(IsPlaying("inter_enhance_start.esf"));
    EXPECT_TRUE(Sent(Command::CharUpgradeItem).empty()) << "nothing goes out before the effect's trigger point";

    // The request leaves when the effect is done, which clears game.effects.upgrade. At most 500
    // steps of 20 ms, ten seconds of clock time, are run, so a stuck effect fails the check below
    // instead of hanging the test.
    for (int frame = 0; frame < 500 && game.effects.upgrade; ++frame)
    {
        clock.Advance(20);
        game.UpdateEffects();
    }
    EXPECT_EQ(game.effects.upgrade, nullptr) << "the start effect reached its trigger point";
    const std::vector<standin::Request> upgrades = Sent(Command::CharUpgradeItem);
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0].Reader().U32(), kSmith);

    // The tempering stone sets the durability to the reply's value 40: 55 of 60 becomes 40 of 40.
    const Bytes record = before->GetItem().ToRecord();
    ParseCharUpgradeItem(
        link,
        Packet(
            Command::CharUpgradeItem,
            CByteWriter().U32(kOwnId).U32(90000).U8(2).U8(40).U8(static_cast<uint8_t>(record.size())).Bytes(record)));
    const CSlotItem* after = game.status.GetSpecialItem(SpecialSlot::UpgradeTarget);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetCount(), 40);
    EXPECT_EQ(after->GetItem().GetMaxNumOrDurability(), 40);
    EXPECT_EQ(game.status.GetSpecialItem(SpecialSlot::UpgradeMaterial)->GetCount(), 2);
    // The reply's 90000 is the new total and replaces the 100000 from the fixture; it is not an
    // amount to subtract.
    EXPECT_EQ(game.status.character.gold, 90000u);
    EXPECT_FALSE(game.status.itemServices.upgradePending);
    EXPECT_TRUE(IsPlaying("inter_enhance_success.esf"));

    // A request that cannot go out gets no reply: the window takes its buttons back, and the world its input.
    game.services.npcId = 0;
    window.RequestUpgrade();
    ASSERT_EQ(Boxes(), 1u);
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    window.Answer() = 0x08;
    Frame();
    ASSERT_NE(game.effects.upgrade, nullptr);
    // The start effect plays for this request too. Only at its trigger point does it turn out that
    // there is no NPC to address, so the loop has to run before the state is checked.
    for (int frame = 0; frame < 500 && game.effects.upgrade; ++frame)
    {
        clock.Advance(20);
        game.UpdateEffects();
    }
    // The total is still the one request from the first upgrade, which shows that the second sent
    // nothing.
    EXPECT_EQ(Sent(Command::CharUpgradeItem).size(), 1u);
    EXPECT_FALSE(game.status.itemServices.upgradePending);
    EXPECT_EQ(socket.GetStatus(), ClientStatus::Idle);
}

TEST_F(ServiceWindows, RepairAllFromTheUpgradeWindowNamesItsOwnNPC)
{
    constexpr uint32_t kSmith = 0x40000021;
    game.services.npcId = kSmith;
    // The shop window exists but holds no NPC of its own yet. The request must carry the id in
    // game.services.npcId, which the last check compares.
    CShopDlg shop; // no shop opened yet
    CItemAttributeDlg window;
    window.Show(true);
    CSlotItem* worn = Put(kArmour, ItemPos::Slot(ContainerKind::Equipment, EquipSlot::kBody), 10);
    ASSERT_NE(worn, nullptr);
    // The armour has to be worn down, here to 10, for there to be something to repair.
    ASSERT_LT(worn->GetCount(), worn->GetMaxDurability());

    const CGUIButton& repairAll = window.Get<CGUIButton>(CItemAttributeDlg::Control::RepairAll);
    // A button's position is relative to its window, so both are added; the 3 pixels bring the
    // click inside the button's edge.
    gui.Click(window.GetX() + repairAll.GetX() + 3, window.GetY() + repairAll.GetY() + 3);
    ASSERT_EQ(Boxes(), 1u) << "the repair-all question";
    test::WorldWindowBoxes::AnswerBox(0x0A);
    Frame();
    const std::vector<standin::Request> sent = Sent(Command::CharRepairAllItem);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Reader().U32(), kSmith);
}

TEST_F(ServiceWindows, AnExchangeWithNothingOfferedSendsAndCloses)
{
    CItemSlotDlg window;
    window.Show(true);
    Frame();
    // CharEnhanceClose is the command both for this empty close and for a real exchange, so the
    // Exchange tests below count the same command.
    EXPECT_TRUE(window.Confirm());
    EXPECT_EQ(Sent(Command::CharEnhanceClose).size(), 1u);
}

TEST_F(ServiceWindows, AGraftRunsThroughItsThreeStepsAndOffersOnlyTheGains)
{
    CEnhanceDlg window;
    window.Show(true);
    EXPECT_EQ(window.GetStep(), 0);
    window.OnNext();
    EXPECT_EQ(window.GetStep(), 0) << "no target yet";

    CSlotItem* target = Put(kSword, CItemContainers::PosOf(SpecialSlot::GraftTarget));
    ASSERT_TRUE(target && target->GetItem().AsEquipment());
    CEquipment& own = *target->GetItem().AsEquipment();
    // These values are set against the material's further down: maximum damage 30 against 35 and
    // critical 8 against 13 are gains, while hit rate 20 against 15 is a loss.
    own.SetAttribute(Attribute::MinDamage, 10);
    own.SetAttribute(Attribute::MaxDamage, 30);
    own.SetAttribute(Attribute::HitRate, 20);
    own.SetAttribute(Attribute::Critical, 8);
    window.OnNext();
    EXPECT_EQ(window.GetStep(), 1);
    EXPECT_EQ(window.GetHeight(), 266);

    // A copy has the target's grade, so that the check lets it through.
    EXPECT_FALSE(
        game.status.SetSpecialItem(SpecialSlot::GraftMaterial,
                                   CSlotItem::CreateCopy(*target, CItemContainers::PosOf(SpecialSlot::GraftMaterial))));
    CSlotItem* material = game.status.GetSpecialItem(SpecialSlot::GraftMaterial);
    ASSERT_NE(material, nullptr);
    CEquipment& other = *material->GetItem().AsEquipment();
    // 60 is more than the target's 10, yet the row must not be selectable, because a raised
    // minimum must not pass the target's maximum of 30.
    other.SetAttribute(Attribute::MinDamage, 60); // would pass the maximum
    other.SetAttribute(Attribute::MaxDamage, 35);
    other.SetAttribute(Attribute::HitRate, 15);
    other.SetAttribute(Attribute::Critical, 13);
    CEnhancePanel2& panel = window.GetPanel2();
    panel.FillAttributeList(material);
    ASSERT_EQ(panel.GetRowCount(), 5) << "a one-handed weapon offers five values";
    // Codes by row: the panel returns these, not row numbers, as the chosen attribute. Rows 1 and
    // 3 hold the gains in maximum damage and critical. Row 4 was given no difference on either
    // item, so it cannot be chosen.
    const int codes[] = {1, 2, 4, 10, 11};
    const bool selectable[] = {false, true, false, true, false};
    for (int row = 0; row < 5; ++row)
    {
        EXPECT_EQ(panel.GetRowCode(row), codes[row]);
        EXPECT_EQ(panel.IsRowSelectable(row), selectable[row]) << "row " << row;
    }
    auto& list = window.Get<CGUIListView>(CEnhanceDlg::Control::List);
    // Row 3 is the critical value and column 2 its gain. About half the difference is passed on:
    // 13 against 8 gives 6 / 2 = 3.
    ASSERT_NE(list.GetCellText(3, 2), nullptr);
    EXPECT_EQ(*list.GetCellText(3, 2), "   +3") << "(13 - 8 + 1) / 2";

    list.SetSelectedRow(1);
    EXPECT_EQ(panel.SelectAttribute(), 2);
    // Row 2 is the hit rate without a gain. SelectAttribute moves the selection back to row 1 and
    // returns code 2 again, so the window's attribute stays valid.
    list.SetSelectedRow(2);
    window.SetSelectedAttribute(panel.SelectAttribute());
    EXPECT_EQ(panel.GetSelectedRow(), 1) << "a row without a gain keeps the previous choice";
    EXPECT_EQ(window.GetSelectedAttribute(), 2);
    EXPECT_NE(window.Get<CGUILabel>(CEnhanceDlg::Control::Cost).GetText(), "");
    CaptureGUI("enhance_step1");

    // This step starts the graft: it stores the chosen code with the effects and marks the socket
    // as busy before anything is sent.
    window.OnNext();
    EXPECT_EQ(window.GetStep(), 2);
    EXPECT_EQ(game.effects.graftAttribute, 2);
    EXPECT_EQ(CClientSocket::GetInstance()->GetStatus(), ClientStatus::UpgradeItem);
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 0u) << "without a protection item nothing is asked";

    // The request goes out when the start effect reaches its trigger point, not before.
    ASSERT_NE(game.status.itemServices.graftStartEffect, nullptr);
    EXPECT_EQ(game.status.itemServices.graftStartEffect->GetScreenPoint(),
              CVector2(static_cast<float>(window.GetX() + 47), static_cast<float>(window.GetY() + 250)))
        << "the effect plays at the window's stone, not where its file puts it";
    EXPECT_TRUE(Sent(Command::CharItemOptionGraft).empty());
    // The effects need a character control and a device once they are updated, so both are set
    // before the first UpdateEffects call.
    CCharacterControl control;
    SetCharacterControl(&control);
    GetEffectMgr().SetDevice(BaseGraphicsLayer::GetDevice());
    // The window's effect pointer becomes null at the trigger point. The limit of 200 steps of 40
    // ms allows eight seconds of clock time.
    for (int frame = 0; frame < 200 && game.status.itemServices.graftStartEffect; ++frame)
    {
        clock.Advance(40);
        game.UpdateEffects();
    }
    const std::vector<standin::Request> grafts = Sent(Command::CharItemOptionGraft);
    // Released before the ASSERT that follows. That ASSERT can return from the test, and the
    // global pointer would then still refer to the local control.
    GetEffectMgr().Release();
    SetCharacterControl(nullptr);
    ASSERT_EQ(grafts.size(), 1u);
    // The reader moves on with each call, so the fields must be read in the order of the request:
    // character id, attribute code, protection item.
    CByteReader in = grafts[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U8(), 2) << "the chosen value";
    EXPECT_EQ(in.U16(), 0) << "no protection item";

    // The reply's result shows, and taking the item out closes the window at step 0.
    Put(kSword, CItemContainers::PosOf(SpecialSlot::GraftResult));
    game.status.itemServices.graftVerdict = GraftVerdict::Success;
    window.Show(true);
    EXPECT_EQ(window.GetStep(), 2) << "a waiting result opens the last step";
}

TEST_F(ServiceWindows, EveryValueThatTheGraftOffersIsNamedWholeInItsCell)
{
    // Without a font all widths could be 0, and the comparison at the end would hold for any text.
    ASSERT_GT(GetTextWidth("Min"), 0) << "no font to measure with";
    // A weapon, a staff, a shield and a piece of armour: the four sets of values that the list offers.
    for (const uint16_t prototype : {kSword, uint16_t{1501}, uint16_t{1701}, kArmour})
    {
        CEnhanceDlg window;
        window.Show(true);
        CSlotItem* target = Put(prototype, CItemContainers::PosOf(SpecialSlot::GraftTarget));
        ASSERT_NE(target, nullptr) << prototype;
        window.OnNext();
        // A copy of the target always fits as its material. It brings no gain, but the rows are
        // listed with their names all the same, and the names are what is measured.
        ASSERT_FALSE(game.status.SetSpecialItem(
            SpecialSlot::GraftMaterial,
            CSlotItem::CreateCopy(*target, CItemContainers::PosOf(SpecialSlot::GraftMaterial))));
        window.GetPanel2().FillAttributeList(game.status.GetSpecialItem(SpecialSlot::GraftMaterial));
        const auto& list = window.Get<CGUIListView>(CEnhanceDlg::Control::List);
        ASSERT_GE(list.GetRowCount(), 5) << prototype;
        for (int row = 0; row < list.GetRowCount(); ++row)
        {
            const CGUIListRow* cells = list.GetListRow(row);
            ASSERT_NE(cells, nullptr);
            const std::string& name = *cells->GetCellText(0);
            EXPECT_LE(GetTextWidth(name), cells->GetCellWidth(0)) << "\"" << name << "\" of item " << prototype;
        }
        // Both slots outlive the window of this pass, so they are emptied before the next
        // prototype is put in.
        game.status.SetSpecialItem(SpecialSlot::GraftMaterial, nullptr);
        game.status.SetSpecialItem(SpecialSlot::GraftTarget, nullptr);
    }
}

TEST_F(ServiceWindows, AMaterialOfAnotherItemIsRefusedAndChangesNothing)
{
    CEnhanceDlg window;
    window.Show(true);
    Put(kSword, CItemContainers::PosOf(SpecialSlot::GraftTarget));
    window.OnNext();
    ASSERT_EQ(window.GetStep(), 1);
    // The armour hangs on the cursor, and the click below tries to drop it on the panel's material
    // place while a sword is the target.
    Put(kArmour, ItemPos::Slot(ContainerKind::Cursor, 0));
    const CEnhancePanel2& panel = window.GetPanel2();
    // Input is sampled with the button held and only the windows are updated; Frame would sample
    // again with the pointer at (0, 0) and no button.
    SampleInput(window.GetX() + panel.GetX() + 51, window.GetY() + panel.GetY() + 101, {VK_LBUTTON});
    UpdateWindows();
    EXPECT_EQ(Boxes(), 1u) << "text 2296";
    EXPECT_EQ(panel.GetRowCount(), 0) << "no rows for a refused material";
    EXPECT_TRUE(window.Get<CGUIButton>(CEnhanceDlg::Control::Back).IsEnabled()) << "the way back stays open";
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty());
}

/// A sword that a strong character may exchange for a dearer one of a higher level.
class Exchange : public test::ItemReplyTest
{
protected:
    // Item 3 takes over item 2's values except those it names. The compensation row lists 2 and 3
    // but not the shield, so a sword has a candidate and the shield has none.
    static constexpr std::string_view kTables =
        "item 2 Sword type=ONEHANDED_SWORD size=1,3 level=10 count=100,100 price=1000 needs=STR,30"
        "  marks=1,1 MinDamage=10 MaxDamage=20\n"
        "item 3 BetterSword like=2 level=20 needs=STR,40 price=2500\n"
        "item 4 Shield type=SHIELD size=2,2 level=10 count=50,50 price=700 needs=CON,30\n"
        "compensation 11 2,3\n";

    Exchange() : ItemReplyTest(kTables)
    {
        // The compensation list is set from the same text as the items, so its ids match
        // prototypes that exist. Strength 40 just meets the better sword's need of 40; a lower
        // value would leave the sword without a candidate.
        CItemMgr::GetInstance().SetCompensation(sample::CGameTableSet(kTables).CompensationContents());
        game.status.character.profile.classId = 1;
        game.status.character.stats.attributes = {.strength = 40, .constitution = 40};
    }

    // A refused Confirm leaves its box open, and the singleton manager would carry it into the
    // next test.
    ~Exchange() override { CMessageBoxMgr::GetInstance().Shutdown(); }

    void Frame()
    {
        SampleInput(0, 0);
        UpdateWindows();
        CMessageBoxMgr::GetInstance().Update();
    }

    SlotPtr Make(uint16_t prototypeId) { return CSlotItem::CreateFromProtoID(prototypeId, Offered()); }
    static ItemPos Offered() { return CItemContainers::PosOf(SpecialSlot::Compensation); }
    // Owned by the item services and null without a candidate. A frame may replace or drop the
    // preview, so the pointer is fetched again after each one.
    CSlotItem* Preview() { return game.status.itemServices.compensationPreview.get(); }

    size_t SentExchanges()
    {
        test::FlushGameLink(server);
        return server.Requests(Command::CharEnhanceClose).size();
    }
};

TEST_F(Exchange, ThePreviewShowsTheDearerItemAndItsDifferenceWhichTheGoldMustCover)
{
    CItemSlotDlg window;
    window.Show(true);
    game.status.SetSpecialItem(SpecialSlot::Compensation, Make(2));
    Frame();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->GetProtoID(), 3);
    // The difference is the offered price less the new one, 1000 - 2500 = -1500; a negative value
    // is what the character has to pay.
    EXPECT_EQ(window.GetGoldDifference(), -1500);
    EXPECT_EQ(window.Get<CGUILabel>(CItemSlotDlg::Control::Difference).GetText(), "-1,500");
    CaptureGUI("exchange_preview");

    // One coin short. The refusal must leave the offered sword in its slot and send nothing.
    game.status.character.gold = 1499;
    EXPECT_FALSE(window.Confirm()) << "text 162";
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u);
    EXPECT_EQ(SentExchanges(), 0u);
    EXPECT_NE(game.status.GetSpecialItem(SpecialSlot::Compensation), nullptr);

    game.status.character.gold = 1500;
    EXPECT_TRUE(window.Confirm());
    EXPECT_EQ(SentExchanges(), 1u);
    // The slot, the preview and the label are already empty when Confirm returns; no frame runs in
    // between.
    EXPECT_EQ(game.status.GetSpecialItem(SpecialSlot::Compensation), nullptr);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(window.Get<CGUILabel>(CItemSlotDlg::Control::Difference).GetText(), "0");
}

TEST_F(Exchange, AnotherOfferedItemTakesNeitherThePreviewNorTheDifferenceOfTheLast)
{
    CItemSlotDlg window;
    window.Show(true);
    game.status.SetSpecialItem(SpecialSlot::Compensation, Make(2));
    Frame();
    ASSERT_NE(Preview(), nullptr);

    // As a swap's reply does: the shield takes the sword's place; no shield is better for this character.
    game.status.SetSpecialItem(SpecialSlot::Compensation, Make(4));
    Frame();
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(window.GetResultCode(), static_cast<uint8_t>(CompensationResult::NoCandidate));
    EXPECT_EQ(window.GetGoldDifference(), 0);
    EXPECT_EQ(window.Get<CGUILabel>(CItemSlotDlg::Control::Difference).GetText(), "0");
    EXPECT_FALSE(window.Confirm()) << "text 2746";
    EXPECT_EQ(SentExchanges(), 0u);

    // The sword back in its place is worked out again, though the shield's refusal was never cleared by hand.
    game.status.SetSpecialItem(SpecialSlot::Compensation, Make(2));
    Frame();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(window.GetGoldDifference(), -1500);
}
} // namespace
